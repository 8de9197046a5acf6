// The tables and notes of a slab sheet written into a whole drawing: an independent reader
// reads and audits the file, and the entities come out in the order they were drawn.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "annotation/table.h"
#include "drawing/configuration.h"
#include "drawing/document.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

namespace bridge {
namespace {

TEST(AnnotationDrawingTest, SlabTablesAndNotesReadAndAuditClean) {
    // Installed before Globals() is read, because the styles and layers that the objects below
    // draw with are taken from there.
    test::InstallFixtureConfiguration();
    test::ScopedTempDir dir;
    const StartupGlobals& g = Globals();
    const TextStyles& styles = g.styles;
    const LayerRecords& layers = g.layers;
    const unsigned scale = 25;

    const RebarType hpb10(10, "HPB300"), hrb12(12, "HRB400"), hrb25(25, "HRB400");
    const std::vector<RebarItem> items{RebarItem("N1", hpb10, 590.0, 50),
                                       RebarItem("N2", hrb25, 590.0, 44),
                                       RebarItem("N4", hrb12, 504.2, 49)};
    // The header carries a typed \U+ code in place of the superscript character, so this drawing
    // also checks that such a code passes through the file and its audit.
    const std::vector<std::string> concrete{"C40混凝土(m\\U+00B3)", "9.78"};
    std::vector<WeightEntry> grades;
    // The three items use two grades, which gives the grade summary its two columns: names in row
    // 0 and weights in row 1.
    for (const auto& [grade, weight] : WeightByGrade(items)) grades.emplace_back(grade, weight);
    std::vector<WeightEntry> diameters;
    // Plain bars are added before ribbed ones. One plain diameter (10) and two ribbed (12 and 25)
    // make three rows, four with the header.
    for (const auto& [label, weight] : PlainBarWeightsByDiameter(items))
        diameters.emplace_back(label, weight);
    for (const auto& [label, weight] : RibbedBarWeightsByDiameter(items))
        diameters.emplace_back(label, weight);

    // The corner is in drawing units, while the row height 5.0 is multiplied by the scale: at 25 a
    // row is drawn 125 high. The corners at 0, 3500 and 6200 are therefore not scaled again.
    const TitledTable list("工程数量详表", scale, items, concrete, DL_PointData(0, 0, 0), 5.0,
                           styles.title, styles.subtitle);
    const TitledTable byDiameter("工程数量表汇总", scale, kDiameterSummary, diameters, concrete,
                                 DL_PointData(3500, 0, 0), 5.0, styles.title, styles.subtitle);
    const TitledTable byGrade("汇总表", scale, kGradeSummary, grades, concrete,
                              DL_PointData(6200, 0, 0), 5.0, styles.title, styles.subtitle);
    std::string longNote = "4.";
    // 120 characters, each escaped to 7 bytes, give 840 bytes. That forces the notes over several
    // MTEXT chunks.
    for (int i = 0; i < 60; ++i) longNote += "钢筋";
    const DrawingNotes notes(DL_PointData(0, -2000, 0), styles.subtitle, scale,
                             {"1.图中尺寸均以厘米计。", "2.桥面系预埋件未在本图示出，详见另图。",
                              "3.腹板箍筋必须保证完整闭合，并在端部折成90%%d角。", longNote});
    const ViewTitle view("立面图", scale, DL_PointData(0, 1000, 0), styles.title, styles.subtitle,
                         false, true);

    const std::filesystem::path path =
        test::WriteTestDrawing("annotation.dxf", [&](DL_Dxf& dxf, DL_WriterA* dw) {
            // The drawing order fixes the indices used below: the three tables, then the notes,
            // then the view title.
            for (const TitledTable* table : {&list, &byDiameter, &byGrade}) {
                table->Draw(dxf, dw, layers.text, layers.dimension, layers.construction,
                            layers.construction, layers.tendon);
            }
            notes.Draw(dxf, dw, layers.text);
            view.Draw(dxf, dw, layers.text, layers.dimension, layers.construction);
        });
    const test::DxfFile file = test::ReadDxf(path);
    const std::vector<test::Record> entities = file.Entities();
    // Each titled table: title, two underlines, outline, row lines, column lines (the extra
    // column's edge included), cells, two extra texts. Rebar list: 4 rows × 7 columns;
    // diameters: 4 rows × 2; grades: 2 rows × 2.
    const size_t listCount = 3 + 1 + 3 + 7 + 28 + 2;
    // The parts sum to 44 for the rebar list, 19 for the diameters and 13 for the grades, so the
    // notes stand at index 76.
    const size_t diameterCount = 3 + 1 + 3 + 2 + 8 + 2;
    const size_t gradeCount = 3 + 1 + 1 + 2 + 4 + 2;
    // 44 + 19 + 13, one MTEXT and the four entities of the view title with its scale text make 81.
    // This is an ASSERT because the fixed indices below would run past the end of a shorter list.
    ASSERT_EQ(entities.size(), listCount + diameterCount + gradeCount + 1 + 4);
    EXPECT_EQ(entities[0].Value(1), "工程数量详表");
    // The title and its two underlines take indices 0 to 2, so the outline comes next.
    EXPECT_EQ(entities[3].type, "LWPOLYLINE");
    EXPECT_EQ(entities[listCount].Value(1), "工程数量表汇总");
    EXPECT_EQ(entities[listCount + diameterCount].Value(1), "汇总表");
    const test::Record& mtext = entities[listCount + diameterCount + gradeCount];
    ASSERT_EQ(mtext.type, "MTEXT");
    // 1234 bytes once escaped: chunks of 249, 249, 245, 245 and 246 bytes.
    EXPECT_EQ(mtext.Count(3), 4u);
    // The first four chunks go to group 3 and the remainder to group 1, so group 1 holds the last
    // 246 bytes.
    EXPECT_EQ(mtext.Value(1).size(), 246u);
    // The view title is drawn last and ends with an underline, not with its scale text.
    EXPECT_EQ(entities.back().type, "LINE");
    EXPECT_TRUE(file.endsWithEof);
    test::ExpectOnlyFiniteNumbers(file);
    EXPECT_TRUE(test::AuditedWithoutErrors(path));
}

}  // namespace
}  // namespace bridge
