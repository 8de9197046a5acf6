#include "drawing/configuration.h"
#include "drawing/configuration_ini.h"
#include "drawing/configuration_lines.h"
#include "support/fixture_configuration.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "support/library_host.h"
#include "support/stdout_capture.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <chrono>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace bridge {
namespace {

// The setting [s] k read from the INI text "k=<value>".
template <typename Read>
auto ReadValue(Read read, const std::string& value) {
    CSimpleIniA ini;
    EXPECT_EQ(ini.LoadData("[s]\nk=" + value + "\n"), SI_OK);
    return read(ini, "s", "k");
}

// Nothing: the reader did not take the text (the setting then counts 0 and is reported).
constexpr std::nullopt_t kUnread = std::nullopt;

TEST(ConfigurationReads, IntegerSettingsFollowTheReaderAndClampTo32Bits) {
    struct Case {
        const char* value;
        std::optional<int> expected;
    };
    const std::string digits63 = std::string(60, '0') + "123";
    const std::string digits64 = std::string(61, '0') + "123";
    const Case cases[] = {
        {"25", 25},          {"0x10", 16},          {"0X10", 16},
        {"0x", kUnread},     {"12.5", kUnread},     {"+5", 5},
        {"-7", -7},          {"1 2", kUnread},      {"5 ; note", kUnread},
        {"", kUnread},       {"abc", kUnread},      {"3000000000", INT_MAX},
        {"-3000000000", INT_MIN}, {"4294967295", INT_MAX},
        {digits63.c_str(), 123}, {digits64.c_str(), kUnread},
        {"0", 0},            {"0x0", 0},            {"1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadValue(ReadIntegerSetting, c.value), c.expected) << '"' << c.value << '"';
    }
    CSimpleIniA noKey;
    EXPECT_EQ(ReadIntegerSetting(noKey, "s", "k"), kUnread);
}

TEST(ConfigurationReads, NumberSettingsAreFiniteDecimalsOnly) {
    struct Case {
        const char* value;
        std::optional<double> expected;
    };
    const std::string long63 = "0." + std::string(60, '0') + "1";  // 63 characters
    const std::string long64 = "0." + std::string(61, '0') + "1";
    const Case cases[] = {
        {"2.5", 2.5},       {"1e3", 1000.0},      {"-0.75", -0.75},   {"+2", 2.0},
        {"7", 7.0},         {"0", 0.0},           {"1", 1.0},         {"3.5mm", kUnread},
        {"5 ; note", kUnread}, {"nan", kUnread},  {"inf", kUnread},   {"-inf", kUnread},
        {"NAN", kUnread},   {"0x1p3", kUnread},   {"0x10", kUnread},  {"1e999", kUnread},
        {"-1e999", kUnread}, {"", kUnread},       {".", kUnread},     {"1e", kUnread},
        {long63.c_str(), 1e-61}, {long64.c_str(), kUnread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + '"');
        const std::optional<double> read = ReadValue(ReadNumberSetting, c.value);
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.expected);
        }
    }
    CSimpleIniA noKey;
    EXPECT_EQ(ReadNumberSetting(noKey, "s", "k"), kUnread);
}

TEST(ConfigurationReads, LastDuplicateWinsAndLatinLettersIgnoreCase) {
    const StartupGlobals g = BuildGlobalsFromText(
        "[标注设置]\n箭头大小s(MM)=2.5\n[出图比例设置]\n一般构造(断面)=20\n一般构造(断面)=40\n");
    EXPECT_DOUBLE_EQ(g.settings.arrowSize, 2.5);
    EXPECT_DOUBLE_EQ(g.dimStyles.Dim100u.arrowSize, 2.5);
    EXPECT_EQ(g.settings.sectionScale, 40);
}

void ExpectLayer(const DL_Attributes& layer, const char* name, int colour, double lineTypeScale) {
    SCOPED_TRACE(name);
    EXPECT_EQ(layer.getLayer(), name);
    EXPECT_EQ(layer.getColor(), colour);
    EXPECT_EQ(layer.getColor24(), -1);
    EXPECT_EQ(layer.getWidth(), -1);
    EXPECT_EQ(layer.getLinetype(), "BYLAYER");
    EXPECT_DOUBLE_EQ(layer.getLinetypeScale(), lineTypeScale);
    EXPECT_EQ(layer.getHandle(), -1);
    EXPECT_FALSE(layer.isInPaperSpace());
}

void ExpectStyle(const DL_StyleData& style, const char* name, double height, const char* font) {
    SCOPED_TRACE(name);
    EXPECT_EQ(style.name, name);
    EXPECT_EQ(style.flags, 0);
    EXPECT_EQ(style.fixedTextHeight, 0.0);
    EXPECT_DOUBLE_EQ(style.widthFactor, 0.7);
    EXPECT_EQ(style.obliqueAngle, 0.0);
    EXPECT_EQ(style.textGenerationFlags, 0);
    EXPECT_DOUBLE_EQ(style.lastHeightUsed, height);
    EXPECT_EQ(style.primaryFontFile, font);
    EXPECT_EQ(style.bigFontFile, "");
    EXPECT_FALSE(style.bold);
    EXPECT_FALSE(style.italic);
}

void ExpectDimStyle(const DimStyleSettings& d, const char* name, int scale, double fixed) {
    SCOPED_TRACE(name);
    EXPECT_DOUBLE_EQ(d.arrowSize, 2.25);
    EXPECT_DOUBLE_EQ(d.extensionBeyond, 1.25);
    EXPECT_DOUBLE_EQ(d.originOffset, 0.75);
    EXPECT_DOUBLE_EQ(d.textGap, 0.625);
    EXPECT_DOUBLE_EQ(d.textHeight, 2.75);
    EXPECT_EQ(d.name, name);
    EXPECT_EQ(d.textStyle.name, "标注");
    EXPECT_EQ(d.textStyle.primaryFontFile, "楷体");
    EXPECT_DOUBLE_EQ(d.textStyle.lastHeightUsed, 2.75);
    EXPECT_DOUBLE_EQ(d.linearFactor, 1.5);
    EXPECT_EQ(d.drawingScale, scale);
    EXPECT_DOUBLE_EQ(d.fixedExtensionLength, fixed);
}

