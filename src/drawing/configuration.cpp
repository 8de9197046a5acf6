#include "drawing/configuration.h"

#include "drawing/configuration_ini.h"
#include "drawing/configuration_lines.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/number_locale.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <locale.h>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace bridge {
namespace {

constexpr char kScaleSection[] = "出图比例设置";
constexpr char kLineTypeScaleSection[] = "线型比例设置";
constexpr char kDimensionSection[] = "标注设置";
constexpr char kTextSection[] = "文字设置";
constexpr char kColourSection[] = "图层颜色设置";
constexpr char kLineWeightSection[] = "图层线宽设置";
constexpr char kFontSection[] = "字体设置";

// A missing font name gives a TrueType family every Chinese CAD installation has.
constexpr char kDefaultFontName[] = "宋体";

// The fixed extension-line length of the "u" styles: none.
constexpr double kNoFixedExtension = -1.0;

constexpr const char* kKnownSections[] = {kScaleSection,  kLineTypeScaleSection, kDimensionSection,
                                          kTextSection,   kColourSection,        kLineWeightSection,
                                          kFontSection};

// Limits of the values a drawing can use. Lengths, heights and factors on paper of a few
// millimetres and drawing scales of a few hundred are usual; beyond these the sheets' numbers
// leave what the DXF writers accept and what a CAD program can show.
constexpr double kLargestLength = 1e6;
constexpr double kLargestDrawingScale = 1e5;

// DXF colour numbers of a layer are 0..255; 7 (white or black) shows on every background.
constexpr int kLargestColour = 255;
constexpr int kFallbackColour = 7;

// The line weights (1/100 mm) DXF knows, and −3 for the default weight.
constexpr int kLineWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
constexpr int kDefaultLineWeight = -3;

// One line on standard output, as the configuration message: the setting as written, what is
// wrong with it and what is drawn instead.
void ReportSetting(const CSimpleIniA& ini, const char* section, const char* key,
                   const std::string& problem) {
    const char* text = ini.GetValue(section, key, "");
    platform::Out() << kConfigurationFileName << " [" << section << "] " << key << "=" << text << "："
                    << problem << std::endl;
}

// The same for a setting that the file does not have.
void ReportMissingSetting(const char* section, const char* key) {
    platform::Out() << kConfigurationFileName << " [" << section << "] " << key << "：缺少该项设置，按 0 出图"
                    << std::endl;
}

// The reads of one load. A setting that is missing or not a number as a whole counts 0 and is
// counted; it is reported with the text found unless the file as a whole was not read, whose
// own message already says that every setting is 0. A setting whose key stands in no section
// (below a line that looks like a header) was reported as standing there, and is not reported
// again as missing.
class SettingReads {
public:
    SettingReads(const CSimpleIniA& ini, bool reportsUnread, const ConfigurationLines& lines)
        : ini_(ini), reportsUnread_(reportsUnread), lines_(lines) {}

    int Integer(const char* section, const char* key) {
        const std::optional<int> value = ReadIntegerSetting(ini_, section, key);
        if (!value) Unread(section, key, "不是整数");
        return value.value_or(0);
    }

    double Number(const char* section, const char* key) {
        const std::optional<double> value = ReadNumberSetting(ini_, section, key);
        if (!value) Unread(section, key, "不是数值");
        return value.value_or(0.0);
    }

    std::string Text(const char* section, const char* key, const std::string& fallback) const {
        return ReadTextSetting(ini_, section, key, fallback);
    }

    // A text given but not usable counts as not read and is reported, its text shown so that
    // what cannot be seen can be mended; `fallback` stands in for it.
    std::string CheckedText(const char* section, const char* key, const std::string& fallback,
                            const char* (*problemOf)(const std::string&)) {
        const std::string text = Text(section, key, fallback);
        const char* problem = ini_.GetValue(section, key, nullptr) != nullptr ? problemOf(text) : nullptr;
        if (problem == nullptr) return text;
        ++unread_;
        if (reportsUnread_) {
            platform::Out() << kConfigurationFileName << " [" << section << "] " << key << "="
                            << VisibleText(text) << "：" << problem << "，按" << fallback << "出图" << std::endl;
        }
        return fallback;
    }

    void Report(const char* section, const char* key, const std::string& problem) const {
        ReportSetting(ini_, section, key, problem);
    }

