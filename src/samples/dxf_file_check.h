// What a DXF file must be before the library's reader (DL_Dxf::in) is given it. That reader trusts
// its input: it takes a line in one piece of at most 1023 bytes, keeps the previous value when a
// line reads as nothing, cuts codes and counts to an int, allocates the buffers that a count asks
// for without a limit (and overruns or frees them twice when the size wraps), and fills a
// polyline whose count it has not read yet, or that has none, from the previous one's buffer. A
// file that a well-formed DXF never resembles in these ways is refused as a whole; a well-formed
// file passes unchanged, but for a value longer than the reader takes in one line, which it is
// given cut (real files hold such values: long texts, data in the OBJECTS section).
#pragma once

#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bridge {

// The bytes of a DXF file that the library's reader is to be given: those up to and with the line
// end of the file's first 0/EOF group, or the whole file when it has none (what follows EOF is not
// read), where a value line longer than the 1023 bytes that the reader takes at once, its line
// feed counted, is cut to its first 1022 bytes and its line feed (a line the reader takes whole;
// every rule below judges the value so cut). Nothing, for a file refused, when that part holds
// - a NUL byte (in what is cut away too), a code line longer than 1023 bytes with its line feed,
//   or a count's value line (below) as long: a count is judged on its whole line, never cut;
// - lines that do not pair up into groups, or a code line that is not a decimal integer in DXF's
//   group-code range, −5 to 1071 (spaces and tabs around it allowed, and the CR of a CR LF);
// - a count of vertices, knots, control points, fit points or leader vertices (LWPOLYLINE 90,
//   SPLINE 72, 73, 74, LEADER 76; the object is the last value of a group 0 or 9) that is
//   negative or above 536870911, or counts that together exceed the number of groups: in a
//   well-formed file every item counted has groups of its own;
// - an LWPOLYLINE vertex (group 10) ahead of that LWPOLYLINE's count; an LWPOLYLINE, SPLINE or
//   LEADER without one of its counts while an earlier one gave that count, not 0 (the reader
//   keeps the count and gives the earlier object's items again);
// - a 999 comment that is exactly "dxflib", or a version stamp "dxflib a.b.c.d" whose numbers are
//   not bytes (a below 128): the reader takes the version after "dxflib " and packs it in an int;
// - a value of a group that the reader reads as a real number (codes 10 to 59, 110 to 149, 210 to
//   239, 1010 to 1059) that is empty or white space alone: the reader's conversion then leaves the
//   number unset, and reads whatever its memory held.
std::optional<std::string> ReadablePart(std::string_view file);

// The same check given the file piece by piece, in order, so that a file need not be held in
// memory nor read further than needed: every rule above judges a line once it is read, and what
// follows the line that settles a refusal, or the line end of the first 0/EOF group, is never
// asked for. Fed the whole file, or the same bytes in any pieces, it gives what ReadablePart gives.
// How the reals of what the check gives stand: as in the file, or as WithRealsReadableUnderAnyLocale
// writes them (the same bytes as that function makes of them, in the one pass of the check).
enum class CheckedReals {
    kAsTheyStand,
    kReadableUnderAnyLocale,
};

class ReadableCheck {
public:
    explicit ReadableCheck(CheckedReals reals = CheckedReals::kAsTheyStand);
    ~ReadableCheck();
    ReadableCheck(const ReadableCheck&) = delete;
    ReadableCheck& operator=(const ReadableCheck&) = delete;

    // Takes the next bytes of the file. False once no more are needed: the file is refused, or
    // its first 0/EOF group is read to its line end (bytes offered after that are not taken).
    bool Take(std::string_view bytes);
    // After the last bytes: what ReadablePart gives for the bytes taken.
    std::optional<std::string> Finish();

private:
    class State;
    std::unique_ptr<State> state_;
};

// The reader converts its real numbers through string streams of the process's global C++
// locale, which a host may have set: true when that locale would misread a real ("10.5" taken
// as 10 or as 105), as one with a decimal comma does.
bool ReaderMisreadsRealsUnder(const std::locale& locale);

// Bytes that ReadablePart gave, with the value of every real number (the codes above) written
// as the number that the reader takes from it in the classic locale, in a form that reads as
// that number under any locale (digits and a power of ten: "105e-1" for "10.5"). The other
// lines, and the line ends, stay as they are.
std::string WithRealsReadableUnderAnyLocale(std::string_view readable);

}  // namespace bridge
