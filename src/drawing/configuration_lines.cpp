#include "drawing/configuration_lines.h"

#include "drawing/configuration_ini.h"

#include "platform/console_streams.h"
#include "platform/number_locale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <map>
#include <utility>

namespace bridge {
namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kGb18030ByteOrderMark[] = "\x84\x31\x95\x33";
constexpr char kNamelessSection[] = "[]";
constexpr char kFullWidthSpace[] = "\xA1\xA1";  // U+3000 in GBK
constexpr char kFullWidthOpeningBracket[] = "［";
constexpr char kFullWidthClosingBracket[] = "］";
constexpr char kDosEndOfFile = '\x1A';

// What the reader counts as white space around names and values (line ends aside, which end a
// line here before it is looked at).
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The length of the GBK character that starts at `at`: two bytes for a lead byte with its trail
// byte, else one, so that no trail byte is read as a character of its own.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x81 || byte > 0xFE || at + 1 >= text.size()) return 1;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
}

// What a line may hold around its text and still be blank to the user: spaces, tabs, form feeds
// and full-width spaces. The length of such a character at `at`, 0 for any other.
size_t BlankLength(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\f') return 1;
    return text.compare(at, 2, kFullWidthSpace) == 0 ? 2 : 0;
}

bool IsBlankLine(std::string_view line) {
    for (size_t at = 0; at < line.size();) {
        const size_t length = BlankLength(line, at);
        if (length == 0 || CharacterLength(line, at) != length) return false;
        at += length;
    }
    return true;
}

// The characters of a line with the blanks at both ends taken away.
std::vector<std::string_view> CharactersWithinBlanks(std::string_view line) {
    std::vector<std::string_view> characters;
    for (size_t at = 0; at < line.size();) {
        const size_t length = CharacterLength(line, at);
        characters.push_back(line.substr(at, length));
        at += length;
    }
    const auto blank = [](std::string_view c) { return BlankLength(c, 0) == c.size(); };
    while (!characters.empty() && blank(characters.back())) characters.pop_back();
    const auto first = std::find_if_not(characters.begin(), characters.end(), blank);
    characters.erase(characters.begin(), first);
    return characters;
}

// An unrecognised line that was meant as a section header: one typed with full-width brackets
// or without one of its brackets.
bool LooksLikeHeader(std::string_view line) {
    const std::vector<std::string_view> characters = CharactersWithinBlanks(line);
    if (characters.empty()) return false;
    const std::string_view first = characters.front();
    const std::string_view last = characters.back();
    return first == "[" || first == kFullWidthOpeningBracket || last == "]" || last == kFullWidthClosingBracket;
}

// Where the text ends once the DOS end-of-file marks and NUL bytes at its end, and the line
// ends among them, are taken away: tools of old padded files so, and nothing there was written
// by the user.
size_t EndOfText(const std::string& text, size_t start) {
    size_t end = text.size();
    while (end > start) {
        const char c = text[end - 1];
        if (c != kDosEndOfFile && c != '\0' && c != '\r' && c != '\n') break;
        --end;
    }
    return end;
}

// One line's kind, as the reader's parse gives it.
struct ParsedLine {
    enum Kind { kBlankOrComment, kHeader, kKeyValue, kUnrecognised } kind = kBlankOrComment;
    std::string_view name;   // the section of a header, the key of key=value
    std::string_view value;  // of key=value
};

ParsedLine ParseLine(std::string_view line) {
    const std::string_view text = Trimmed(line);
    if (text.find('\0') != std::string_view::npos) return {ParsedLine::kUnrecognised, {}, {}};
    if (text.empty() || text.front() == ';' || text.front() == '#') return {};
    if (text.front() == '[') {
        // Whatever follows the closing bracket is not read.
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return {ParsedLine::kUnrecognised, {}, {}};
        return {ParsedLine::kHeader, Trimmed(text.substr(1, close - 1)), {}};
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return {ParsedLine::kUnrecognised, {}, {}};
    return {ParsedLine::kKeyValue, Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

// Section and key names as the reader tells them apart: Latin letters in either case are one.
struct ReaderNameLess {
    bool operator()(const std::pair<std::string, std::string>& a,
                    const std::pair<std::string, std::string>& b) const {
        const SI_GenericNoCase<char> less;
        if (less(a.first.c_str(), b.first.c_str())) return true;
        if (less(b.first.c_str(), a.first.c_str())) return false;
        return less(a.second.c_str(), b.second.c_str());
    }
};

// The length of the line that starts at `at` and of its line end.
std::pair<size_t, size_t> LineAt(std::string_view text, size_t at) {
    const size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) return {text.size() - at, 0};
    const size_t ending = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    return {end - at, ending};
}

// Texts that strtod would take but that are no decimal numbers: "nan", "inf" and hexadecimal
// floats all contain a letter other than the exponent's.
bool LooksDecimal(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        if (std::strchr("0123456789+-.eE \t", *c) == nullptr) return false;
    }
    return true;
}

// The text as a number when all of it is one, as the reader's own conversion takes it (strtod
// of a text of at most 63 bytes), but with the C locale's decimal point whatever locale the
// host has set: the reader's strtod would take "1.5" as 1 under a decimal-comma locale.
std::optional<double> StrtodWhole(const char* text) {
    constexpr std::size_t kLongestNumberText = 63;
    const locale_t c = platform::CLocale();
    if (*text == '\0' || std::strlen(text) > kLongestNumberText || c == static_cast<locale_t>(0)) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = strtod_l(text, &end, c);
    if (*end != '\0') return std::nullopt;
    return value;
}

}  // namespace