    int UnreadCount() const { return unread_; }

private:
    void Unread(const char* section, const char* key, const char* notANumber) {
        ++unread_;
        if (!reportsUnread_) return;
        if (ini_.GetValue(section, key, nullptr) == nullptr) {
            if (!StandsInNoSection(lines_, key)) ReportMissingSetting(section, key);
        } else {
            Report(section, key, std::string(notANumber) + "，按 0 出图");
        }
    }

    const CSimpleIniA& ini_;
    const bool reportsUnread_;
    const ConfigurationLines& lines_;
    int unread_ = 0;
};

std::string LineWeightList() {
    std::string list = std::to_string(kDefaultLineWeight);
    for (const int weight : kLineWeights) list += "、" + std::to_string(weight);
    return list;
}

int ReadColourSetting(SettingReads& reads, const char* section, const char* key) {
    const int colour = reads.Integer(section, key);
    if (colour >= 0 && colour <= kLargestColour) return colour;
    reads.Report(section, key, "颜色号须为 0 到 255，该图层按颜色 7 出图");
    return kFallbackColour;
}

bool IsDxfLineWeight(int weight) {
    return weight == kDefaultLineWeight ||
           std::find(std::begin(kLineWeights), std::end(kLineWeights), weight) != std::end(kLineWeights);
}

int ReadLineWeightSetting(SettingReads& reads, const char* section, const char* key) {
    const int weight = reads.Integer(section, key);
    if (IsDxfLineWeight(weight)) return weight;
    reads.Report(section, key,
                 "线宽须为 " + LineWeightList() + " 之一，该图层按默认线宽 -3 出图");
    return kDefaultLineWeight;
}

int ReadDrawingScaleSetting(SettingReads& reads, const char* section, const char* key) {
    const int scale = reads.Integer(section, key);
    if (UnsignedToDouble(scale) <= kLargestDrawingScale) return scale;
    // A negative scale is drawn as the unsigned number it becomes: say which.
    const std::string asUnsigned =
        scale < 0 ? "（按无符号数为 " + std::to_string(static_cast<std::uint32_t>(scale)) + "）" : "";
    reads.Report(section, key, "出图比例" + asUnsigned + "超过 100000，按 0 出图");
    return 0;
}

// A length, height or factor on paper.
double ReadLengthSetting(SettingReads& reads, const char* section, const char* key) {
    const double value = reads.Number(section, key);
    if (std::fabs(value) <= kLargestLength) return value;
    reads.Report(section, key, "数值超过 1000000，按 0 出图");
    return 0.0;
}

LayerValues ReadLayerValues(SettingReads& reads, const char* section,
                            int (*read)(SettingReads&, const char*, const char*)) {
    LayerValues values;
    values.centreLine = read(reads, section, "中心线");
    values.construction = read(reads, section, "构造");
    values.dashed = read(reads, section, "虚线");
    values.dimension = read(reads, section, "标注");
    values.tendon = read(reads, section, "钢束");
    values.text = read(reads, section, "文字");
    return values;
}

bool HoldsKnownSection(const CSimpleIniA& ini) {
    return std::any_of(std::begin(kKnownSections), std::end(kKnownSections),
                       [&](const char* section) { return ini.GetSection(section) != nullptr; });
}

// The names and values the reader took from the file, one per line (comments are not kept).
std::string LoadedText(const CSimpleIniA& ini) {
    std::string text;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        text.append(section.pItem).append("\n");
        const CSimpleIniA::TKeyVal* keys = ini.GetSection(section.pItem);
        if (keys == nullptr) continue;
        for (const auto& [key, value] : *keys) {
            text.append(key.pItem).append("=").append(value).append("\n");
        }
    }
    return text;
}

// The status of a loaded file that holds none of the known sections.
int UnknownContentStatus(const CSimpleIniA& ini) {
    if (!platform::IsNonAsciiUtf8(LoadedText(ini))) return kNoKnownSection;
    // The reader skips a UTF-8 byte-order mark and then counts the file as Unicode.
    return ini.IsUnicode() ? kSavedAsUtf8WithBom : kSavedAsUtf8;
}

DL_Attributes LayerRecord(const char* name, int colour, double lineTypeScale) {
    constexpr int kByLayerWidth = -1;
    return DL_Attributes(name, colour, kByLayerWidth, "BYLAYER", lineTypeScale);
}