// Every key of the fixture has its own value, so any swapped key shows in one of these.
TEST(StartupGlobals, EveryKeyLandsInItsRecords) {
    test::StdoutCapture out;
    const StartupGlobals g = BuildGlobalsFromText(test::FixtureConfigurationText());
    EXPECT_EQ(g.loadStatus, 0);
    EXPECT_EQ(out.Text(), "");
    EXPECT_EQ(g.unreadSettings, 0);
    EXPECT_TRUE(ConfigurationRead(g));

    ExpectLayer(g.layers.text, "文字", 6, 1.0);
    ExpectLayer(g.layers.tendon, "钢束", 5, 1.0);
    ExpectLayer(g.layers.dimension, "标注", 4, 1.0);
    ExpectLayer(g.layers.construction, "构造", 2, 1.0);
    ExpectLayer(g.layers.centreLine, "中心线", 1, 19.0);
    ExpectLayer(g.layers.dashed, "虚线", 3, 23.0);

    const LayerValues& w = g.settings.lineWeights;
    EXPECT_EQ(w.centreLine, 13);
    EXPECT_EQ(w.construction, 18);
    EXPECT_EQ(w.dashed, 25);
    EXPECT_EQ(w.dimension, 30);
    EXPECT_EQ(w.tendon, 35);
    EXPECT_EQ(w.text, 50);

    ExpectStyle(g.styles.standard, "Standard", 2.75, "楷体");
    ExpectStyle(g.styles.song, "宋体", 2.75, "宋体");
    ExpectStyle(g.styles.fangSong, "仿宋", 2.75, "仿宋");
    ExpectStyle(g.styles.hei, "黑体", 2.75, "黑体");
    ExpectStyle(g.styles.table, "表格", 3.25, "楷体");
    ExpectStyle(g.styles.title, "标题", 5.5, "楷体");
    ExpectStyle(g.styles.subtitle, "副标题", 4.5, "楷体");
    ExpectStyle(g.styles.annotation, "标注", 2.75, "楷体");

    ExpectDimStyle(g.dimStyles.Dim25, "Dim25", 11, 3.5);
    ExpectDimStyle(g.dimStyles.Dim25u, "Dim25u", 11, -1.0);
    ExpectDimStyle(g.dimStyles.Dim50, "Dim50", 13, 3.5);
    ExpectDimStyle(g.dimStyles.Dim50u, "Dim50u", 13, -1.0);
    ExpectDimStyle(g.dimStyles.Dim100, "Dim100", 17, 3.5);
    ExpectDimStyle(g.dimStyles.Dim100u, "Dim100u", 17, -1.0);

    EXPECT_EQ(g.dashes.iso02, (std::vector<double>{15, -3}));
    EXPECT_EQ(g.dashes.iso04, (std::vector<double>{20, -3, 0, -3}));
    EXPECT_EQ(g.bars.HRB400_25.Diameter(), 25);
}

TEST(StartupGlobals, NegativeLineTypeScaleIsTakenUnsigned) {
    const StartupGlobals g = BuildGlobalsFromText("[线型比例设置]\n中心线=-1\n虚线=0x10\n");
    EXPECT_EQ(g.layers.centreLine.getLinetypeScale(), 4294967295.0);
    EXPECT_EQ(g.layers.dashed.getLinetypeScale(), 16.0);
    EXPECT_EQ(UnsignedToDouble(-2), 4294967294.0);
    EXPECT_EQ(UnsignedToDouble(100), 100.0);
}

void ExpectAllZero(const StartupGlobals& g) {
    EXPECT_EQ(g.settings.beamSlabScale, 0);
    EXPECT_EQ(g.settings.sectionScale, 0);
    EXPECT_EQ(g.settings.widthFactor, 0.0);
    EXPECT_EQ(g.layers.tendon.getColor(), 0);
    EXPECT_EQ(g.layers.centreLine.getLinetypeScale(), 0.0);
    EXPECT_EQ(g.settings.lineWeights.text, 0);
    EXPECT_EQ(g.styles.title.lastHeightUsed, 0.0);
    EXPECT_EQ(g.dimStyles.Dim50.drawingScale, 0);
    EXPECT_EQ(g.dimStyles.Dim50.fixedExtensionLength, 0.0);
    EXPECT_EQ(g.dimStyles.Dim50u.fixedExtensionLength, -1.0);
    // No font name: the five styles that take it use 宋体; start-up does not fail.
    EXPECT_EQ(g.styles.standard.primaryFontFile, "宋体");
    EXPECT_EQ(g.styles.annotation.primaryFontFile, "宋体");
    EXPECT_EQ(g.dimStyles.Dim25.textStyle.primaryFontFile, "宋体");
}

TEST(StartupGlobals, MissingOrEmptyConfigurationGivesZeros) {
    test::RunInTempDir([](const std::filesystem::path&) {
        // Not read: the message of every drawing opened says so, and no setting is listed.
        test::StdoutCapture out;
        const StartupGlobals missing = BuildGlobalsFromFile(kConfigurationFileName);
        EXPECT_EQ(missing.loadStatus, SI_FILE);
        ExpectAllZero(missing);
        EXPECT_FALSE(ConfigurationRead(missing));

        // An empty file loads, but holds none of the sections: not read either.
        std::ofstream(platform::PathFromGbk(kConfigurationFileName));
        const StartupGlobals empty = BuildGlobalsFromFile(kConfigurationFileName);
        EXPECT_EQ(empty.loadStatus, kNoKnownSection);
        ExpectAllZero(empty);
        EXPECT_FALSE(ConfigurationRead(empty));
        EXPECT_EQ(out.Text(), "");
    });
}

TEST(StartupGlobals, ReadsTheGbkNamedFileOfTheCurrentDirectory) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        // On disk the name is UTF-8; the system names it in GBK.
        std::ofstream(dir / u8"出图配置文件.ini", std::ios::binary)
            << test::FixtureConfigurationText();
        const StartupGlobals g = BuildGlobalsFromFile(kConfigurationFileName);
        EXPECT_EQ(g.loadStatus, SI_OK);
        EXPECT_EQ(g.dimStyles.Dim100.drawingScale, 17);
        EXPECT_EQ(g.styles.title.primaryFontFile, "楷体");
    });
}