ConfigurationLines ScanConfigurationLines(const std::string& text) {
    ConfigurationLines lines;
    std::map<std::pair<std::string, std::string>, RepeatedKey, ReaderNameLess> keys;
    size_t start = 0;
    if (text.compare(0, 3, kUtf8ByteOrderMark) == 0) {
        start = 3;
        lines.readerText.assign(text, 0, start);  // the reader passes over it itself
    } else if (text.compare(0, 4, kGb18030ByteOrderMark) == 0) {
        start = 4;
    }
    const std::string_view written(text.data(), EndOfText(text, start));
    std::string section;  // the section without a name until the first header
    int headerLikeLine = 0;  // the line that looks like the header the keys below stand under
    int number = 0;
    for (size_t at = start; at < written.size();) {
        const auto [length, ending] = LineAt(written, at);
        const std::string_view line = written.substr(at, length);
        ++number;
        const ParsedLine parsed = ParseLine(line);
        if (parsed.kind != ParsedLine::kUnrecognised) {
            lines.readerText += line;
            if (parsed.kind == ParsedLine::kHeader) {
                section = parsed.name;
                headerLikeLine = 0;
            }
            if (parsed.kind == ParsedLine::kKeyValue && headerLikeLine != 0) {
                lines.keysInNoSection.push_back(
                    {number, headerLikeLine, std::string(parsed.name), std::string(parsed.value)});
            } else if (parsed.kind == ParsedLine::kKeyValue && !section.empty()) {
                RepeatedKey& key = keys[{section, std::string(parsed.name)}];
                key.section = section;
                key.key = parsed.name;
                key.value = parsed.value;
                key.lines.push_back(number);
            }
        } else if (!IsBlankLine(line)) {
            lines.unrecognised.push_back({number, std::string(Trimmed(line))});
            if (LooksLikeHeader(line)) {
                lines.readerText += kNamelessSection;
                section.clear();
                headerLikeLine = number;
            }
        }
        lines.readerText += written.substr(at + length, ending);
        at += length + ending;
    }
    for (auto& [name, key] : keys) {
        if (key.lines.size() > 1) lines.repeated.push_back(std::move(key));
    }
    std::sort(lines.repeated.begin(), lines.repeated.end(),
              [](const RepeatedKey& a, const RepeatedKey& b) { return a.lines.back() < b.lines.back(); });
    return lines;
}

bool StandsInNoSection(const ConfigurationLines& lines, const char* key) {
    const SI_GenericNoCase<char> less;
    return std::any_of(lines.keysInNoSection.begin(), lines.keysInNoSection.end(), [&](const KeyInNoSection& k) {
        return !less(k.key.c_str(), key) && !less(key, k.key.c_str());
    });
}

int ReportUnreadLines(const std::string& name, const ConfigurationLines& lines) {
    std::vector<std::pair<int, std::string>> reports;
    for (const UnrecognisedLine& line : lines.unrecognised) {
        reports.emplace_back(line.number, name + " 第" + std::to_string(line.number) + "行无法识别：" +
                                              VisibleText(line.text));
    }
    for (const KeyInNoSection& key : lines.keysInNoSection) {
        reports.emplace_back(key.number, name + " 第" + std::to_string(key.number) + "行 " + VisibleText(key.key) +
                                             "=" + VisibleText(key.value) + "：第" + std::to_string(key.headerLine) +
                                             "行的节名无法识别，该项未读到");
    }
    for (const RepeatedKey& key : lines.repeated) {
        std::string numbers;
        for (const int number : key.lines) numbers += (numbers.empty() ? "" : "、") + std::to_string(number);
        reports.emplace_back(key.lines.back(),
                             name + " [" + VisibleText(key.section) + "] " + VisibleText(key.key) + "=" +
                                 VisibleText(key.value) + "：该项在第" + numbers + "行重复设置，按第" +
                                 std::to_string(key.lines.back()) + "行出图");
    }
    std::stable_sort(reports.begin(), reports.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& report : reports) platform::Out() << report.second << std::endl;
    return static_cast<int>(reports.size());
}

std::optional<double> WholeDecimalNumber(const char* text) {
    if (!LooksDecimal(text)) return std::nullopt;
    const std::optional<double> value = StrtodWhole(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string VisibleText(std::string_view text) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            static const char kDigits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0x0F];
            ++at;
            continue;
        }
        // A double-byte character is taken whole; a lead byte without a trail byte stands alone.
        const size_t length = CharacterLength(text, at);
        const std::string_view character = text.substr(at, length);
        shown += character == kFullWidthSpace ? std::string_view("（全角空格）") : character;
        at += length;
    }
    return shown;
}

}  // namespace bridge
