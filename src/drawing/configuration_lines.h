// The lines of the configuration text as the INI reader takes them, told one by one, so that the
// lines it would drop or read against what the user meant are reported.
//
// The reader skips a line that is neither a section header, a comment, a blank line nor
// key=value without a word, and keeps reading the keys below it into the section above: a
// header typed with full-width brackets (［图层线宽设置］) thus put its keys into the section
// before it. It also takes the last of the values of a key given twice in one section, silently.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

// A line that the reader cannot take: its number (from 1) and its text (GBK), without its line
// end and the spaces and tabs around it.
struct UnrecognisedLine {
    int number = 0;
    std::string text;
};

// A key=value line below a line that looks like a section header but is none (［图层线宽设置］,
// [图层线宽设置 without its closing bracket), up to the next header: the section it was written
// for cannot be known, so it counts in none.
struct KeyInNoSection {
    int number = 0;      // its line
    int headerLine = 0;  // the line that looks like the header it stands under
    std::string key;
    std::string value;
};

// A key given more than once in one section (section and key names compare as the reader
// compares them, Latin letters in either case). The reader takes the value of its last line.
struct RepeatedKey {
    std::string section;     // as written in the header above the last line
    std::string key;         // as written on the last line
    std::string value;       // of the last line: the one that counts
    std::vector<int> lines;  // every line that gives the key, in order
};

struct ConfigurationLines {
    // The text to hand the reader. An unrecognised line that looks like a section header becomes
    // an empty section header ("[]"): the keys below it up to the next header then count in the
    // section without a name, which also holds the keys above the first header, and which no
    // setting is read from, so no key lands in a section it was not written for. Any other
    // unrecognised line, and every harmless one, becomes an empty line: the keys below it stay
    // in their section.
    std::string readerText;
    std::vector<UnrecognisedLine> unrecognised;    // in line order
    std::vector<KeyInNoSection> keysInNoSection;   // in line order
    std::vector<RepeatedKey> repeated;             // in the order of their last lines
};

// Lines end with LF, CR LF or a lone CR, as the reader ends them; a UTF-8 byte-order mark at the
// start is passed over, as the reader passes over it, and a GB18030 one as well. Harmless, and
// not reported: a line of nothing but spaces, tabs, form feeds and full-width spaces, and the
// DOS end-of-file marks (0x1A) and NUL bytes that end the file. A line looks like a section
// header when, blanks and full-width spaces around it aside, it begins with "[" or "［" or ends
// with "]" or "］". A NUL byte elsewhere, where the reader would stop reading the file, makes its
// line unrecognised; the reader then goes on after it. Keys in the section without a name are not
// checked for repeats.
ConfigurationLines ScanConfigurationLines(const std::string& text);

// True when a key of that name (Latin letters in either case) stands in no section, below a line
// that looks like a header: a setting of that key is reported as standing there, not as missing.
bool StandsInNoSection(const ConfigurationLines& lines, const char* key);

// Each line that the reader cannot take, each key that stands in no section and each key given
// more than once in one section, one line each on standard output in the order of the file's
// lines, each led by the file's `name`; how many there are.
int ReportUnreadLines(const std::string& name, const ConfigurationLines& lines);

// A decimal number, the whole text, finite, read with the C locale's syntax whatever locale a
// host has set; at most 63 bytes, as the reader's own conversion takes it. Nothing for "nan",
// "inf", hexadecimal floats, values that overflow and a text with anything after the number.
std::optional<double> WholeDecimalNumber(const char* text);

// GBK text as a message shows it so that what cannot be seen can be mended: every control
// character (below 0x20, and 0x7F) as "\x" and two hexadecimal digits ("\x1A"), every full-width
// space as "（全角空格）"; all else as it stands.
std::string VisibleText(std::string_view text);

}  // namespace bridge
