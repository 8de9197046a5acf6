#include "drawings/steelbox/steel_box_cross_section.h"

#include "annotation/text_dxf_capture.h"
#include "drawings/steelbox/steel_box_cross_section_fixture.h"
#include "support/dxf_reader.h"
#include "support/ezdxf_audit.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"
#include "support/test_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bridge {
namespace {

class SteelBoxCrossSectionWrite : public ::testing::Test {
protected:
    void SetUp() override { test::InstallFixtureConfiguration(); }

    // One layer per parameter of Draw, so that a swapped record shows.
    const DL_Attributes plates = test::TestLayer("L1");
    const DL_Attributes cutOuts = test::TestLayer("L2");
    const DL_Attributes dimensions = test::TestLayer("L3");
    const DL_Attributes texts = test::TestLayer("L4");
    const DL_Attributes firstUnderline = test::TestLayer("L5");
    const DL_Attributes secondUnderline = test::TestLayer("L6");

    void DrawAll(const SteelBoxCrossSection& c, DL_Dxf& dxf, DL_WriterA* dw) const {
        c.Draw(dxf, dw, plates, cutOuts, dimensions, texts, firstUnderline, secondUnderline);
    }
};

std::vector<std::string> TypesAndLayers(const std::vector<test::Record>& entities) {
    std::vector<std::string> out;
    for (const test::Record& e : entities) out.push_back(e.type + "@" + e.Value(8));
    return out;
}

// The whole sheet in order, counted from the inputs: 7 plate lists of 4; 3 + 3 brackets and
// bracket plates; 3 stiffeners; the plate rows (1, 3, 3, 1 and four times 8 profiles per
// section: D-D outlines only, C-C none, B-B and A-A cut-out then outline); the web rows (2
// profiles on each web of B-B and A-A); 5 + 5 diaphragm outlines (C-C's without opening);
// 4 rings of 2 outlines; 2 grids of 5 plates; 4 opening groups of 2 plates and 4 ribs. Then
// 80 + 2 × 7 + 3 dimensions, 8 slope labels (tail, fill, text), 4 titles, 2 leader labels and
// the callout (leader, upper, lower and bubble text; the callout's circle), the notes.
TEST_F(SteelBoxCrossSectionWrite, DrawEmitsEverythingInOrderOnItsLayers) {
    const SteelBoxCrossSection c = test::BuildSections();
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { DrawAll(c, dxf, dw); });

    std::vector<std::string> expected;
    auto add = [&](const std::string& type, const std::string& layer, int count = 1) {
        for (int i = 0; i < count; ++i) expected.push_back(type + "@" + layer);
    };
    auto addCutProfiles = [&](int count) {
        for (int i = 0; i < count; ++i) {
            add("LWPOLYLINE", "L2");
            add("LWPOLYLINE", "L1");
        }
    };
    add("LWPOLYLINE", "L1", 7 * 4);
    add("LWPOLYLINE", "L1", 3 + 3);  // brackets
    add("LWPOLYLINE", "L1", 3 + 3);  // bracket plates
    add("LWPOLYLINE", "L1", 3);      // web stiffeners
    for (int count : {1, 3, 3, 1, 8, 8, 8, 8}) {
        add("LWPOLYLINE", "L1", count);  // D-D
        addCutProfiles(count);           // B-B
        addCutProfiles(count);           // A-A
    }
    addCutProfiles(3 * 2 * 2);           // web rows of B-B and A-A
    add("LWPOLYLINE", "L1", 5 + 5);      // diaphragms
    add("LWPOLYLINE", "L1", 4 * 2);      // rings
    add("LWPOLYLINE", "L1", 2 * 5);      // grids
    add("LWPOLYLINE", "L1", 4 * 6);      // opening groups
    add("DIMENSION", "L3", 80 + 14 + 3);
    for (int i = 0; i < 8; ++i) {
        add("LINE", "L3");
        add("HATCH", "L3");
        add("TEXT", "L3");
    }
    for (int i = 0; i < 4; ++i) {
        add("TEXT", "L4", 2);
        add("LINE", "L5");
        add("LINE", "L6");
    }
    for (int i = 0; i < 3; ++i) {
        add("LWPOLYLINE", "L3");
        add("TEXT", "L4", 3);
    }
    add("CIRCLE", "L3");
    add("MTEXT", "L4");
    EXPECT_EQ(TypesAndLayers(entities), expected);
}