LayerRecords BuildLayerRecords(const DrawingSettings& s) {
    // Built in this order: 文字, 钢束, 标注, 构造, 中心线, 虚线.
    return LayerRecords{
        LayerRecord("文字", s.colours.text, 1.0),
        LayerRecord("钢束", s.colours.tendon, 1.0),
        LayerRecord("标注", s.colours.dimension, 1.0),
        LayerRecord("构造", s.colours.construction, 1.0),
        LayerRecord("中心线", s.colours.centreLine, UnsignedToDouble(s.centreLineTypeScale)),
        LayerRecord("虚线", s.colours.dashed, UnsignedToDouble(s.dashedLineTypeScale)),
    };
}

DL_StyleData TextStyle(const char* name, double height, double widthFactor,
                       const std::string& font) {
    constexpr int kFlags = 0;
    constexpr double kUnfixedHeight = 0.0;
    constexpr double kObliqueAngle = 0.0;
    constexpr int kGenerationFlags = 0;
    return DL_StyleData(name, kFlags, kUnfixedHeight, widthFactor, kObliqueAngle,
                        kGenerationFlags, height, font, "");
}

TextStyles BuildTextStyles(const DrawingSettings& s) {
    const double w = s.widthFactor;
    return TextStyles{
        TextStyle("Standard", s.annotationHeight, w, s.fontName),
        TextStyle("宋体", s.annotationHeight, w, "宋体"),
        TextStyle("仿宋", s.annotationHeight, w, "仿宋"),
        TextStyle("黑体", s.annotationHeight, w, "黑体"),
        TextStyle("表格", s.tableHeight, w, s.fontName),
        TextStyle("标题", s.titleHeight, w, s.fontName),
        TextStyle("副标题", s.subtitleHeight, w, s.fontName),
        TextStyle("标注", s.annotationHeight, w, s.fontName),
    };
}

DimStyleSettings DimStyle(const DrawingSettings& s, const char* name, const DL_StyleData& text,
                          int scale, double fixedExtension) {
    return DimStyleSettings(s.arrowSize, s.extensionBeyond, s.originOffset, s.textGap,
                            s.annotationHeight, name, text, s.linearFactor, scale,
                            fixedExtension);
}

DimStyles BuildDimStyles(const DrawingSettings& s, const DL_StyleData& annotation) {
    const double fixed = s.fixedExtensionLength;
    return DimStyles{
        DimStyle(s, "Dim25", annotation, s.beamSlabScale, fixed),
        DimStyle(s, "Dim25u", annotation, s.beamSlabScale, kNoFixedExtension),
        DimStyle(s, "Dim50", annotation, s.sectionScale, fixed),
        DimStyle(s, "Dim50u", annotation, s.sectionScale, kNoFixedExtension),
        DimStyle(s, "Dim100", annotation, s.elevationPlanScale, fixed),
        DimStyle(s, "Dim100u", annotation, s.elevationPlanScale, kNoFixedExtension),
    };
}

// What a file that loaded but holds none of the known sections lacks, and how to mend it.
std::string WithoutKnownSectionMessage(int loadStatus) {
    const std::string name = kConfigurationFileName;
    const std::string unread = "，各项设置均未读到（按 0 出图）：";
    const std::string intoGbk = " > gbk.ini && mv gbk.ini " + name;
    switch (loadStatus) {
        case kSavedAsUtf8:
            return name + " 是 UTF-8 编码" + unread + "须存为 GBK 编码，例如 iconv -f UTF-8 -t GBK " +
                   name + intoGbk;
        case kSavedAsUtf8WithBom:
            // iconv refuses the mark itself (GBK has no such character): cut it off first.
            return name + " 是带字节顺序标记（BOM）的 UTF-8 编码" + unread +
                   "须存为 GBK 编码，例如 sed '1s/^\\xEF\\xBB\\xBF//' " + name +
                   " | iconv -f UTF-8 -t GBK" + intoGbk;
        default:
            return name + " 中没有一个可识别的设置节（如 [" + kScaleSection + "]、[" + kTextSection +
                   "]）" + unread + "请检查节名，并以 GBK 编码保存";
    }
}

// A comment after a font name: ";" or "#" after a blank, or at the start of the value. Inside a
// name ("C#Font") they are part of it.
bool HoldsComment(const std::string& name) {
    for (size_t at = name.find_first_of(";#"); at != std::string::npos; at = name.find_first_of(";#", at + 1)) {
        if (at == 0 || name[at - 1] == ' ' || name[at - 1] == '\t') return true;
    }
    return false;
}

