#include "samples/dxf_file_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bridge {
namespace {

// The reader reads a line into 1024 bytes (DL_DXF_MAXLINE). From a file it reads with fgets, so it
// takes at most 1023 bytes at once: a line of more than 1023 bytes with its line feed comes in
// several pieces, each read as a line of its own. Tried with dxflib 3.26.4: a value line of 1022
// bytes and its line feed is read whole; one of 1023 bytes and its line feed gives the 1023 bytes
// as the value and then an empty line as the next code line; a CR before the line feed counts as
// a byte of the line (1022 bytes, CR and LF are read as 1022 bytes, then an empty line). From a
// stream, as the system hands it the bytes, it reads with istream::getline, which fails the stream
// on a line of more than 1023 bytes, and the reading never ends. What the check hands over holds
// lines that both take whole and alike: at most 1022 bytes and a line feed, or 1023 bytes at the
// end without one.
constexpr size_t kLongestLine = 1023;

// What the reader is given of a longer value line: its first 1022 bytes and the line's feed, a
// line that it reads whole. Of the long line itself it would take the first 1023 bytes (its first
// piece) and then read the rest of the line as code and value lines; its value is kept to 1022
// bytes, not 1023, because a 1023rd byte cannot go in one piece with a line feed: without the
// feed, where the next line begins would depend on the reader's buffer being exactly 1024 bytes,
// and the copy would no longer be a file of whole lines. The value is what the reader makes of
// those bytes, as of any line: trailing CRs dropped, spaces kept; the cut may fall inside a
// double-byte character, as the reader's own would.
constexpr size_t kLongestValue = kLongestLine - 1;

// DXF's group codes.
constexpr int kLowestGroupCode = -5;
constexpr int kHighestGroupCode = 1071;

// The reader sizes an LWPOLYLINE's buffer as 4 × count doubles in an int: from 536870912 on, the
// size wraps.
constexpr long kMostCountedItems = 536870911;

enum GroupCode : int {
    kObjectGroup = 0,     // starts an entity, a table record or a section
    kVariableGroup = 9,   // starts a header variable; the reader takes it as it takes group 0
    kVertexXGroup = 10,   // an LWPOLYLINE vertex's x, the first group of every vertex
    kVertexCountGroup = 90,  // an LWPOLYLINE's count of vertices
    kCommentGroup = 999,  // a comment, or the version of the library that wrote the file
};

// The objects whose counts make the reader allocate.
enum class CountedObject {
    kOther,
    kLwPolyline,  // 90: vertices
    kSpline,      // 72: knots, 73: control points, 74: fit points
    kLeader,      // 76: vertices
};

CountedObject ObjectNamed(std::string_view name) {
    if (name == "LWPOLYLINE") return CountedObject::kLwPolyline;
    if (name == "SPLINE") return CountedObject::kSpline;
    if (name == "LEADER") return CountedObject::kLeader;
    return CountedObject::kOther;
}

// The count groups of an object.
std::vector<int> CountGroups(CountedObject object) {
    switch (object) {
        case CountedObject::kLwPolyline:
            return {kVertexCountGroup};
        case CountedObject::kSpline:
            return {72, 73, 74};
        case CountedObject::kLeader:
            return {76};
        case CountedObject::kOther:
            break;
    }
    return {};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The codes whose values the reader converts to a real number.
bool IsRealCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 1010 && code <= 1059);
}

// The reader converts a real through a string stream, which leaves the number it reads into unset
// when the value holds nothing but white space: the number is whatever that memory held.
bool IsUnreadableReal(std::string_view value) {
    return value.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// A value as the reader keeps it: without the CRs at its end.
std::string_view ValueOf(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// A code line's number: a decimal integer in the group-code range, with spaces and tabs around it
// and CRs after it; nothing for any other line. The reader reads such a line as the same number.
std::optional<int> GroupCodeOf(std::string_view line) {
    while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    bool negative = false;
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    if (line.empty()) return std::nullopt;
    long magnitude = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kHighestGroupCode - kLowestGroupCode) return std::nullopt;  // out of range
    }
    const long code = negative ? -magnitude : magnitude;
    if (code < kLowestGroupCode || code > kHighestGroupCode) return std::nullopt;
    return static_cast<int>(code);
}

