#include "drawing/configuration.h"

#include "platform/files.h"
#include "support/dxf_reader.h"
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

const std::string kExample = std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" + kConfigurationFileName;

TEST(ExampleConfiguration, IsGbkAndSetsEveryKey) {
    // GBK bytes, as the compiled literal is, not UTF-8.
    const std::string bytes = test::ReadFileBytes(platform::PathFromGbk(kExample));
    EXPECT_NE(bytes.find("[出图比例设置]"), std::string::npos);
    EXPECT_EQ(bytes.find(u8"出图"), std::string::npos);

    test::StdoutCapture out;
    const StartupGlobals g = BuildGlobalsFromFile(kExample);
    ASSERT_EQ(g.loadStatus, 0);
    EXPECT_EQ(out.Text(), "");  // every value is one a drawing can use
    EXPECT_EQ(g.unreadSettings, 0);
    EXPECT_TRUE(ConfigurationRead(g));
    const DrawingSettings& s = g.settings;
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

}  // namespace
}  // namespace bridge