// The plate rows of D-D come as bare outlines; those of B-B carry their cut-outs, each written
// before its profile's outline.
TEST_F(SteelBoxCrossSectionWrite, PlateRowsOfTheFirstSectionHaveNoCutOuts) {
    const SteelBoxCrossSection c = test::BuildSections();
    const std::vector<test::Record> entities = test::CaptureEntities(
        [&](DL_Dxf& dxf, DL_WriterA* dw) { c.WritePlates(dxf, dw, plates, cutOuts); });
    // The first row list starts after 28 plates, 12 bracket outlines and 3 stiffeners: one
    // flat bar of D-D, then B-B's flat bar as cut-out and outline.
    ASSERT_GT(entities.size(), 45u);
    const test::Record& dd = entities[43];
    const test::Record& bbCutOut = entities[44];
    const test::Record& bb = entities[45];
    EXPECT_EQ(dd.Value(8), "L1");
    EXPECT_EQ(bbCutOut.Value(8), "L2");
    EXPECT_EQ(bb.Value(8), "L1");
    // D-D's bar stands under its left cantilever (x about 300), B-B's 15000 further right.
    EXPECT_NEAR(dd.Real(10), c.LeftCantileverFlatRows()[0][0].GetSectionOutline()[0].x, 1e-9);
    EXPECT_NEAR(bb.Real(10), c.LeftCantileverFlatRows()[2][0].GetSectionOutline()[0].x, 1e-9);
    EXPECT_NEAR(bb.Real(10) - dd.Real(10), 15000, 1e-6);
}

// Slope labels are written by their own step only, once each.
TEST_F(SteelBoxCrossSectionWrite, EachSlopeLabelIsWrittenOnce) {
    const SteelBoxCrossSection c = test::BuildSections();
    const std::vector<test::Record> entities =
        test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA* dw) { DrawAll(c, dxf, dw); });
    int left = 0;
    int right = 0;
    for (const test::Record& e : entities) {
        if (e.type != "TEXT") continue;
        if (e.Value(1) == "4.00%") ++left;
        if (e.Value(1) == "2.00%") ++right;
    }
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 4);
}

TEST_F(SteelBoxCrossSectionWrite, NoWriterNoEntities) {
    const SteelBoxCrossSection c = test::BuildSections();
    const std::vector<test::Record> entities = test::CaptureEntities([&](DL_Dxf& dxf, DL_WriterA*) {
        DrawAll(c, dxf, nullptr);
        c.WritePlates(dxf, nullptr, plates, cutOuts);
        c.WriteDimensions(dxf, nullptr, dimensions);
        c.WriteSlopeLabels(dxf, nullptr, dimensions);
        c.WriteLabels(dxf, nullptr, dimensions, texts);
    });
    EXPECT_TRUE(entities.empty());
}

// The sheet's own records and Dim50, in a whole drawing: every number finite, and an
// independent reader audits it without errors. At drawing scale 0 (configuration missing)
// every offset and symbol collapses, and still nothing non-finite is written.
TEST_F(SteelBoxCrossSectionWrite, WrittenDrawingIsFiniteAndReadable) {
    for (const int scale : {13, 0}) {
        const std::string name = "sections" + std::to_string(scale) + ".dxf";
        DimStyleSettings style = Globals().dimStyles.Dim50;
        style.drawingScale = scale;
        const SteelBoxCrossSection c =
            test::BuildSections(SteelBoxInput(test::SheetOrigins()), style);
        test::ScopedTempDir dir;
        const LayerRecords& l = Globals().layers;
        const auto path = test::WriteTestDrawing(name, [&](DL_Dxf& dxf, DL_WriterA* dw) {
            c.Draw(dxf, dw, l.tendon, l.text, l.dimension, l.text, l.tendon, l.dimension);
        });
        const test::DxfFile file = test::ReadDxf(path);
        test::ExpectOnlyFiniteNumbers(file);
        EXPECT_EQ(file.Entities("DIMENSION").size(), 97u) << name;
        EXPECT_TRUE(test::AuditedWithoutErrors(path)) << name;
    }
}

}  // namespace
}  // namespace bridge
