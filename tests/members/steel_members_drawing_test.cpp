// Every steel member written into one real drawing, placed as in a box girder cross section:
// an independent reader must read and audit it without errors, with the configuration present
// and with it missing (every scale 0).
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/configuration.h"
#include "members/diaphragm.h"
#include "members/steel_plate.h"
#include "members/steel_profile.h"
#include "members/stiffener.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge::Tam {
namespace {

// Writes the whole section through one writer. The elevations belong together: slope 0.04 lifts
// the top surface to 60 at x = 1500 and to 170 at the crown x = 4250, and taking off the flange
// thickness of 16 gives the 44 and 154 where the inner parts begin. Adding or removing a Draw call
// changes the entity totals in ExpectDrawingReadsBack.
void DrawGirderSection(DL_Dxf& dxf, DL_WriterA* dw) {
    const StartupGlobals& g = Globals();
    const DL_Attributes& plates = g.layers.tendon;
    const DL_Attributes& cutOuts = g.layers.text;
    const DL_Attributes& dimensions = g.layers.dimension;
    const DimStyleSettings& style = g.dimStyles.Dim50;

    SteelPlate_Top(DL_PointData(0, 0), 4250, 4250, 16, 0.04, -0.02, 1000, "Q345")
        .Draw(dxf, dw, plates);
    SteelPlate_Bottom(DL_PointData(1450, -1530), 5600, 16, 1000, "Q345").Draw(dxf, dw, plates);
    SteelPlate_Web(DL_PointData(1500, 60), 1590, 16, 0.04, 1000, "Q345").Draw(dxf, dw, plates);
    SteelPlate_Web(DL_PointData(4250, 154), 1680, 16, 16, 0.04, -0.02, 1000, "Q345")
        .Draw(dxf, dw, plates);
    SteelPlate_OuterClosed(DL_PointData(0, -16), 295, 10, 0.04, 1000, "Q345").Draw(dxf, dw, plates);
    SteelPlate_BottomClosed(DL_PointData(0, -16), DL_PointData(1500, 44), 295, 600, 10, 16, 10, 300,
                            "Q345")
        .Draw(dxf, dw, plates);

    // Stiffener rows under the top plate and on the bottom plate.
    SteelPlateSteel hanging(false);
    // The turn comes first because the row is built from this profile; the bottom row uses the
    // same kind of profile unturned.
    hanging.RotateTo(180.0);
    const std::vector<BaseSteel> topRow =
        ArrangeProfiles(BulbFlatSteel(false), "5*300", DL_VertexData(1500, 44, 0, 0), 0.04, true);
    // This row is only handed to the bracket and not drawn itself, so its profiles have no share
    // in the polyline count.
    const std::vector<BaseSteel> cantileverRow =
        ArrangeProfiles(hanging, "2*400", DL_VertexData(100, -12, 0, 0), 0.04, true);
    const std::vector<BaseSteel> bottomRow = ArrangeProfiles(
        SteelPlateSteel(false), "7*300", DL_VertexData(1500, -1514, 0, 0), 0.0, true);
    // The row starts on the web's right face: centre 1500 plus half of 16 gives 1508.
    const std::vector<BaseSteel> webRow =
        ArrangeProfiles(SteelPlateSteel(false), "3*350", DL_VertexData(1508, 44, 0, 0), 0.0, false);
    DrawProfileSections(topRow, dxf, dw, plates);
    // Each profile writes its section and its cut-out, so 7 profiles give 14 polylines here and
    // the 3 on the web give 6.
    DrawProfilesWithCutOuts(bottomRow, dxf, dw, plates, cutOuts);
    DrawProfilesWithCutOuts(webRow, dxf, dw, plates, cutOuts);
    USteel().DrawWithCutOut(dxf, dw, plates, cutOuts);

    const WebVerticalStiffener left(DL_PointData(1500, 60), 0.04, 16, 160, 100, 1540, 250, 10, 25,
                                    "Q345", style, true);
    // This stiffener takes both slopes because its web stands at the crown, where 0.04 changes to
    // −0.02.
    const WebVerticalStiffener centre(DL_PointData(4250, 170), 0.04, -0.02, 16, 16, 160, 100, 1630,
                                      250, 10, 25, "Q345", style, false);
    left.Draw(dxf, dw, plates);
    centre.Draw(dxf, dw, plates);
    left.DrawDimension(dxf, dw, dimensions);
    centre.DrawDimension(dxf, dw, dimensions);

    // The right end stops at the web's left face, 1500 − 16 / 2 = 1492.
    const DiaphragmPlate bracket(DL_PointData(0, -16), DL_PointData(0, -16), DL_PointData(1492, 44),
                                 DL_PointData(1492, 44), cantileverRow, {}, 295, 600, 25, 10, 10,
                                 10, 16);
    const DiaphragmPlate inner(0.04, 0.04, -0.02, DL_PointData(1500, 44), DL_PointData(4250, 154),
                               DL_PointData(4250, -1514), DL_PointData(1500, -1514), topRow,
                               bottomRow, webRow, {}, 25, DL_PointData(1500, -1530), 620, 820, 150,
                               1150, 440, 10, 16, 16);
    bracket.Draw(dxf, dw, plates);
    inner.Draw(dxf, dw, plates);
    RingSteelPlate(inner, 10, 250, "Q345").Draw(dxf, dw, plates);
    const PlateGroup opening(inner, 850, "415+400", "400+415", 420, 10, 10, 120, style, "Q345");
    opening.Draw(dxf, dw, plates);
    opening.EmptyDraw(dxf, dw, dimensions);
    // The widths expand to 250, 400, 725, 725 and 400, which cover 2500 of the 2750 between the
    // two points. The remaining 250 is the closing gap that gets a dimension of its own.
    const PlateGroup grid(DL_PointData(1500, -1530), DL_PointData(4250, -1530), "400+850",
                          "250+400+2*725+400", 10, 120, style, "Q345");
    grid.DrawRotatedFirst(dxf, dw, plates);
    grid.DrawDimensions(dxf, dw, dimensions);
}

void ExpectDrawingReadsBack(const std::filesystem::path&) {
    const std::filesystem::path file = test::WriteTestDrawing("steel.dxf", DrawGirderSection);
    const test::DxfFile drawing = test::ReadDxf(file);
    // A division by a scale of 0 would show up here as an infinity or NaN.
    test::ExpectOnlyFiniteNumbers(drawing);
    EXPECT_TRUE(drawing.endsWithEof);
    // 6 plates, 5 + 14 + 6 profiles (with 14 + 6 cut-outs), the U-rib twice, 2 stiffeners,
    // bracket, diaphragm and opening, ring twice, 2 + 2 + 2 opening-group plates, 3 + 2 grid
    // plates.
    EXPECT_EQ(drawing.Entities("LWPOLYLINE").size(),
              6u + 5u + 14u + 6u + 2u + 2u + 3u + 2u + 6u + 5u);
    // 2 stiffener widths, the grid's 5-value chain, its closing gap and its height.
    EXPECT_EQ(drawing.Entities("DIMENSION").size(), 2u + 5u + 1u + 1u);
    EXPECT_TRUE(test::AuditedWithoutErrors(file));
}

TEST(SteelMembersDrawing, EveryMemberReadsAndAuditsWithoutErrors) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir(ExpectDrawingReadsBack);
}

TEST(SteelMembersDrawing, MissingConfigurationStillGivesAFiniteValidDrawing) {
    test::InstallMissingConfiguration();
    // Confirms that the scales really are 0, so the run cannot pass on a configuration left by an
    // earlier test.
    ASSERT_EQ(Globals().dimStyles.Dim50.drawingScale, 0);
    test::RunInTempDir(ExpectDrawingReadsBack);
    // Globals() is shared by the tests in this program, so the fixture values are put back for
    // those that follow.
    test::InstallFixtureConfiguration();
}

}  // namespace
}  // namespace bridge::Tam