TEST(StartupGlobals, InstallingReplacesWhatReferencesSee) {
    test::InstallFixtureConfiguration();
    const DimStyleSettings& dim50 = Globals().dimStyles.Dim50;
    EXPECT_EQ(Globals().loadStatus, 0);
    EXPECT_EQ(dim50.drawingScale, 13);

    test::InstallMissingConfiguration();
    EXPECT_EQ(Globals().loadStatus, SI_FILE);
    EXPECT_EQ(dim50.drawingScale, 0);
    EXPECT_EQ(&dim50, &Globals().dimStyles.Dim50);

    test::InstallFixtureConfiguration();
    EXPECT_EQ(dim50.drawingScale, 13);
}

// Globals built from INI text, with what the build printed (GBK).
struct Built {
    StartupGlobals globals;
    std::string out;
};

Built BuildReporting(const std::string& iniText) {
    test::StdoutCapture out;
    StartupGlobals globals = BuildGlobalsFromText(iniText);
    return Built{std::move(globals), out.Text()};
}

// The fixture with the lines "<key>=…" of [<section>] given in `lines` in place of its own: a key
// given twice would be reported besides.
std::string FixtureWithSettings(const std::string& section, const std::vector<std::string>& lines) {
    std::string text = test::FixtureConfigurationText();
    for (const std::string& line : lines) {
        const size_t sectionStart = text.find("[" + section + "]\n");
        const size_t keyStart = text.find("\n" + line.substr(0, line.find('=') + 1), sectionStart) + 1;
        EXPECT_NE(keyStart, 0u) << section << " " << line;
        text.replace(keyStart, text.find('\n', keyStart) + 1 - keyStart, line + "\n");
    }
    return text;
}

// A colour outside 0..255 would be written as it stands on the entities (the layer record
// being corrected by the DXF library alone) or, negative, turn the layer off: 7 for the layer
// and for everything drawn with its record. 0, the colour of a missing setting, stays.
TEST(ConfigurationValues, LayerColoursOutsideTheColourTableBecome7) {
    const Built b = BuildReporting(FixtureWithSettings(
        "图层颜色设置", {"中心线=-1", "构造=256", "虚线=0x12C", "标注=0", "钢束=255", "文字=1"}));
    EXPECT_EQ(b.globals.loadStatus, 0);
    const LayerValues& c = b.globals.settings.colours;
    EXPECT_EQ(c.centreLine, 7);
    EXPECT_EQ(c.construction, 7);
    EXPECT_EQ(c.dashed, 7);
    EXPECT_EQ(c.dimension, 0);
    EXPECT_EQ(c.tendon, 255);
    EXPECT_EQ(c.text, 1);
    const LayerRecords& layers = b.globals.layers;
    EXPECT_EQ(layers.centreLine.getColor(), 7);
    EXPECT_EQ(layers.construction.getColor(), 7);
    EXPECT_EQ(layers.dashed.getColor(), 7);
    EXPECT_EQ(layers.dimension.getColor(), 0);
    EXPECT_EQ(layers.tendon.getColor(), 255);
    EXPECT_EQ(layers.text.getColor(), 1);
    EXPECT_EQ(b.out,
              "出图配置文件.ini [图层颜色设置] 中心线=-1：颜色号须为 0 到 255，该图层按颜色 7 出图\n"
              "出图配置文件.ini [图层颜色设置] 构造=256：颜色号须为 0 到 255，该图层按颜色 7 出图\n"
              "出图配置文件.ini [图层颜色设置] 虚线=0x12C：颜色号须为 0 到 255，该图层按颜色 7 出图\n");
}

TEST(ConfigurationValues, LineWeightsThatDxfDoesNotHaveBecomeTheDefault) {
    const Built b = BuildReporting(
        FixtureWithSettings("图层线宽设置", {"中心线=17", "构造=-1", "虚线=-3", "标注=211", "钢束=212"}));
    const LayerValues& w = b.globals.settings.lineWeights;
    EXPECT_EQ(w.centreLine, -3);
    EXPECT_EQ(w.construction, -3);
    EXPECT_EQ(w.dashed, -3);
    EXPECT_EQ(w.dimension, 211);
    EXPECT_EQ(w.tendon, -3);
    EXPECT_EQ(w.text, 50);  // the fixture's own
    const std::string list =
        "-3、0、5、9、13、15、18、20、25、30、35、40、50、53、60、70、80、90、100、106、120、140、"
        "158、200、211";
    EXPECT_EQ(b.out,
              "出图配置文件.ini [图层线宽设置] 中心线=17：线宽须为 " + list + " 之一，该图层按默认线宽 -3 出图\n"
              "出图配置文件.ini [图层线宽设置] 构造=-1：线宽须为 " + list + " 之一，该图层按默认线宽 -3 出图\n"
              "出图配置文件.ini [图层线宽设置] 钢束=212：线宽须为 " + list + " 之一，该图层按默认线宽 -3 出图\n");

    // Every weight DXF has is taken as it is.
    for (const int weight : {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100,
                             106, 120, 140, 158, 200, 211}) {
        const Built valid = BuildReporting(FixtureWithSettings("图层线宽设置", {"文字=" + std::to_string(weight)}));
        EXPECT_EQ(valid.globals.settings.lineWeights.text, weight);
        EXPECT_EQ(valid.out, "") << weight;
    }
}

