#include "drawings/arch/arch_parameters.h"

#include "drawings/arch/arch_sections.h"
#include "geometry/number_text.h"
#include "platform/files.h"
#include "platform/number_locale.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace bridge {

ArchAxisParams::ArchAxisParams(int mode, double span, double rise, double m, double d,
                               double sixth, double step, double eighth, double ninth)
    : m_(m), depth_(d), sixth_(sixth), step_(step), eighth_(eighth), ninth_(ninth) {
    k_ = std::log(std::pow(m * m - 1.0, 0.5) + m);
    if (mode != kNetValues) {
        span_ = span;
        rise_ = rise;
        SolveFromCalculationValues();
    } else {
        netSpan_ = span;
        netRise_ = rise;
        SolveFromNetValues();
    }
    riseToSpan_ = rise_ / span_;
    netRiseToSpan_ = netRise_ / netSpan_;
}

// The axis tangent at the springing gives φj directly; the intrados springing lies d/2 along
// the normal, below and outside the axis springing.
void ArchAxisParams::SolveFromCalculationValues() {
    springingAngle_ = std::atan(std::sinh(k_) * 2.0 * k_ * rise_ / span_ / (m_ - 1.0));
    netSpan_ = span_ - depth_ * std::sin(springingAngle_);
    netRise_ = (depth_ / 2.0) * std::cos(springingAngle_) + (rise_ - depth_ / 2.0);
}

// L and f depend on φj and φj on L and f: fixed-point iteration from φ = 0. φj keeps the last
// accepted estimate, not the final update that fell within the tolerance.
void ArchAxisParams::SolveFromNetValues() {
    const double halfDepth = depth_ / 2.0;
    const double slopeFactor = 2.0 * k_ * std::sinh(k_);
    double phi = 0.0;
    double next = std::atan(2.0 * k_ * netRise_ * std::sinh(k_) / netSpan_ / (m_ - 1.0));
    int passes = 0;
    while (std::fabs(next - phi) > kSpringingAngleTolerance) {
        if (passes == kMaxSpringingAnglePasses) {
            converged_ = false;
            break;
        }
        phi = next;
        ++passes;
        const double x = (halfDepth + netRise_ - halfDepth * std::cos(phi)) * slopeFactor /
                         (depth_ * std::sin(phi) + netSpan_) / (m_ - 1.0);
        next = std::atan(x);
    }
    springingAngle_ = phi;
    rise_ = halfDepth + netRise_ - halfDepth * std::cos(springingAngle_);
    span_ = depth_ * std::sin(springingAngle_) + netSpan_;
}