// A number as the reader reads a count or a version number, before cutting it to an int: strtol,
// so leading spaces, junk after the digits and no digits at all (0) are taken as it takes them.
long NumberOf(std::string_view value) {
    const std::string text(value);
    return std::strtol(text.c_str(), nullptr, 10);
}

// The reader takes a 999 value that begins with "dxflib" for the version stamp of the dxflib that
// wrote the file ("dxflib 3.12.2.0"): it throws when nothing follows "dxflib", and when what
// follows "dxflib " holds two dots or more it packs the numbers before, between and after the
// first three of them into the bytes of an int, shifting without a check: a stamp is refused
// unless its numbers are such bytes, the first below 128 so that the int does not overflow.
bool IsReadableVersionStamp(std::string_view value) {
    constexpr std::string_view kStamp = "dxflib";
    if (value.substr(0, kStamp.size()) != kStamp) return true;
    if (value.size() == kStamp.size()) return false;
    const std::string_view version = value.substr(kStamp.size() + 1);
    std::vector<std::string_view> numbers;
    size_t start = 0;
    for (size_t at = 0; at < version.size() && numbers.size() < 3; ++at) {
        if (version[at] != '.') continue;
        numbers.push_back(version.substr(start, at - start));
        start = at + 1;
    }
    if (numbers.size() < 2) return true;  // not read as a version
    numbers.push_back(version.substr(start));
    constexpr long kLargest[] = {127, 255, 255, 255};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const long number = NumberOf(numbers[i]);  // the reader's atoi
        if (number < 0 || number > kLargest[i]) return false;
    }
    return true;
}

// The counts of the file's objects, group by group, as the reader keeps them: a count stays
// from one object to the next of its kind, so an object without a count of its own gets the
// items of an earlier one again (an LWPOLYLINE its vertices, mixed with those it gives).
class CountCheck {
public:
    // True when a group of this code is a count of the object being read.
    bool IsCount(int code) const {
        const std::vector<int> counts = CountGroups(object_);
        return std::find(counts.begin(), counts.end(), code) != counts.end();
    }

    // False for a group that makes the reader misuse a count.
    bool Take(int code, std::string_view value) {
        if (code == kObjectGroup || code == kVariableGroup) {
            if (!EndObject()) return false;
            object_ = ObjectNamed(value);
            return true;
        }
        if (IsCount(code)) {
            const long count = NumberOf(value);
            if (count < 0 || count > kMostCountedItems) return false;
            held_[code] = count;
            givenHere_.insert(code);
            givenTotal_ += count;
            return true;
        }
        const bool uncountedVertex = object_ == CountedObject::kLwPolyline && code == kVertexXGroup &&
                                     givenHere_.count(kVertexCountGroup) == 0;
        return !uncountedVertex;
    }

    // False when the object that ends lacks a count that the reader still holds from an earlier
    // one, not 0.
    bool EndObject() {
        for (const int code : CountGroups(object_)) {
            if (givenHere_.count(code) == 0 && held_[code] > 0) return false;
        }
        givenHere_.clear();
        return true;
    }

    // The counts together, each at most what a file of `groups` groups can list.
    bool FitIn(int64_t groups) const { return givenTotal_ <= groups; }

private:
    CountedObject object_ = CountedObject::kOther;
    std::map<int, long> held_;
    std::set<int> givenHere_;
    int64_t givenTotal_ = 0;
};

// The number the reader takes from a real's value: its conversion (a string stream, after a
// decimal comma was turned into a point), in the classic locale.
double RealAsTheReaderTakesIt(std::string_view value) {
    std::string text(value);
    std::replace(text.begin(), text.end(), ',', '.');
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double number = 0.0;  // what a failed conversion stores
    stream >> number;
    return number;
}