// 1e200 as a text height dropped most entities of every sheet as "not finite"; a scale of −1
// drew at 1:4294967295. Such values are reported and read as 0, as an unreadable value is.
TEST(ConfigurationValues, ValuesTooLargeForAnyDrawingReadAsZero) {
    using Read = std::function<double(const StartupGlobals&)>;
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        double expected;
        Read read;
        const char* report;  // after "<section> <key>=<value>："; empty: none
    };
    const char* tooLarge = "数值超过 1000000，按 0 出图";
    const Read titleHeight = [](const StartupGlobals& g) { return g.styles.title.lastHeightUsed; };
    const Read annotationHeight = [](const StartupGlobals& g) { return g.dimStyles.Dim25.textHeight; };
    const Read linearFactor = [](const StartupGlobals& g) { return g.dimStyles.Dim100.linearFactor; };
    const Read arrowSize = [](const StartupGlobals& g) { return g.dimStyles.Dim50u.arrowSize; };
    const Read fixedLength = [](const StartupGlobals& g) { return g.dimStyles.Dim50.fixedExtensionLength; };
    const Read widthFactor = [](const StartupGlobals& g) { return g.styles.song.widthFactor; };
    const Read sectionScale = [](const StartupGlobals& g) { return UnsignedToDouble(g.dimStyles.Dim50.drawingScale); };
    const Read beamScale = [](const StartupGlobals& g) { return UnsignedToDouble(g.dimStyles.Dim25u.drawingScale); };
    const Read planScale = [](const StartupGlobals& g) { return UnsignedToDouble(g.dimStyles.Dim100.drawingScale); };
    const Case cases[] = {
        {"文字设置", "主标题字高HA(mm)", "1e200", 0.0, titleHeight, tooLarge},
        {"文字设置", "主标题字高HA(mm)", "1000000", 1e6, titleHeight, ""},
        {"文字设置", "标注字高HD(mm)", "-1000000.5", 0.0, annotationHeight, tooLarge},
        {"文字设置", "标注字高HD(mm)", "-1000000", -1e6, annotationHeight, ""},
        {"文字设置", "文字宽高比", "2e6", 0.0, widthFactor, tooLarge},
        {"标注设置", "标注单位系数", "1e7", 0.0, linearFactor, tooLarge},
        {"标注设置", "箭头大小S(mm)", "1e308", 0.0, arrowSize, tooLarge},
        {"标注设置", "尺寸界线固定长度(mm)", "1000001", 0.0, fixedLength, tooLarge},
        {"出图比例设置", "一般构造(断面)", "-1", 0.0, sectionScale,
         "出图比例（按无符号数为 4294967295）超过 100000，按 0 出图"},
        {"出图比例设置", "一般构造(断面)", "0", 0.0, sectionScale, ""},
        {"出图比例设置", "一般构造(梁板图)", "100000", 1e5, beamScale, ""},
        {"出图比例设置", "一般构造(梁板图)", "100001", 0.0, beamScale, "出图比例超过 100000，按 0 出图"},
        {"出图比例设置", "一般构造(立/平面)", "0x7FFFFFFF", 0.0, planScale, "出图比例超过 100000，按 0 出图"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const Built b = BuildReporting(FixtureWithSettings(c.section, {std::string(c.key) + "=" + c.value}));
        EXPECT_EQ(c.read(b.globals), c.expected);
        const std::string report = std::string(c.report).empty()
            ? ""
            : std::string("出图配置文件.ini [") + c.section + "] " + c.key + "=" + c.value + "：" + c.report + "\n";
        EXPECT_EQ(b.out, report);
    }
}

// A comment or a unit after a value, an empty value or a deleted line left the setting at 0
// without a word: with the section scale at 0 every text of the arch sheet was 0 high and its
// titles read "1:0", and the run ended as if all were well. Such a setting still counts 0; it
// is reported once, as the file is read, and the configuration no longer counts as read. A
// written 0 is a value like any other.
TEST(ConfigurationValues, SettingsMissingOrNotANumberAreReportedAndCountZero) {
    using Read = std::function<double(const StartupGlobals&)>;
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        const char* line;  // in place of the fixture's line; empty: the line is taken out
        Read read;
        const char* report;  // empty: none
    };
    const Read sectionScale = [](const StartupGlobals& g) { return g.dimStyles.Dim50u.drawingScale; };
    const Read centreLineTypeScale = [](const StartupGlobals& g) { return g.layers.centreLine.getLinetypeScale(); };
    const Read dashedLineTypeScale = [](const StartupGlobals& g) { return g.layers.dashed.getLinetypeScale(); };
    const Read widthFactor = [](const StartupGlobals& g) { return g.styles.title.widthFactor; };
    const Read fixedLength = [](const StartupGlobals& g) { return g.dimStyles.Dim100.fixedExtensionLength; };
    const Read tendonColour = [](const StartupGlobals& g) { return g.layers.tendon.getColor(); };
    const Read textWeight = [](const StartupGlobals& g) { return g.settings.lineWeights.text; };
    const Case cases[] = {
        {"comment after a drawing scale", "出图比例设置", "一般构造(断面)", "一般构造(断面)=50 ; 断面图比例",
         sectionScale, "出图配置文件.ini [出图比例设置] 一般构造(断面)=50 ; 断面图比例：不是整数，按 0 出图\n"},
        {"unit after a length", "文字设置", "文字宽高比", "文字宽高比=0.7mm", widthFactor,
         "出图配置文件.ini [文字设置] 文字宽高比=0.7mm：不是数值，按 0 出图\n"},
        {"missing line-type scale", "线型比例设置", "中心线", "", centreLineTypeScale,
         "出图配置文件.ini [线型比例设置] 中心线：缺少该项设置，按 0 出图\n"},
        {"missing length", "标注设置", "尺寸界线固定长度(mm)", "", fixedLength,
         "出图配置文件.ini [标注设置] 尺寸界线固定长度(mm)：缺少该项设置，按 0 出图\n"},
        {"empty colour", "图层颜色设置", "钢束", "钢束=", tendonColour,
         "出图配置文件.ini [图层颜色设置] 钢束=：不是整数，按 0 出图\n"},
        {"decimal line weight", "图层线宽设置", "文字", "文字=0.5", textWeight,
         "出图配置文件.ini [图层线宽设置] 文字=0.5：不是整数，按 0 出图\n"},
        {"hexadecimal prefix alone", "线型比例设置", "虚线", "虚线=0x", dashedLineTypeScale,
         "出图配置文件.ini [线型比例设置] 虚线=0x：不是整数，按 0 出图\n"},
        {"written zero scale", "出图比例设置", "一般构造(断面)", "一般构造(断面)=0", sectionScale, ""},
        {"written zero line-type scale", "线型比例设置", "虚线", "虚线=0x0", dashedLineTypeScale, ""},
        {"written zero width factor", "文字设置", "文字宽高比", "文字宽高比=0", widthFactor, ""},
        {"written zero colour", "图层颜色设置", "钢束", "钢束=0", tendonColour, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Built b = BuildReporting(test::FixtureConfigurationWithLine(c.section, c.key, c.line));
        EXPECT_EQ(b.globals.loadStatus, 0);
        EXPECT_EQ(c.read(b.globals), 0.0);
        EXPECT_EQ(b.out, c.report);
        const bool reported = *c.report != '\0';
        EXPECT_EQ(b.globals.unreadSettings, reported ? 1 : 0);
        EXPECT_EQ(ConfigurationRead(b.globals), !reported);
        // Nothing more when a drawing is opened: the reading said it.
        test::StdoutCapture atOpen;
        ReportUnreadConfiguration(b.globals);
        EXPECT_EQ(atOpen.Text(), "");
    }
}