namespace {

// atof in the C locale, whatever locale the process runs in.
double ReadLikeAtof(const std::string& text) {
    const locale_t cLocale = platform::CLocale();
    if (cLocale == static_cast<locale_t>(0)) return std::strtod(text.c_str(), nullptr);
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// Names of the nine values in messages; the span and the rise are named by the mode.
std::string ValueName(int index, bool netValues) {
    switch (index) {
    case 0: return "计算模式";
    case 1: return netValues ? "净跨径L0" : "计算跨径L";
    case 2: return netValues ? "净矢高f0" : "计算矢高f";
    case 3: return "拱轴系数m";
    case 4: return "拱圈厚度d";
    case 6: return "截面间距";
    default: return "备用值";
    }
}

// "第4个数值（拱轴系数m）": the value's place in the file and its name.
std::string NumberedValueName(int index, bool netValues) {
    return "第" + std::to_string(index + 1) + "个数值（" + ValueName(index, netValues) + "）";
}

std::string RuleMessage(const std::string& name, double value, const std::string& rule) {
    return "参数错误：" + name + " = " + NumberToString(value) + "，" + rule + "。";
}

void AddLine(std::string& message, const std::string& line) {
    if (!message.empty()) message += '\n';
    message += line;
}

std::string ShortFileMessage(const std::string& fileName, const ArchParameterValues& read) {
    std::string message;
    if (read.overlongLine > 0) {
        message = "参数文件“" + fileName + "”第" + std::to_string(read.overlongLine) + "行超过" +
                  std::to_string(kMaxParameterLineBytes) + "字节，读取在此中止。\n";
    }
    const bool netValues =
        !read.values.empty() && std::isfinite(read.values[0]) &&
        ArchModeFromValue(read.values[0]) == kNetValues;
    std::string missing;
    for (int i = static_cast<int>(read.values.size()); i < kArchParameterCount; ++i) {
        if (!missing.empty()) missing += "、";
        missing += NumberedValueName(i, netValues);
    }
    message += "参数文件“" + fileName + "”只读到" + std::to_string(read.values.size()) +
               "个数值，需要" + std::to_string(kArchParameterCount) + "个，缺少：" + missing + "。";
    return message;
}

}  // namespace

// Reads no further into a line than the limit needs: the longest accepted line and its carriage
// return. A file of one endless line (a device, a file without line ends) is thus judged on its
// first bytes. False when the stream ended before the line; `overlong` when the line exceeds the
// longest line that can be accepted.
bool ReadBoundedLine(std::istream& in, std::string& line, bool& overlong) {
    constexpr std::size_t kLongestRead = kMaxParameterLineBytes + 1;  // with a carriage return
    char buffer[kLongestRead + 1];
    in.getline(buffer, sizeof buffer);
    const std::streamsize extracted = in.gcount();
    overlong = in.fail() && extracted == static_cast<std::streamsize>(kLongestRead);
    if (in.fail() && !overlong) return false;
    const bool ended = !in.eof() && !in.fail();  // the line end was read, and counted
    line.assign(buffer, static_cast<std::size_t>(extracted) - (ended ? 1 : 0));
    return true;
}

ArchParameterValues ReadParameterValues(std::istream& in) {
    ArchParameterValues read;
    std::string line;
    int lineNumber = 0;
    bool overlong = false;
    while (ReadBoundedLine(in, line, overlong)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (overlong || line.size() > kMaxParameterLineBytes) {
            read.overlongLine = lineNumber;
            break;
        }
        if (lineNumber % 2 == 0) read.values.push_back(ReadLikeAtof(line));
        // Further values are ignored, so they are not read: a file with a long tail costs no
        // more than its first lines.
        if (read.values.size() == static_cast<std::size_t>(kArchParameterCount)) break;
    }
    return read;
}

int ArchModeFromValue(double value) {
    return std::trunc(value) != 0.0 ? kCalculationValues : kNetValues;
}

std::optional<std::string> CheckArchInputs(const std::array<double, kArchParameterCount>& values) {
    std::string message;
    bool allFinite = true;
    const bool netValues = std::isfinite(values[0]) && ArchModeFromValue(values[0]) == kNetValues;
    for (int i = 0; i < kArchParameterCount; ++i) {
        if (std::isfinite(values[i])) continue;
        allFinite = false;
        AddLine(message, "参数错误：" + NumberedValueName(i, netValues) + "为" +
                             NumberToString(values[i]) + "，须为有限数值。");
    }
    if (!allFinite) return message;

    const double span = values[1], rise = values[2], m = values[3], d = values[4];
    const double step = values[6];
    if (!(m > 1.0)) AddLine(message, RuleMessage(ValueName(3, netValues), m, "须大于1"));
    if (!(span > 0.0)) AddLine(message, RuleMessage(ValueName(1, netValues), span, "须大于0"));
    if (!(rise > 0.0)) AddLine(message, RuleMessage(ValueName(2, netValues), rise, "须大于0"));
    if (!(d >= 0.0)) AddLine(message, RuleMessage(ValueName(4, netValues), d, "须不小于0"));
    if (!(step > 0.0)) AddLine(message, RuleMessage(ValueName(6, netValues), step, "须大于0"));
    // The sheet draws these lengths times ten: beyond about 1e238 a number no longer fits the
    // DXF writer's buffer, and far earlier the geometry's products overflow. No arch comes
    // near the limit.
    const struct {
        int index;
        double value;
    } lengths[] = {{1, span}, {2, rise}, {4, d}};
    for (const auto& length : lengths) {
        if (length.value <= kLargestArchLength) continue;
        AddLine(message, RuleMessage(ValueName(length.index, netValues), length.value,
                                     "须不大于100000000cm"));
    }
    if (message.empty()) return std::nullopt;
    return message;
}

std::optional<std::string> CheckSolvedArch(const ArchAxisParams& params) {
    if (!params.Converged()) {
        return "参数错误：由净跨径L0 = " + NumberToString(params.NetSpan()) + "、净矢高f0 = " +
               NumberToString(params.NetRise()) + "求拱脚倾角的迭代在" +
               std::to_string(kMaxSpringingAnglePasses) + "步后仍未收敛。";
    }
    const double solved[] = {params.CatenaryConstant(), params.SpringingAngle(), params.Span(),
                             params.NetSpan(), params.Rise(), params.NetRise(),
                             params.RiseToSpan(), params.NetRiseToSpan()};
    for (double value : solved) {
        if (std::isfinite(value)) continue;
        return "参数错误：求得的拱轴常数不是有限数值（k = " +
               NumberToString(params.CatenaryConstant()) + "，拱脚倾角 = " +
               NumberToString(params.SpringingAngle()) + "，L = " + NumberToString(params.Span()) +
               "，f = " + NumberToString(params.Rise()) + "）。";
    }
    const double halfSpan = params.Span() / 2.0;
    const double step = params.SectionStep();
    if (!(step < halfSpan)) {
        return RuleMessage("截面间距", step,
                           "须小于计算跨径的一半L/2 = " + NumberToString(halfSpan));
    }
    if (!SectionCount(halfSpan, step)) {
        return RuleMessage("截面间距", step,
                           "使截面数超过" + std::to_string(kMaxSectionCount) + "（L/2 = " +
                               NumberToString(halfSpan) + "），须加大截面间距");
    }
    for (const ArchSection& s : ArchSections(params)) {
        if (std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.slope) &&
            std::isfinite(s.top) && std::isfinite(s.bottom)) {
            continue;
        }
        return "参数错误：截面" + std::to_string(s.number) + "的坐标不是有限数值。";
    }
    return std::nullopt;
}