// Appends the number's shortest digits and a power of ten ("105e-1" for 10.5, "-0" for minus
// zero), which reads back as the same number, and the same in every locale: no decimal point,
// and nothing a locale could take for a thousands separator.
void AppendWithoutDecimalPoint(double number, std::string& out) {
    if (number == 0.0) {
        out.append(std::signbit(number) ? "-0" : "0");
        return;
    }
    char text[64];
    const std::to_chars_result made =
        std::to_chars(text, text + sizeof text, number, std::chars_format::scientific);
    const std::string_view scientific(text, static_cast<std::size_t>(made.ptr - text));  // "-1.05e+01"
    const std::size_t e = scientific.find('e');
    const std::string_view mantissa = scientific.substr(0, e);
    std::string_view exponentText = scientific.substr(e + 1);
    const bool negativeExponent = exponentText.front() == '-';
    exponentText.remove_prefix(1);  // its sign, always written
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (negativeExponent) exponent = -exponent;

    const std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos) {
        out.append(mantissa);
    } else {
        out.append(mantissa.substr(0, point)).append(mantissa.substr(point + 1));
        exponent -= static_cast<int>(mantissa.size() - point - 1);
    }
    if (exponent == 0) return;
    char power[16] = {'e'};
    const std::to_chars_result written = std::to_chars(power + 1, power + sizeof power, exponent);
    out.append(power, static_cast<std::size_t>(written.ptr - power));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponents of the leading digit that keep a number among the normal doubles
// (2.2e-308 to 1.8e308) whatever its other digits.
constexpr int kLowestNormalExponent = -307;
constexpr int kHighestNormalExponent = 307;
// The longest exponent read as digits here: more make a number outside that range anyway.
constexpr std::size_t kLongestExponentDigits = 5;
// The longest number written here at once; a longer one takes the general way.
constexpr std::size_t kLongestPlainDecimal = 64;

bool IsBlankOfAStream(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Appends a real's value, blanks around it, in the same form where it is a plain decimal number
// within the range of normal doubles: a sign, digits with at most one point among them, and an
// exponent of digits. The point moves into the exponent, and the zeros before the first and
// after the last digit that counts go; a value of zeros is "0" or "-0". That is the same decimal
// number, which the reader's conversion (a string stream, which takes such a value whole) turns
// into the same correctly rounded double, and it is done on the text alone, in one pass, without
// a stream and its locale for each real: a file of reals is read under a decimal comma nearly as
// fast as in the classic locale. False, and nothing appended, for any other value (a comma, text
// after the number, an exponent without digits, a number the stream's rules for a range error
// decide, a value longer than kLongestPlainDecimal).
bool AppendPlainDecimalWithoutPoint(std::string_view value, std::string& out) {
    const char* at = value.data();
    const char* end = at + value.size();
    while (at < end && IsBlankOfAStream(*at)) ++at;
    while (end > at && IsBlankOfAStream(end[-1])) --end;
    if (at == end || static_cast<std::size_t>(end - at) > kLongestPlainDecimal) return false;
    char text[kLongestPlainDecimal + 16];
    char* written = text;
    const bool negative = *at == '-';
    if (negative) *written++ = '-';
    if (negative || *at == '+') ++at;
    char* const digitsBegin = written;
    // The digits from the first that counts (not 0); `kept` ends after the last that counts.
    char* kept = written;
    int integerDigits = 0;
    int fractionDigits = 0;
    int keptExponent = 0;  // the power of ten of the last digit that counts, read so far
    bool point = false;
    for (; at < end; ++at) {
        const char c = *at;
        if (IsDigit(c)) {
            (point ? fractionDigits : integerDigits) += 1;
            if (c == '0' && written == digitsBegin) continue;  // a zero before the first that counts
            *written++ = c;
            if (c != '0') {
                kept = written;
                keptExponent = point ? -fractionDigits : integerDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (integerDigits + fractionDigits == 0) return false;
    int exponent = 0;
    if (at < end) {
        if (*at != 'e' && *at != 'E') return false;
        ++at;
        const bool negativeExponent = at < end && *at == '-';
        if (at < end && (*at == '-' || *at == '+')) ++at;
        if (at == end || static_cast<std::size_t>(end - at) > kLongestExponentDigits) return false;
        for (; at < end; ++at) {
            if (!IsDigit(*at)) return false;
            exponent = exponent * 10 + (*at - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (kept == digitsBegin) {
        out.append(negative ? "-0" : "0");
        return true;
    }
    // The integer of the digits that count, and the power of ten of its last digit: the digits
    // of the integer part after the last that counts, or minus its place after the point.
    const int length = static_cast<int>(kept - digitsBegin);
    exponent += keptExponent >= 0 ? integerDigits - keptExponent : keptExponent;
    const int leadingExponent = exponent + length - 1;
    if (leadingExponent < kLowestNormalExponent || leadingExponent > kHighestNormalExponent) return false;
    written = kept;
    if (exponent != 0) {
        *written++ = 'e';
        written = std::to_chars(written, text + sizeof text, exponent).ptr;
    }
    out.append(text, static_cast<std::size_t>(written - text));
    return true;
}

// Appends the value line of a real as WithRealsReadableUnderAnyLocale writes it, without its
// line feed: the number, then the CRs of a CR LF, which the reader drops.
void AppendRealReadableUnderAnyLocale(std::string_view line, std::string& out) {
    const std::string_view value = ValueOf(line);
    if (!AppendPlainDecimalWithoutPoint(value, out)) AppendWithoutDecimalPoint(RealAsTheReaderTakesIt(value), out);
    out.append(line.substr(value.size()));
}

}  // namespace

// The file line by line as the reader splits it, at line feeds (a CR stays in the line), and the
// lines group by group. A line that comes in several pieces is gathered, as far as the reader is
// given it; one that lies in a single piece is judged where it lies.
class ReadableCheck::State {
public:
    explicit State(CheckedReals reals) : reals_(reals) {}

    bool Take(std::string_view bytes) {
        while (!bytes.empty() && Reading()) {
            const size_t feed = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, feed);
            // Also in what a cut leaves out: a DXF file never holds a NUL byte.
            if (piece.find('\0') != std::string_view::npos) return Refuse();
            const bool alone = lineLength_ == 0 && feed != std::string_view::npos;
            if (!alone) gathered_.append(piece.substr(0, kLongestLine - gathered_.size()));
            lineLength_ += piece.size();
            if (!MayGoOn()) return Refuse();
            if (feed == std::string_view::npos) break;
            EndLine(alone ? piece : std::string_view(gathered_), true);
            bytes.remove_prefix(feed + 1);
        }
        return Reading();
    }

    std::optional<std::string> Finish() {
        if (stage_ == Stage::kCodeLine && lineLength_ > 0) Refuse();  // a code line without value
        if (stage_ == Stage::kValueLine) {
            if (lineLength_ == 0) {
                Refuse();  // the file ends after a code line
            } else {
                EndLine(gathered_, false);
            }
        }
        if (stage_ == Stage::kRefused || !counts_.EndObject() || !counts_.FitIn(groups_)) return std::nullopt;
        return std::move(readable_);
    }

private:
    enum class Stage {
        kCodeLine,   // reading a group's code line
        kValueLine,  // reading its value line
        kEnded,      // the first 0/EOF group is read: what follows is not the reader's
        kRefused,    // nothing of the file is given to the reader
    };

    bool Reading() const { return stage_ == Stage::kCodeLine || stage_ == Stage::kValueLine; }

    bool Refuse() {
        stage_ = Stage::kRefused;
        return false;
    }

    // The reader takes the line in one piece: at most 1023 bytes with its line feed.
    bool Whole(bool feed) const { return lineLength_ + (feed ? 1 : 0) <= kLongestLine; }

    // False when the line read so far settles a refusal whatever follows: a code line that has
    // 1023 bytes (with a line feed it is too long, without one it has no value), or a count's
    // value line that is too long with or without its line feed.
    bool MayGoOn() const {
        if (stage_ == Stage::kCodeLine) return lineLength_ < kLongestLine;
        return Whole(false) || !counts_.IsCount(code_);
    }

    // `line`: the line's bytes, at least as many as the reader is given of it.
    void EndLine(std::string_view line, bool feed) {
        if (stage_ == Stage::kCodeLine) {
            EndCodeLine(line, feed);
        } else {
            EndValueLine(line, feed);
        }
        gathered_.clear();
        lineLength_ = 0;
    }

    void EndCodeLine(std::string_view line, bool feed) {
        const std::optional<int> code = GroupCodeOf(line);
        if (!Whole(feed) || !code) {
            Refuse();
            return;
        }
        code_ = *code;
        readable_.append(line).push_back('\n');
        stage_ = Stage::kValueLine;
    }

    void EndValueLine(std::string_view line, bool feed) {
        if (!Whole(feed)) {
            // A count is judged on its whole line, which the reader cannot take: never cut.
            if (counts_.IsCount(code_)) {
                Refuse();
                return;
            }
            line = line.substr(0, kLongestValue);
        }
        if (reals_ == CheckedReals::kReadableUnderAnyLocale && IsRealCode(code_)) {
            AppendRealReadableUnderAnyLocale(line, readable_);
        } else {
            readable_.append(line);
        }
        if (feed) readable_.push_back('\n');
        // Every rule below judges the value that the reader is given, cut or not.
        const std::string_view value = ValueOf(line);
        ++groups_;
        stage_ = Stage::kCodeLine;
        if (code_ == kObjectGroup && value == "EOF") {
            stage_ = Stage::kEnded;
        } else if (code_ == kCommentGroup && !IsReadableVersionStamp(value)) {
            Refuse();
        } else if (IsRealCode(code_) && IsUnreadableReal(value)) {
            Refuse();
        } else if (!counts_.Take(code_, value)) {
            Refuse();
        }
    }

    const CheckedReals reals_;
    Stage stage_ = Stage::kCodeLine;
    // Of a line that comes in pieces, the bytes that the reader may be given: at most 1023 (a line
    // of 1023 bytes at the end of the file, without line feed, is taken whole).
    std::string gathered_;
    uint64_t lineLength_ = 0;  // the current line's bytes so far, without its line feed
    int code_ = 0;             // the code of the group whose value line is being read
    int64_t groups_ = 0;
    CountCheck counts_;
    std::string readable_;
};

ReadableCheck::ReadableCheck(CheckedReals reals) : state_(std::make_unique<State>(reals)) {}

ReadableCheck::~ReadableCheck() = default;

bool ReadableCheck::Take(std::string_view bytes) { return state_->Take(bytes); }

std::optional<std::string> ReadableCheck::Finish() { return state_->Finish(); }

std::optional<std::string> ReadablePart(std::string_view file) {
    ReadableCheck check;
    check.Take(file);
    return check.Finish();
}

bool ReaderMisreadsRealsUnder(const std::locale& locale) {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(locale);
    return punctuation.decimal_point() != '.' ||
           (!punctuation.grouping().empty() && punctuation.thousands_sep() == '.');
}

std::string WithRealsReadableUnderAnyLocale(std::string_view readable) {
    std::string rewritten;
    rewritten.reserve(readable.size());
    std::optional<int> code;
    bool valueLine = false;
    for (std::size_t at = 0; at < readable.size();) {
        std::size_t end = readable.find('\n', at);
        const bool feed = end != std::string_view::npos;
        if (!feed) end = readable.size();
        const std::string_view line = readable.substr(at, end - at);
        if (valueLine && code && IsRealCode(*code)) {
            AppendRealReadableUnderAnyLocale(line, rewritten);
        } else {
            rewritten.append(line);
        }
        if (feed) rewritten.push_back('\n');
        if (!valueLine) code = GroupCodeOf(line);
        valueLine = !valueLine;
        at = end + 1;
    }
    return rewritten;
}

}  // namespace bridge
