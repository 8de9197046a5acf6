// The sheets under a configuration whose sizes no drawing can use: they are drawn as with those
// sizes at 0, not with most of their entities refused by the writers.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "drawings/slab/draw_slab_bridge.h"
#include "drawings/steelbox/draw_steel_box.h"
#include "platform/files.h"
#include "samples/draw_test.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// Every dimension and text size of the configuration, and the three drawing scales, at `value`.
std::string SizesAt(const std::string& number, const std::string& scale) {
    return "[标注设置]\n标注单位系数=" + number + "\n箭头大小S(mm)=" + number + "\n超出尺寸界线(mm)=" +
           number + "\n起点偏移量(mm)=" + number + "\n文字位置从尺寸线偏移(mm)=" + number +
           "\n尺寸界线固定长度(mm)=" + number + "\n[文字设置]\n主标题字高HA(mm)=" + number +
           "\n副标题字高HB(mm)=" + number + "\n标注字高HD(mm)=" + number + "\n表正文字高HC(mm)=" +
           number + "\n文字宽高比=" + number + "\n[出图比例设置]\n一般构造(梁板图)=" + scale +
           "\n一般构造(立/平面)=" + scale + "\n一般构造(断面)=" + scale + "\n";
}

struct Sheet {
    std::string drawing;  // the bytes of the file
    std::string errors;   // what the routine wrote on standard error
};

Sheet Draw(const std::string& configuration, const std::function<void(const std::string&)>& routine) {
    {
        test::CaptureStream reports(std::cout);  // the reading reports: the configuration's test
        InstallGlobals(BuildGlobalsFromText(configuration));
    }
    Sheet sheet;
    test::RunInTempDir([&](const fs::path& dir) {
        fs::copy_file(platform::PathFromGbk(std::string(BRIDGEDRAW_SOURCE_DIR) + "/example/" +
                                            kArchParameterFileName),
                      dir / platform::PathFromGbk(kArchParameterFileName));
        test::CaptureStream out(std::cout);
        test::CaptureStream err(std::cerr);
        routine("sheet.dxf");
        sheet.errors = err.Text();
        sheet.drawing = test::ReadFileBytes(dir / "Drawing" / "sheet.dxf");
    });
    return sheet;
}

// With every size at 1e200 and every scale at −1 the sheets kept a few of their entities, each
// dropped one reported as not finite, and the style records carried 201-digit numbers.
TEST(UnusableConfiguration, SheetsAreDrawnAsWithThoseSizesAtZero) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> routine;
    } routines[] = {
        {"arch", RunArchAxisDrawing},
        {"slab", RunSlabBridgeDrawing},
        {"steel box", RunSteelBoxDrawing},
        {"sample", RunDrawTest},
    };
    const std::string fixture = test::FixtureConfigurationText();
    for (const auto& r : routines) {
        SCOPED_TRACE(r.name);
        const Sheet huge = Draw(fixture + SizesAt("1e200", "-1"), r.routine);
        const Sheet zero = Draw(fixture + SizesAt("0", "0"), r.routine);
        EXPECT_EQ(huge.errors.find("not written"), std::string::npos);
        EXPECT_EQ(huge.errors, zero.errors);
        ASSERT_FALSE(zero.drawing.empty());
        EXPECT_TRUE(huge.drawing == zero.drawing);
        test::ExpectOnlyFiniteNumbers(test::ParseDxf(huge.drawing));
    }
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge
