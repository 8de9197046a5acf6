/*
 * Holds the example configuration to two promises: it is GBK and sets the keys a drawing uses, and
 * one-line changes to it give the messages quoted in docs/inputs.md. The first test loads the file
 * itself with BuildGlobalsFromFile; the second edits its text in memory and passes that to
 * BuildGlobalsFromText, so the file on disk stays as it is. Both capture standard output, where
 * the reader reports what it could not use, and compare it whole. The second test works by line
 * number, so moving lines in the example means changing its numbers and expected messages too.
 */
#include "drawing/configuration.h"

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "support/dxf_reader.h"
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bridge {
namespace {

const std::string kExample = std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" + kConfigurationFileName;

TEST(ExampleConfiguration, IsGbkAndSetsEveryKey) {
    // GBK bytes, as the compiled literal is, not UTF-8.
    const std::string bytes = test::ReadFileBytes(platform::PathFromGbk(kExample));
    EXPECT_NE(bytes.find("[出图比例设置]"), std::string::npos);
    EXPECT_EQ(bytes.find(u8"出图"), std::string::npos);

    // The capture has to start before the load, since the messages are printed while the file is
    // read.
    test::StdoutCapture out;
    const StartupGlobals g = BuildGlobalsFromFile(kExample);
    // Stops the test here if the load failed, as the values below would say nothing about the
    // example.
    ASSERT_EQ(g.loadStatus, 0);
    EXPECT_EQ(out.Text(), "");  // every value is one a drawing can use
    EXPECT_EQ(g.unreadSettings, 0);
    EXPECT_TRUE(ConfigurationRead(g));
    const DrawingSettings& s = g.settings;
    // Exact values from several sections catch a key read into the wrong field, which the non-zero
    // loops below would let through.
    EXPECT_EQ(g.dimStyles.Dim25.drawingScale, 25);
    EXPECT_EQ(g.dimStyles.Dim50u.drawingScale, 50);
    EXPECT_EQ(g.dimStyles.Dim100.drawingScale, 100);
    EXPECT_DOUBLE_EQ(s.widthFactor, 0.7);
    EXPECT_DOUBLE_EQ(g.styles.title.lastHeightUsed, 7.0);
    EXPECT_DOUBLE_EQ(g.dimStyles.Dim50.fixedExtensionLength, 4.0);
    EXPECT_EQ(g.layers.tendon.getColor(), 4);
    EXPECT_EQ(s.lineWeights.tendon, 50);
    EXPECT_EQ(s.fontName, "宋体");
    // Every key is given a non-zero value, so a key the reader missed would show as 0.
    for (int v : {s.beamSlabScale, s.elevationPlanScale, s.sectionScale, s.centreLineTypeScale,
                  s.dashedLineTypeScale, s.colours.centreLine, s.colours.construction,
                  s.colours.dashed, s.colours.dimension, s.colours.tendon, s.colours.text,
                  s.lineWeights.centreLine, s.lineWeights.construction, s.lineWeights.dashed,
                  s.lineWeights.dimension, s.lineWeights.tendon, s.lineWeights.text}) {
        EXPECT_NE(v, 0);
    }
    for (double v : {s.linearFactor, s.arrowSize, s.extensionBeyond, s.originOffset, s.textGap,
                     s.fixedExtensionLength, s.titleHeight, s.subtitleHeight,
                     s.annotationHeight, s.tableHeight, s.widthFactor}) {
        EXPECT_NE(v, 0.0);
    }
}

// The example's text with line `number` (from 1) replaced by `lines` (none: taken out).
std::string WithLine(const std::string& text, int number, const std::vector<std::string>& lines) {
    size_t start = 0;
    for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
    // One past the newline, so the line goes together with its ending: an empty `lines` closes the
    // gap and later lines move up by one, while two lines push them down by one. The line must
    // exist and end in a newline.
    const size_t end = text.find('\n', start) + 1;
    std::string replaced;
    for (const std::string& line : lines) replaced += line + "\n";
    return std::string(text).replace(start, end - start, replaced);
}

// The line of the example's text numbered `number`.
std::string LineOf(const std::string& text, int number) {
    size_t start = 0;
    for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// The sample messages of docs/inputs.md are what the example's own file gives with the change
// each names, with the example's line numbers.
TEST(ExampleConfiguration, GivesTheMessagesTheInputsPageShows) {
    const std::string example = test::ReadFileBytes(platform::PathFromGbk(kExample));
    // The cases below edit by number, so a shifted example stops here instead of giving confusing
    // mismatches.
    ASSERT_EQ(LineOf(example, 8), "一般构造(断面)=50");
    ASSERT_EQ(LineOf(example, 13), "虚线=50");
    ASSERT_EQ(LineOf(example, 16), "; 尺寸标注的单位系数与各项尺寸（图纸上的毫米）");
    ASSERT_EQ(LineOf(example, 41), "[图层线宽设置]");
    std::string inNoSection;
    for (int line = 43; line <= 48; ++line) {
        inNoSection += "出图配置文件.ini 第" + std::to_string(line) + "行 " + LineOf(example, line) +
                       "：第41行的节名无法识别，该项未读到\n";
    }
    const struct {
        const char* what;
        std::string text;
        std::string out;  // all that the reading prints
        int quoted;       // how many of its lines the page shows
    } cases[] = {
        {"comment after a scale", WithLine(example, 8, {"一般构造(断面)=50 ; 断面图比例"}),
         "出图配置文件.ini [出图比例设置] 一般构造(断面)=50 ; 断面图比例：不是整数，按 0 出图\n", 1},
        {"unit after the width factor", WithLine(example, 30, {"文字宽高比=0.7mm"}),
         "出图配置文件.ini [文字设置] 文字宽高比=0.7mm：不是数值，按 0 出图\n", 1},
        {"line 13 taken out", WithLine(example, 13, {}), "出图配置文件.ini [线型比例设置] 虚线：缺少该项设置，按 0 出图\n", 1},
        {"a note whose ; was lost", WithLine(example, 16, {LineOf(example, 16), "注：以下长度单位为毫米"}),
         "出图配置文件.ini 第17行无法识别：注：以下长度单位为毫米\n", 1},
        {"a header typed with full-width brackets", WithLine(example, 41, {"［图层线宽设置］"}),
         "出图配置文件.ini 第41行无法识别：［图层线宽设置］\n" + inNoSection, 2},
        {"a key given twice", WithLine(example, 8, {"一般构造(断面)=50", "一般构造(断面)=40"}),
         "出图配置文件.ini [出图比例设置] 一般构造(断面)=40：该项在第8、9行重复设置，按第9行出图\n", 1},
    };
    const std::string page = test::ReadFileBytes(std::string(BRIDGEDRAW_SOURCE_DIR) + "/docs/inputs.md");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::StdoutCapture out;
        BuildGlobalsFromText(c.text);
        EXPECT_EQ(out.Text(), c.out);
        size_t start = 0;
        for (int i = 0; i < c.quoted; ++i) {
            const size_t end = c.out.find('\n', start);
            // The messages are GBK and the page is searched as UTF-8.
            const std::string line = platform::GbkToUtf8(c.out.substr(start, end - start));
            // The surrounding quotes make the page show the whole message, not just part of it.
            EXPECT_NE(page.find("\"" + line + "\""), std::string::npos) << line;
            // Moves on to the next message: the header case prints seven lines, of which the first
            // two are looked up.
            start = end + 1;
        }
    }
}

}  // namespace
}  // namespace bridge