namespace {

// With the reason, but for a file that is not there (or a link to none), which the message says.
std::string NotOpenedMessage(const std::string& fileName, int error = ENOENT) {
    const std::string reason = error == ENOENT ? "" : "（" + platform::ReadingFailureText(error) + "）";
    return "无法打开参数文件“" + fileName + "”" + reason + "。";
}

// The record built from the values read and checked, or the message that says why there is none.
ArchParamsReading ParamsFromValues(const ArchParameterValues& read, const std::string& fileName) {
    if (read.values.size() < static_cast<std::size_t>(kArchParameterCount)) {
        return {std::nullopt, ShortFileMessage(fileName, read)};
    }
    std::array<double, kArchParameterCount> v{};
    for (int i = 0; i < kArchParameterCount; ++i) v[i] = read.values[i];
    if (auto message = CheckArchInputs(v)) return {std::nullopt, *message};
    ArchAxisParams params(ArchModeFromValue(v[0]), v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
    if (auto message = CheckSolvedArch(params)) return {std::nullopt, *message};
    return {params, std::string()};
}

}  // namespace

ArchParamsReading ReadArchAxisParams(std::istream& in, const std::string& fileName) {
    if (!in) return {std::nullopt, NotOpenedMessage(fileName)};
    return ParamsFromValues(ReadParameterValues(in), fileName);
}

ArchParamsReading ReadArchAxisParamsFile(const std::filesystem::path& path, const std::string& fileName) {
    platform::RegularFileStream in(path);
    if (!in) return {std::nullopt, NotOpenedMessage(fileName, in.Finish().error)};
    const ArchParameterValues read = ReadParameterValues(in);
    // The values stand only for a file read as it was opened: a read that failed or a file
    // changed meanwhile gives no values to count or check.
    const platform::FileReading reading = in.Finish();
    switch (reading.outcome) {
    case platform::ReadingOutcome::kRead:
        return ParamsFromValues(read, fileName);
    case platform::ReadingOutcome::kFailed:
        return {std::nullopt, "无法读取参数文件“" + fileName + "”（" +
                                  platform::SystemErrorText(reading.error) + "）。"};
    case platform::ReadingOutcome::kChanged:
        return {std::nullopt, "参数文件“" + fileName + "”在读取期间被改动，其中的数值均未采用。"};
    case platform::ReadingOutcome::kNotOpened:
        break;
    }
    return {std::nullopt, NotOpenedMessage(fileName, reading.error)};
}

}  // namespace bridge
