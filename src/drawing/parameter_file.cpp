/*
 * Turns the bytes of an ini parameter file into checked settings for a drawing routine. The file
 * is read whole, tested for its encoding, scanned line by line and loaded into an ini reader; a
 * file that fails on the way is refused with one message and yields no values. The typed getters
 * then look settings up one at a time, and share two lists: fixed values used for missing
 * settings, and refusals of bad ones. Both lists are printed from what the getters have gathered,
 * so printing belongs after the reads.
 */
#include "drawing/parameter_file.h"

#include "drawing/configuration_ini.h"
#include "drawing/configuration_lines.h"
#include "geometry/spacing_notation.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <utility>

namespace bridge {

// Holds the loaded ini beside the scan it came from, because values are looked up in the first and
// unread lines reported from the second.
struct ParameterFile::Reader {
    CSimpleIniA ini;
    ConfigurationLines lines;
};

namespace {

std::string Quoted(const std::string& name) { return "“" + name + "”"; }

// Uses lstat, which does not follow links: a link whose target is missing counts as something
// there, so it is not taken for an absent file. Errors other than ENOENT also give false and leave
// the reason to the read that follows.
bool NothingAt(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A plain decimal without sign or exponent ("100", "12.5", ".5") at `at`, blanks around it
// skipped; its end, or npos.
size_t DecimalEnd(const std::string& text, size_t at, size_t end) {
    while (at < end && IsBlank(text[at])) ++at;
    // Digits on both sides of the point are counted together, so "12." and ".5" pass while "."
    // alone does not.
    size_t digits = 0;
    while (at < end && IsDigit(text[at])) ++at, ++digits;
    if (at < end && text[at] == '.') {
        ++at;
        while (at < end && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return std::string::npos;
    while (at < end && IsBlank(text[at])) ++at;
    // Scanning stops at the first character that does not fit, so the caller must compare the
    // result with its own end: "12.5.3" stops at 4, not 6.
    return at;
}

// The first test proves that the range holds a digit, which is what lets the two trimming loops
// run without bounds.
std::optional<double> PlainDecimal(const std::string& text, size_t from, size_t to, bool zeroAllowed) {
    if (DecimalEnd(text, from, to) != to) return std::nullopt;
    while (IsBlank(text[from])) ++from;
    while (IsBlank(text[to - 1])) --to;
    const std::optional<double> value = WholeDecimalNumber(text.substr(from, to - from).c_str());
    if (!value || *value < 0.0 || (*value == 0.0 && !zeroAllowed)) return std::nullopt;
    return value;
}

// Accepts digits with blanks around them, from 1 up to kMaxSpacingCount; empty text and "0" are
// refused.
std::optional<double> WholeCount(const std::string& text, size_t from, size_t to) {
    while (from < to && IsBlank(text[from])) ++from;
    while (to > from && IsBlank(text[to - 1])) --to;
    if (from == to) return std::nullopt;
    double count = 0.0;
    for (size_t i = from; i < to; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        count = count * 10.0 + (text[i] - '0');
        // Tested at each digit, so a very long number ends early and the count stays small enough
        // for the later cast to size_t.
        if (count > kMaxSpacingCount) return std::nullopt;
    }
    if (count < 1.0) return std::nullopt;
    return count;
}

}  // namespace

ParameterFile::ParameterFile(std::string name, State state) : name_(std::move(name)), state_(state) {}
// Defaulted here rather than in the class because moving and destroying the owned Reader need its
// complete type.
ParameterFile::ParameterFile(ParameterFile&&) noexcept = default;
ParameterFile& ParameterFile::operator=(ParameterFile&&) noexcept = default;
ParameterFile::~ParameterFile() = default;

ParameterFile ParameterFile::Read(const std::string& gbkFileName) {
    const std::filesystem::path path = platform::PathFromGbk(gbkFileName);
    if (NothingAt(path)) return ParameterFile(gbkFileName, State::kAbsent);
    std::string text;
    const platform::FileReading reading = platform::ReadRegularFile(path, [&](std::string_view piece) {
        text.append(piece);
        return true;
    });
    // Starts out refused; only the kRead case leaves by another way, so text gathered before a
    // failure or a change is dropped.
    ParameterFile file(gbkFileName, State::kRefused);
    switch (reading.outcome) {
        case platform::ReadingOutcome::kRead:
            return FromText(gbkFileName, text);
        case platform::ReadingOutcome::kNotOpened:
            file.failure_ = "无法打开参数文件" + Quoted(gbkFileName) + "（" +
                            platform::ReadingFailureText(reading.error) + "），未出图。";
            break;
        case platform::ReadingOutcome::kFailed:
            file.failure_ = "无法读取参数文件" + Quoted(gbkFileName) + "（" +
                            platform::SystemErrorText(reading.error) + "），未出图。";
            break;
        case platform::ReadingOutcome::kChanged:
            file.failure_ = "参数文件" + Quoted(gbkFileName) + "在读取期间被改动，其中的数值均未采用，未出图：" +
                            "请在文件保存完毕后重新运行。";
            break;
    }
    return file;
}

ParameterFile ParameterFile::FromText(const std::string& gbkFileName, const std::string& text) {
    if (platform::IsNonAsciiUtf8(text)) {
        ParameterFile file(gbkFileName, State::kRefused);
        file.failure_ = "参数文件" + Quoted(gbkFileName) + "是 UTF-8 编码，其中的数值均未采用，未出图：" +
                        "须存为 GBK 编码，例如 iconv -f UTF-8 -t GBK " + gbkFileName + " > gbk.ini && mv gbk.ini " +
                        gbkFileName;
        return file;
    }
    ParameterFile file(gbkFileName, State::kRead);
    file.reader_ = std::make_unique<Reader>();
    file.reader_->lines = ScanConfigurationLines(text);
    // Loads the scan's readerText, not the raw text, so the scan has to come first.
    const SI_Error status = file.reader_->ini.LoadData(file.reader_->lines.readerText);
    if (status == SI_NOMEM) throw std::bad_alloc();
    return file;
}

// Gives 0 for a refused or absent file as well, so the state, not this number, tells whether the
// file was read.
int ParameterFile::Report() const {
    if (state_ == State::kRefused) {
        platform::Out() << failure_ << std::endl;
        return 0;
    }
    if (state_ != State::kRead) return 0;
    return ReportUnreadLines(name_, reader_->lines);
}

// The null default separates a missing key from one with an empty value, which comes back as an
// empty string. The text is copied because the pointer belongs to the ini.
std::optional<std::string> ParameterFile::Value(const char* section, const char* key) const {
    if (state_ != State::kRead) return std::nullopt;
    const char* value = reader_->ini.GetValue(section, key, nullptr);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool ParameterReads::Given(const char* section, const char* key) const {
    return file_.Value(section, key).has_value();
}

// A missing setting is recorded as taken, a malformed one as refused. Both return the fixed value
// so that reading goes on and later settings are checked too; a refusal therefore shows only in
// the refusal list.
double ParameterReads::Number(const char* section, const char* key, double fixed) {
    const std::optional<std::string> text = file_.Value(section, key);
    if (!text) {
        Take(section, key, ParameterNumberText(fixed), false);
        return fixed;
    }
    const std::optional<double> value = WholeDecimalNumber(text->c_str());
    if (!value) {
        Refuse(section, key, "不是数值");
        return fixed;
    }
    return *value;
}

std::string ParameterReads::Notation(const char* section, const char* key, const std::string& fixed) {
    return CheckedNotation(section, key, fixed, ParseWholeSpacingNotation,
                           "不是间距记法（各段以 + 相连，每段为间距或“根数*间距”，如 13*100+130+13*100）");
}

std::string ParameterReads::ValueNotation(const char* section, const char* key, const std::string& fixed) {
    return CheckedNotation(section, key, fixed, ParseWholeValueNotation,
                           "不是数值列表（各段以 + 相连，每段为数值或“个数*数值”，如 0.2+2*0.5+0.0）");
}

// The parser serves only as a test: its values are discarded and the text is returned as written
// in the file.
std::string ParameterReads::CheckedNotation(const char* section, const char* key, const std::string& fixed,
                                            std::optional<std::vector<double>> (*parse)(const std::string&),
                                            const char* notANotation) {
    const std::optional<std::string> text = file_.Value(section, key);
    if (!text) {
        Take(section, key, fixed, false);
        return fixed;
    }
    if (!parse(*text)) {
        Refuse(section, key, notANotation);
        return fixed;
    }
    return *text;
}

std::string ParameterReads::Text(const char* section, const char* key, const std::string& fixed) {
    const std::optional<std::string> text = file_.Value(section, key);
    if (!text) {
        Take(section, key, fixed, false);
        return fixed;
    }
    return *text;
}

// Overwrites the entry that a getter left for the same missing setting; otherwise the printed line
// would show it twice, once with the fixed value and once with the derived one.
void ParameterReads::TakeDerived(const char* section, const char* key, const std::string& shown) {
    for (Taken& taken : taken_) {
        if (taken.section == section && taken.key == key) {
            taken.shown = shown;
            taken.derived = true;
            return;
        }
    }
    Take(section, key, shown, true);
}

void ParameterReads::Refuse(const char* section, const char* key, const std::string& rule) {
    refusals_.push_back(file_.Name() + " [" + section + "] " + key + "=" + VisibleText(ShownValue(section, key)) +
                        "：" + rule);
}

void ParameterReads::PrintRefusals() const {
    for (const std::string& refusal : refusals_) platform::Out() << refusal << std::endl;
}

// Prints one line for all entries, such as "[A] b=1，[A] c=2（推算）". Nothing is printed for an absent
// file, although its settings are recorded as well.
void ParameterReads::PrintTakenValues() const {
    if (file_.GetState() != ParameterFile::State::kRead || taken_.empty()) return;
    std::string line = file_.Name() + " 未给出的项按固定值或推算值出图：";
    for (size_t i = 0; i < taken_.size(); ++i) {
        const Taken& taken = taken_[i];
        if (i > 0) line += "，";
        line += "[" + taken.section + "] " + taken.key + "=" + taken.shown + (taken.derived ? "（推算）" : "");
    }
    platform::Out() << line << std::endl;
}

// Appends without looking for an earlier entry, so a missing setting read twice is listed twice.
void ParameterReads::Take(const char* section, const char* key, const std::string& shown, bool derived) {
    taken_.push_back({section, key, shown, derived});
}

// Falls back to the taken value, so that a refusal of a setting not given in the file still shows
// the number it concerns.
std::string ParameterReads::ShownValue(const char* section, const char* key) const {
    if (const std::optional<std::string> text = file_.Value(section, key)) return *text;
    for (const Taken& taken : taken_) {
        if (taken.section == section && taken.key == key) return taken.shown;
    }
    return "";
}

// Expands the pieces between plus signs. "2*0.5+0.0" gives count 2 and value 0.5, then a piece
// without a sign, count 1 and value 0.0: {0.5, 0.5, 0.0}, or nothing at all when zero is not
// allowed. Empty text and a trailing plus leave an empty piece, which refuses the whole.
static std::optional<std::vector<double>> ParseWholeNotation(const std::string& text, bool zeroAllowed) {
    std::vector<double> values;
    size_t start = 0;
    while (true) {
        const size_t plus = text.find('+', start);
        const size_t end = plus == std::string::npos ? text.size() : plus;
        size_t sign = text.find_first_of("*x", start);
        // The search runs to the end of the text, so a sign found past this piece belongs to a
        // later one.
        if (sign >= end) sign = std::string::npos;
        const std::optional<double> count = sign == std::string::npos ? 1.0 : WholeCount(text, start, sign);
        const std::optional<double> value =
            PlainDecimal(text, sign == std::string::npos ? start : sign + 1, end, zeroAllowed);
        // The limit holds for the total over all pieces and is tested before the insertion, so the
        // list never grows past it.
        if (!count || !value || values.size() + *count > kMaxSpacingCount) return std::nullopt;
        values.insert(values.end(), static_cast<size_t>(*count), *value);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return values;
}

std::optional<std::vector<double>> ParseWholeSpacingNotation(const std::string& text) {
    return ParseWholeNotation(text, false);
}

std::optional<std::vector<double>> ParseWholeValueNotation(const std::string& text) {
    return ParseWholeNotation(text, true);
}

std::string ParameterNumberText(double value) {
    // Lengths of a bridge read best written out ("100000", not "1e+05"); only what no bridge
    // has takes an exponent.
    const double magnitude = std::fabs(value);
    // Zero is named apart because it lies below the lower bound. The upper bound also keeps the
    // text within the buffer: 1e300 written out would take 301 digits.
    const bool plain = value == 0.0 || (magnitude >= 1e-6 && magnitude < 1e16);
    char text[64];
    const auto result = plain ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                              : std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace bridge