// Why a font name as given names no font, or nothing for one that may: the reader takes a
// comment after a value as part of it.
const char* FontNameProblem(const std::string& name) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (name.empty()) return "字体名为空";
    if (std::any_of(name.begin(), name.end(), isControl)) return "字体名含控制字符";
    if (HoldsComment(name)) return "字体名后有注释（注释须单独成行）";
    // Control characters aside, what a message would show otherwise is a full-width space.
    if (VisibleText(name) != name) return "字体名含全角空格";
    return nullptr;
}

DrawingSettings ReadSettings(SettingReads& reads) {
    DrawingSettings s;
    s.beamSlabScale = ReadDrawingScaleSetting(reads, kScaleSection, "一般构造(梁板图)");
    s.elevationPlanScale = ReadDrawingScaleSetting(reads, kScaleSection, "一般构造(立/平面)");
    s.sectionScale = ReadDrawingScaleSetting(reads, kScaleSection, "一般构造(断面)");
    s.centreLineTypeScale = reads.Integer(kLineTypeScaleSection, "中心线");
    s.dashedLineTypeScale = reads.Integer(kLineTypeScaleSection, "虚线");
    s.linearFactor = ReadLengthSetting(reads, kDimensionSection, "标注单位系数");
    s.arrowSize = ReadLengthSetting(reads, kDimensionSection, "箭头大小S(mm)");
    s.extensionBeyond = ReadLengthSetting(reads, kDimensionSection, "超出尺寸界线(mm)");
    s.originOffset = ReadLengthSetting(reads, kDimensionSection, "起点偏移量(mm)");
    s.textGap = ReadLengthSetting(reads, kDimensionSection, "文字位置从尺寸线偏移(mm)");
    s.fixedExtensionLength = ReadLengthSetting(reads, kDimensionSection, "尺寸界线固定长度(mm)");
    s.titleHeight = ReadLengthSetting(reads, kTextSection, "主标题字高HA(mm)");
    s.subtitleHeight = ReadLengthSetting(reads, kTextSection, "副标题字高HB(mm)");
    s.annotationHeight = ReadLengthSetting(reads, kTextSection, "标注字高HD(mm)");
    s.tableHeight = ReadLengthSetting(reads, kTextSection, "表正文字高HC(mm)");
    s.widthFactor = ReadLengthSetting(reads, kTextSection, "文字宽高比");
    s.colours = ReadLayerValues(reads, kColourSection, ReadColourSetting);
    s.lineWeights = ReadLayerValues(reads, kLineWeightSection, ReadLineWeightSetting);
    s.fontName = reads.CheckedText(kFontSection, "字体名字", kDefaultFontName, FontNameProblem);
    return s;
}

std::optional<StartupGlobals>& Installed() {
    static std::optional<StartupGlobals> installed;
    return installed;
}

}  // namespace

double UnsignedToDouble(int value) { return static_cast<double>(static_cast<std::uint32_t>(value)); }

DimStyleSettings::DimStyleSettings(double arrowSize, double extensionBeyond, double originOffset,
                                   double textGap, double textHeight, std::string name,
                                   DL_StyleData textStyle, double linearFactor, int drawingScale,
                                   double fixedExtensionLength)
    : arrowSize(arrowSize),
      extensionBeyond(extensionBeyond),
      originOffset(originOffset),
      textGap(textGap),
      textHeight(textHeight),
      name(std::move(name)),
      textStyle(std::move(textStyle)),
      linearFactor(linearFactor),
      drawingScale(drawingScale),
      fixedExtensionLength(fixedExtensionLength) {}