// Several settings that could not be read: one line each, in the order of the file's keys,
// a whole missing section included.
TEST(ConfigurationValues, EachSettingNotReadHasItsOwnLine) {
    std::string text = test::FixtureConfigurationWithLine("出图比例设置", "一般构造(梁板图)", "一般构造(梁板图)=1:25");
    text = text.substr(0, text.find("[图层线宽设置]")) + "[字体设置]\n字体名字=楷体\n";
    const Built b = BuildReporting(text);
    const std::string missing = "：缺少该项设置，按 0 出图\n";
    EXPECT_EQ(b.out, "出图配置文件.ini [出图比例设置] 一般构造(梁板图)=1:25：不是整数，按 0 出图\n"
                     "出图配置文件.ini [图层线宽设置] 中心线" + missing +
                     "出图配置文件.ini [图层线宽设置] 构造" + missing +
                     "出图配置文件.ini [图层线宽设置] 虚线" + missing +
                     "出图配置文件.ini [图层线宽设置] 标注" + missing +
                     "出图配置文件.ini [图层线宽设置] 钢束" + missing +
                     "出图配置文件.ini [图层线宽设置] 文字" + missing);
    EXPECT_EQ(b.globals.unreadSettings, 7);
    EXPECT_EQ(b.globals.settings.lineWeights.tendon, 0);
    EXPECT_EQ(b.globals.styles.title.primaryFontFile, "楷体");
}

// The font name has a default of its own: a file without it is read, silently.
TEST(ConfigurationValues, AMissingFontNameTakesItsDefaultSilently) {
    const Built b = BuildReporting(test::FixtureConfigurationWithLine("字体设置", "字体名字", ""));
    EXPECT_EQ(b.out, "");
    EXPECT_EQ(b.globals.styles.title.primaryFontFile, "宋体");
    EXPECT_EQ(b.globals.styles.standard.primaryFontFile, "宋体");
    EXPECT_EQ(b.globals.unreadSettings, 0);
    EXPECT_TRUE(ConfigurationRead(b.globals));
}

// `text` with `from` (the first time it occurs) replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string FixtureWith(const std::string& from, const std::string& to) {
    return Replaced(test::FixtureConfigurationText(), from, to);
}

void ExpectFixtureColours(const StartupGlobals& g) {
    const LayerValues& c = g.settings.colours;
    EXPECT_EQ((std::vector<int>{c.centreLine, c.construction, c.dashed, c.dimension, c.tendon, c.text}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

void ExpectFixtureLineWeights(const StartupGlobals& g) {
    const LayerValues& w = g.settings.lineWeights;
    EXPECT_EQ((std::vector<int>{w.centreLine, w.construction, w.dashed, w.dimension, w.tendon, w.text}),
              (std::vector<int>{13, 18, 25, 30, 35, 50}));
}

void ExpectFont(const StartupGlobals& g, const char* font) {
    EXPECT_EQ(g.settings.fontName, font);
    EXPECT_EQ(g.styles.title.primaryFontFile, font);
    EXPECT_EQ(g.dimStyles.Dim50.textStyle.primaryFontFile, font);
}

// The fixture's lines: 29 is [图层线宽设置], 30 to 35 its keys 中心线 … 文字, 36 [字体设置].
// The reports of the six line weights standing below line 29 when it cannot be read as a header.
std::string LineWeightsInNoSection() {
    std::string lines;
    const char* keys[] = {"中心线=13", "构造=18", "虚线=25", "标注=30", "钢束=35", "文字=50"};
    for (int i = 0; i < 6; ++i) {
        lines += "出图配置文件.ini 第" + std::to_string(30 + i) + "行 " + keys[i] + "：第29行的节名无法识别，该项未读到\n";
    }
    return lines;
}

void ExpectFixtureDimensions(const StartupGlobals& g) {
    const DimStyleSettings& d = g.dimStyles.Dim25;
    EXPECT_DOUBLE_EQ(d.linearFactor, 1.5);
    EXPECT_DOUBLE_EQ(d.arrowSize, 2.25);
    EXPECT_DOUBLE_EQ(d.extensionBeyond, 1.25);
    EXPECT_DOUBLE_EQ(d.originOffset, 0.75);
    EXPECT_DOUBLE_EQ(d.textGap, 0.625);
    EXPECT_DOUBLE_EQ(d.fixedExtensionLength, 3.5);
}

// Lines the reader drops without a word, keys it reads twice and font names that name no font
// went unseen: a section header typed with full-width brackets put its six line weights into
// [图层颜色设置] as colours, and the run ended as if all were well. Each such line is reported
// with what it holds made visible. Below a line meant as a header, up to the next header, the
// keys count in no section, so nothing above it changes, and each is reported as standing
// there, not as missing; any other unreadable line (a note whose ";" was lost) is skipped, and
// the keys below it count in their section. The last of two values still counts; a font name
// that names no font gives 宋体. The configuration then counts as not read.
TEST(ConfigurationLines, LinesTheReaderCannotTakeAreReportedAndChangeNoSettingAboveThem) {
    const auto weightsInNoSection = [](const StartupGlobals& g) {
        ExpectFixtureColours(g);
        EXPECT_EQ(g.settings.lineWeights.centreLine, 0);
        EXPECT_EQ(g.settings.lineWeights.text, 0);
        EXPECT_EQ(g.unreadSettings, 6);
        ExpectFont(g, "楷体");
    };
    const auto defaultFont = [](const StartupGlobals& g) { ExpectFont(g, "宋体"); };
    std::string crLf = test::FixtureConfigurationText();
    for (size_t at = crLf.find('\n'); at != std::string::npos; at = crLf.find('\n', at + 2)) crLf.insert(at, "\r");
    std::string lineWithNul = "中心线=1";
    lineWithNul += '\0';
    const struct {
        const char* what;
        std::string text;
        std::string report;
        int unreadLines;
        std::function<void(const StartupGlobals&)> check;
    } cases[] = {
        {"full-width brackets", FixtureWith("[图层线宽设置]", "［图层线宽设置］"),
         "出图配置文件.ini 第29行无法识别：［图层线宽设置］\n" + LineWeightsInNoSection(), 7, weightsInNoSection},
        {"full-width brackets, CR LF line ends", Replaced(crLf, "[图层线宽设置]", "［图层线宽设置］"),
         "出图配置文件.ini 第29行无法识别：［图层线宽设置］\n" + LineWeightsInNoSection(), 7, weightsInNoSection},
        {"no closing bracket", FixtureWith("[图层线宽设置]", "[图层线宽设置"),
         "出图配置文件.ini 第29行无法识别：[图层线宽设置\n" + LineWeightsInNoSection(), 7, weightsInNoSection},
        {"no opening bracket", FixtureWith("[图层线宽设置]", "图层线宽设置]"),
         "出图配置文件.ini 第29行无法识别：图层线宽设置]\n" + LineWeightsInNoSection(), 7, weightsInNoSection},
        {"full-width space before a header", FixtureWith("[图层线宽设置]", "　[图层线宽设置]"),
         "出图配置文件.ini 第29行无法识别：（全角空格）[图层线宽设置]\n" + LineWeightsInNoSection(), 7,
         weightsInNoSection},
        {"full-width space before a header without its closing bracket",
         FixtureWith("[图层线宽设置]", "　[图层线宽设置"),
         "出图配置文件.ini 第29行无法识别：（全角空格）[图层线宽设置\n" + LineWeightsInNoSection(), 7,
         weightsInNoSection},
        // A key of no setting below such a line is reported as well.
        {"unknown key below a header typed with full-width brackets",
         FixtureWith("[字体设置]", "［备注］\n说明=无\n[字体设置]"),
         "出图配置文件.ini 第36行无法识别：［备注］\n"
         "出图配置文件.ini 第37行 说明=无：第36行的节名无法识别，该项未读到\n",
         2, [](const StartupGlobals& g) {
             ExpectFixtureLineWeights(g);
             ExpectFont(g, "楷体");
             EXPECT_EQ(g.unreadSettings, 0);
         }},
        {"note whose semicolon was lost", FixtureWith("标注单位系数=1.5\n", "注：以下长度单位为毫米\n标注单位系数=1.5\n"),
         "出图配置文件.ini 第10行无法识别：注：以下长度单位为毫米\n", 1,
         [](const StartupGlobals& g) {
             ExpectFixtureDimensions(g);
             EXPECT_DOUBLE_EQ(g.dimStyles.Dim50u.textHeight, 2.75);
             EXPECT_EQ(g.unreadSettings, 0);
         }},
        {"key without equals sign", FixtureWith("构造=18", "构造 18"),
         "出图配置文件.ini 第31行无法识别：构造 18\n"
         "出图配置文件.ini [图层线宽设置] 构造：缺少该项设置，按 0 出图\n",
         1, [](const StartupGlobals& g) {
             EXPECT_EQ(g.settings.lineWeights.centreLine, 13);
             EXPECT_EQ(g.settings.lineWeights.construction, 0);
             EXPECT_EQ(g.settings.lineWeights.dashed, 25);
             EXPECT_EQ(g.settings.lineWeights.text, 50);
         }},
        // The reader stopped at the byte: every key after it was lost, [图层线宽设置] too.
        {"NUL byte", FixtureWith("中心线=1\n", lineWithNul + "\n"),
         "出图配置文件.ini 第23行无法识别：中心线=1\\x00\n"
         "出图配置文件.ini [图层颜色设置] 中心线：缺少该项设置，按 0 出图\n",
         1, [](const StartupGlobals& g) {
             EXPECT_EQ(g.settings.colours.centreLine, 0);
             EXPECT_EQ(g.settings.colours.text, 6);
             ExpectFixtureLineWeights(g);
             ExpectFont(g, "楷体");
         }},
        {"DOS end-of-file mark inside the file", FixtureWith("[字体设置]", "\x1A\n[字体设置]"),
         "出图配置文件.ini 第36行无法识别：\\x1A\n", 1,
         [](const StartupGlobals& g) {
             ExpectFixtureLineWeights(g);
             ExpectFont(g, "楷体");
         }},
        {"key given twice", FixtureWith("一般构造(断面)=13\n", "一般构造(断面)=13\n一般构造(断面)=40\n"),
         "出图配置文件.ini [出图比例设置] 一般构造(断面)=40：该项在第5、6行重复设置，按第6行出图\n", 1,
         [](const StartupGlobals& g) { EXPECT_EQ(g.dimStyles.Dim50.drawingScale, 40); }},
        {"key given three times", FixtureWith("一般构造(断面)=13\n", "一般构造(断面)=13\n一般构造(断面)=40\n一般构造(断面)=41\n"),
         "出图配置文件.ini [出图比例设置] 一般构造(断面)=41：该项在第5、6、7行重复设置，按第7行出图\n", 1,
         [](const StartupGlobals& g) { EXPECT_EQ(g.dimStyles.Dim50.drawingScale, 41); }},
        {"key given twice, its letters in other case", FixtureWith("超出尺寸界线", "箭头大小s(MM)=2.5\n超出尺寸界线"),
         "出图配置文件.ini [标注设置] 箭头大小s(MM)=2.5：该项在第11、12行重复设置，按第12行出图\n", 1,
         [](const StartupGlobals& g) { EXPECT_DOUBLE_EQ(g.dimStyles.Dim25.arrowSize, 2.5); }},
        {"key given again under the section's second header",
         test::FixtureConfigurationText() + "[出图比例设置]\n一般构造(断面)=40\n",
         "出图配置文件.ini [出图比例设置] 一般构造(断面)=40：该项在第5、39行重复设置，按第39行出图\n", 1,
         [](const StartupGlobals& g) { EXPECT_EQ(g.dimStyles.Dim50.drawingScale, 40); }},
        {"font name with a comment", FixtureWith("字体名字=楷体", "字体名字=宋体 ; 字体"),
         "出图配置文件.ini [字体设置] 字体名字=宋体 ; 字体：字体名后有注释（注释须单独成行），按宋体出图\n", 0,
         defaultFont},
        {"font name with a comment after a tab", FixtureWith("字体名字=楷体", "字体名字=宋体\t#字体"),
         "出图配置文件.ini [字体设置] 字体名字=宋体\\x09#字体：字体名含控制字符，按宋体出图\n", 0, defaultFont},
        {"font name that is a comment", FixtureWith("字体名字=楷体", "字体名字=; 宋体"),
         "出图配置文件.ini [字体设置] 字体名字=; 宋体：字体名后有注释（注释须单独成行），按宋体出图\n", 0,
         defaultFont},
        {"font name with a control character", FixtureWith("字体名字=楷体\n", "字体名字=楷\x1A体\n"),
         "出图配置文件.ini [字体设置] 字体名字=楷\\x1A体：字体名含控制字符，按宋体出图\n", 0, defaultFont},
        {"empty font name", FixtureWith("字体名字=楷体", "字体名字="),
         "出图配置文件.ini [字体设置] 字体名字=：字体名为空，按宋体出图\n", 0, defaultFont},
        {"font name with a full-width space", FixtureWith("字体名字=楷体", "字体名字=楷体　"),
         "出图配置文件.ini [字体设置] 字体名字=楷体（全角空格）：字体名含全角空格，按宋体出图\n", 0, defaultFont},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Built b = BuildReporting(c.text);
        EXPECT_EQ(b.globals.loadStatus, 0);
        EXPECT_EQ(b.out, c.report);
        EXPECT_EQ(b.globals.unreadLines, c.unreadLines);
        EXPECT_FALSE(ConfigurationRead(b.globals));
        c.check(b.globals);
    }
}

// What editors, old tools and other systems leave in a file without meaning anything by it: a
// line of blanks of any kind, a DOS end-of-file mark (0x1A) or NUL bytes that pad the end of the
// file, a GB18030 byte-order mark. The file is read as without them, and nothing is reported.
TEST(ConfigurationLines, HarmlessLinesAndMarksAreNotReported) {
    const std::string fixture = test::FixtureConfigurationText();
    const std::string nuls(16, '\0');
    std::string crLf = fixture;
    for (size_t at = crLf.find('\n'); at != std::string::npos; at = crLf.find('\n', at + 2)) crLf.insert(at, "\r");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a line of spaces and tabs", FixtureWith("[文字设置]", " \t \n[文字设置]")},
        {"a line of form feeds", FixtureWith("[文字设置]", "\f\f\n[文字设置]")},
        {"a line of full-width spaces", FixtureWith("[文字设置]", "　　\n[文字设置]")},
        {"a line of blanks of every kind", FixtureWith("箭头大小", " \t\f　\t\n箭头大小")},
        {"a DOS end-of-file mark on a line of its own at the end", fixture + "\x1A"},
        {"a DOS end-of-file mark after the last value", FixtureWith("字体名字=楷体\n", "字体名字=楷体\x1A")},
        {"a DOS end-of-file mark after CR LF line ends", crLf + "\x1A"},
        {"NUL bytes at the end", fixture + nuls},
        {"NUL bytes after the last value", FixtureWith("字体名字=楷体\n", "字体名字=楷体" + nuls)},
        {"a DOS end-of-file mark padded with NUL bytes", fixture + "\x1A" + nuls},
        {"a GB18030 byte-order mark", "\x84\x31\x95\x33" + fixture},
        {"a GB18030 byte-order mark before a header", "\x84\x31\x95\x33" + fixture.substr(fixture.find('\n') + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Built b = BuildReporting(c.text);
        EXPECT_EQ(b.globals.loadStatus, 0);
        EXPECT_EQ(b.out, "");
        EXPECT_TRUE(ConfigurationRead(b.globals));
        ExpectFixtureColours(b.globals);
        ExpectFixtureLineWeights(b.globals);
        ExpectFixtureDimensions(b.globals);
        EXPECT_EQ(b.globals.dimStyles.Dim50.drawingScale, 13);
        ExpectFont(b.globals, "楷体");
    }
}

// Keys above the first header count in no section, as do the keys below an unreadable line: none
// of them is read, so a key given twice there is not reported; a font name that names one is taken.
TEST(ConfigurationLines, KeysInNoSectionAndUsableFontNamesAreNotReported) {
    const struct {
        const char* what;
        std::string text;
        const char* font;
    } cases[] = {
        {"key given twice above the first header", "k=1\nk=2\n" + test::FixtureConfigurationText(), "楷体"},
        {"font name with spaces and Latin letters", FixtureWith("字体名字=楷体", "字体名字=Arial Unicode MS"),
         "Arial Unicode MS"},
        {"font file name", FixtureWith("字体名字=楷体", "字体名字=simsun.ttc"), "simsun.ttc"},
        // Only a blank makes a comment of what follows: inside a name the signs are part of it.
        {"font name with # inside", FixtureWith("字体名字=楷体", "字体名字=C#Font"), "C#Font"},
        {"font name with ; inside", FixtureWith("字体名字=楷体", "字体名字=My;Font"), "My;Font"},
        {"font name ending in #", FixtureWith("字体名字=楷体", "字体名字=Font#"), "Font#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Built b = BuildReporting(c.text);
        EXPECT_EQ(b.out, "");
        EXPECT_TRUE(ConfigurationRead(b.globals));
        ExpectFont(b.globals, c.font);
    }
    const Built unreadable = BuildReporting(FixtureWith("[图层线宽设置]", "［图层线宽设置］") + "［其他］\n中心线=1\n");
    EXPECT_EQ(unreadable.out.find("重复"), std::string::npos) << unreadable.out;
}

// What a message shows of a text: control characters and full-width spaces made visible, the
// double-byte characters taken whole, so that a trail byte 0xA1 is no half of a full-width space.
TEST(ConfigurationLines, TextIsShownWithWhatCannotBeSeenMadeVisible) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"楷体", "楷体"},
        {"楷体　", "楷体（全角空格）"},
        {"\xB0\xA1\xA1\xA1", "\xB0\xA1（全角空格）"},  // 啊 and a full-width space
        {"\xB0\xA1\xA1", "\xB0\xA1\xA1"},              // 啊 and a lone lead byte
        {"a\tb\x7F", "a\\x09b\\x7F"},
        {std::string("\0\x1A\x1F", 3), "\\x00\\x1A\\x1F"},
        {"\xA1\x0A", "\xA1\\x0A"},  // a lead byte before a line feed stands alone
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.text;
}

// The settings are read once per process, by the first routine it runs: the routines and
// drawings after it repeat none of the lines.
TEST(ConfigurationValues, SettingsNotReadAreReportedOncePerLoadNotPerDrawing) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream(dir / platform::PathFromGbk(kConfigurationFileName), std::ios::binary)
            << test::FixtureConfigurationWithLine("文字设置", "文字宽高比", "文字宽高比=0.7mm");
        const std::string script =
            "import ctypes, sys; lib = ctypes.CDLL(sys.argv[1]); "
            "lib.DrawTest(b'a.dxf'); lib.DrawSlabBridge(b'b.dxf'); lib.DrawTest(b'c.dxf')";
        const test::ProcessResult run = test::RunProgram(
            BRIDGEDRAW_PYTHON3, {"-c", script, BRIDGEDRAW_SHARED_LIB}, test::LibraryHostEnvironment());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // Standard output as UTF-8: the line first, before anything a drawing prints, and once.
        const std::string line = u8"出图配置文件.ini [文字设置] 文字宽高比=0.7mm：不是数值，按 0 出图\n";
        EXPECT_EQ(run.out.substr(0, line.size()), line) << run.out;
        EXPECT_EQ(run.out.find(u8"文字宽高比", line.size()), std::string::npos) << run.out;
        for (const char* name : {"a.dxf", "b.dxf", "c.dxf"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Drawing" / name)) << name;
        }
    });
}

// Opening a FIFO for reading waits for a writer: if the load did, this opens one after a while
// so that the test ends, and the wait shows as a failure instead of a hang.
bool LoadWaitedForAWriter(const std::filesystem::path& fifo, std::optional<StartupGlobals>& loaded) {
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    bool waited = false;
    std::thread watchdog([&] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
        waited = true;
        const int writer = ::open(fifo.c_str(), O_RDWR);
        if (writer >= 0) ::close(writer);
    });
    loaded.emplace(BuildGlobalsFromFile(kConfigurationFileName));
    finished.set_value();
    watchdog.join();
    return waited;
}