// The reader answers a value it cannot take with the default it was given: asked with two
// defaults, it gives one answer only for a value it took.
std::optional<int> ReadIntegerSetting(const CSimpleIniA& ini, const char* section, const char* key) {
    const long value = ini.GetLongValue(section, key, 0);
    if (ini.GetLongValue(section, key, 1) != value) return std::nullopt;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::optional<double> ReadNumberSetting(const CSimpleIniA& ini, const char* section, const char* key) {
    const char* text = ini.GetValue(section, key, nullptr);
    if (text == nullptr) return std::nullopt;
    return WholeDecimalNumber(text);
}

std::string ReadTextSetting(const CSimpleIniA& ini, const char* section, const char* key,
                            const std::string& fallback) {
    const char* text = ini.GetValue(section, key, nullptr);
    return text != nullptr ? std::string(text) : fallback;
}

StartupGlobals::StartupGlobals(int loadStatus, DrawingSettings settings, int unreadSettings,
                               int unreadLines)
    : loadStatus(loadStatus),
      settings(std::move(settings)),
      unreadSettings(unreadSettings),
      unreadLines(unreadLines),
      bars(),
      layers(BuildLayerRecords(this->settings)),
      styles(BuildTextStyles(this->settings)),
      dashes{{15.0, -3.0}, {20.0, -3.0, 0.0, -3.0}},
      dimStyles(BuildDimStyles(this->settings, styles.annotation)) {}

StartupGlobals BuildGlobals(const CSimpleIniA& ini, int loadStatus, const ConfigurationLines& lines) {
    if (loadStatus == SI_OK && !HoldsKnownSection(ini)) loadStatus = UnknownContentStatus(ini);
    const bool reportsUnread = loadStatus == SI_OK;
    const int unreadLines = reportsUnread ? ReportUnreadLines(kConfigurationFileName, lines) : 0;
    SettingReads reads(ini, reportsUnread, lines);
    DrawingSettings settings = ReadSettings(reads);
    return StartupGlobals(loadStatus, std::move(settings), reads.UnreadCount(), unreadLines);
}

namespace {

// The globals of a file that was not loaded, with the reason for one that is there.
StartupGlobals NotLoaded(int loadStatus, std::string reason) {
    StartupGlobals globals = BuildGlobals(CSimpleIniA(), loadStatus);
    globals.notLoadedReason = std::move(reason);
    return globals;
}

}  // namespace

StartupGlobals BuildGlobalsFromFile(const std::string& gbkFileName) {
    // A folder, FIFO or device is no configuration: not loaded, as a file that cannot be opened.
    // Nothing of a file changed while it was read is taken.
    std::string text;
    platform::FileReading reading;
    try {
        reading = platform::ReadRegularFile(platform::PathFromGbk(gbkFileName), [&](std::string_view piece) {
            text.append(piece);
            return true;
        });
    } catch (const std::bad_alloc&) {
        return NotLoaded(SI_NOMEM, platform::SystemErrorText(ENOMEM));
    }
    switch (reading.outcome) {
        case platform::ReadingOutcome::kRead:
            return BuildGlobalsFromText(text);
        case platform::ReadingOutcome::kChanged:
            return BuildGlobals(CSimpleIniA(), kChangedWhileRead);
        case platform::ReadingOutcome::kNotOpened:
            // No file of that name (or a link to none): the message says enough.
            if (reading.error == ENOENT) return BuildGlobals(CSimpleIniA(), SI_FILE);
            break;
        case platform::ReadingOutcome::kFailed:
            break;
    }
    return NotLoaded(SI_FILE, platform::ReadingFailureText(reading.error));
}

StartupGlobals BuildGlobalsFromText(const std::string& iniText) {
    CSimpleIniA ini;
    ConfigurationLines lines;
    SI_Error status;
    try {
        lines = ScanConfigurationLines(iniText);
        status = ini.LoadData(lines.readerText);
    } catch (const std::bad_alloc&) {
        return BuildGlobals(CSimpleIniA(), SI_NOMEM);
    }
    return BuildGlobals(ini, status, lines);
}

const StartupGlobals& Globals() {
    std::optional<StartupGlobals>& installed = Installed();
    if (!installed) installed.emplace(BuildGlobalsFromFile(kConfigurationFileName));
    return *installed;
}

void ReportUnreadConfiguration(const StartupGlobals& globals) {
    if (globals.loadStatus == SI_OK) return;
    if (globals.loadStatus == kChangedWhileRead) {
        platform::Out() << kConfigurationFileName << " 在读取期间被改动，各项设置均未读到（按 0 出图）："
                        << "请在文件保存完毕后重新运行" << std::endl;
        return;
    }
    if (globals.loadStatus < 0) {
        platform::Out() << "数据文件读取失败...";
        if (!globals.notLoadedReason.empty()) {
            platform::Out() << "（" << kConfigurationFileName << "：" << globals.notLoadedReason << "）";
        }
        platform::Out() << std::endl;
        return;
    }
    platform::Out() << WithoutKnownSectionMessage(globals.loadStatus) << std::endl;
}

bool ConfigurationRead(const StartupGlobals& globals) {
    return globals.loadStatus == SI_OK && globals.unreadSettings == 0 && globals.unreadLines == 0;
}

void InstallGlobals(StartupGlobals globals) {
    std::optional<StartupGlobals>& installed = Installed();
    if (installed) {
        *installed = std::move(globals);
    } else {
        installed.emplace(std::move(globals));
    }
}

}  // namespace bridge