// Only a regular file is a configuration: a folder made the reader ask for 2^63 bytes, a FIFO
// blocked start-up, a device read as an empty file. Each is not loaded, and the message says why.
TEST(StartupGlobals, AFolderFifoOrDeviceIsNoConfiguration) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunInTempDir([&](const std::filesystem::path& dir) {
            const std::filesystem::path path = dir / platform::PathFromGbk(kConfigurationFileName);
            c.make(path);
            std::optional<StartupGlobals> g;
            test::StdoutCapture out;
            EXPECT_FALSE(LoadWaitedForAWriter(path, g));
            EXPECT_EQ(g->loadStatus, SI_FILE);
            ExpectAllZero(*g);

            InstallGlobals(std::move(*g));
            ReportUnreadConfiguration(Globals());
            EXPECT_EQ(out.Text(), "数据文件读取失败...（出图配置文件.ini：不是普通文件）\n");
        });
    }
    test::InstallFixtureConfiguration();
}

// What editors on Linux write: the fixture's text in UTF-8, with and without a byte-order
// mark. None of its sections matches a GBK name, so every setting is 0; every drawing opened
// says so and how to convert the file. A GBK file without a known section gets its own words.
TEST(StartupGlobals, AConfigurationWithoutKnownSectionsIsReportedWithItsMend) {
    const std::string utf8 = platform::GbkToUtf8(test::FixtureConfigurationText());
    const std::string iconv = " | iconv -f UTF-8 -t GBK > gbk.ini && mv gbk.ini 出图配置文件.ini\n";
    const struct {
        const char* what;
        std::string bytes;
        int status;
        std::string report;
    } cases[] = {
        {"UTF-8", utf8, kSavedAsUtf8,
         "出图配置文件.ini 是 UTF-8 编码，各项设置均未读到（按 0 出图）：须存为 GBK 编码，例如 "
         "iconv -f UTF-8 -t GBK 出图配置文件.ini > gbk.ini && mv gbk.ini 出图配置文件.ini\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8, kSavedAsUtf8WithBom,
         "出图配置文件.ini 是带字节顺序标记（BOM）的 UTF-8 编码，各项设置均未读到（按 0 出图）："
         "须存为 GBK 编码，例如 sed '1s/^\\xEF\\xBB\\xBF//' 出图配置文件.ini" + iconv},
        {"GBK, misspelt sections", "[出图比例]\n一般构造(断面)=50\n[文字]\n文字宽高比=0.7\n", kNoKnownSection,
         "出图配置文件.ini 中没有一个可识别的设置节（如 [出图比例设置]、[文字设置]），各项设置均未读到（按 0 出图）："
         "请检查节名，并以 GBK 编码保存\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunInTempDir([&](const std::filesystem::path& dir) {
            std::ofstream(dir / platform::PathFromGbk(kConfigurationFileName), std::ios::binary) << c.bytes;
            // The load itself lists no setting: the one message covers them all.
            test::StdoutCapture out;
            StartupGlobals g = BuildGlobalsFromFile(kConfigurationFileName);
            EXPECT_EQ(g.loadStatus, c.status);
            EXPECT_NE(g.loadStatus, 0);  // not read
            ExpectAllZero(g);

            InstallGlobals(std::move(g));
            ReportUnreadConfiguration(Globals());
            ReportUnreadConfiguration(Globals());
            EXPECT_EQ(out.Text(), c.report + c.report);
        });
    }
    // The same file in GBK is read, and nothing is reported.
    const StartupGlobals gbk = BuildGlobalsFromText(test::FixtureConfigurationText());
    EXPECT_EQ(gbk.loadStatus, 0);
    test::StdoutCapture out;
    ReportUnreadConfiguration(gbk);
    EXPECT_EQ(out.Text(), "");
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
