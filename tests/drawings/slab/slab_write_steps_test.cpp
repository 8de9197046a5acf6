// The nineteen write steps of the slab bridge sheet: what each writes, in which order, and on
// which of the layer records it is given. Three test layers "L1", "L2", "L3" stand for the
// records in parameter order, so a role handed to the wrong record shows by name.
#include "drawings/slab/slab_fixture.h"

#include "annotation/text_dxf_capture.h"
#include "support/dxf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bridge {
namespace {

using test::Record;

const DL_Attributes kL1 = test::TestLayer("L1");
const DL_Attributes kL2 = test::TestLayer("L2");
const DL_Attributes kL3 = test::TestLayer("L3");

class SlabWriteSteps : public test::FixtureSlabSuite {
protected:
    // What the step writes when given L1, L2, L3 (a step takes those of them it has).
    using Step = std::function<void(const SlabBridgeDrawing&, DL_Dxf&, DL_WriterA*)>;
    static std::vector<Record> Written(const Step& step) {
        return test::CaptureEntities(
            [&](DL_Dxf& dxf, DL_WriterA* dw) { step(Drawing(), dxf, dw); });
    }
};

// "TYPE@layer" per entity.
std::vector<std::string> TypesOnLayers(const std::vector<Record>& entities) {
    std::vector<std::string> result;
    for (const Record& e : entities) result.push_back(e.type + "@" + e.Value(8));
    return result;
}

// Every group as "code=value", the handle and the owner left out (they differ by position).
std::vector<std::string> GroupsBesideHandles(const Record& entity) {
    std::vector<std::string> groups = {entity.type};
    for (const test::Group& g : entity.groups) {
        if (g.code != 5 && g.code != 330) groups.push_back(std::to_string(g.code) + "=" + g.value);
    }
    return groups;
}

std::vector<std::string> Repeat(const std::vector<std::string>& block, size_t times) {
    std::vector<std::string> result;
    for (size_t i = 0; i < times; ++i) result.insert(result.end(), block.begin(), block.end());
    return result;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> result;
    for (const auto& part : parts) result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Each view title: its text and scale text on L1, its underlines on L2 and L3.
TEST_F(SlabWriteSteps, ViewTitlesOutlinesLinesAndLabels) {
    EXPECT_EQ(TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) {
                  d.DrawViewTitles(x, w, kL1, kL2, kL3);
              })),
              Repeat({"TEXT@L1", "TEXT@L1", "LINE@L2", "LINE@L3"}, 2));

    // The elevation outline (4 corners) on L1, then the section outline (8) on L2; both closed.
    const std::vector<Record> outlines =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawOutlines(x, w, kL1, kL2); });
    EXPECT_EQ(TypesOnLayers(outlines),
              (std::vector<std::string>{"LWPOLYLINE@L1", "LWPOLYLINE@L2"}));
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[0].Int(90), 4);
    EXPECT_EQ(outlines[1].Int(90), 8);
    EXPECT_EQ(outlines[0].Int(70) & 1, 1);
    EXPECT_EQ(outlines[1].Int(70) & 1, 1);

    EXPECT_EQ(
        TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawLines(x, w, kL1); })),
        (std::vector<std::string>{"LINE@L1", "LINE@L1"}));

    // Each back-line label: its leader on L1, every text on L2, no bubble circle.
    const std::vector<Record> labels =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawLabels(x, w, kL1, kL2); });
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().type, "LWPOLYLINE");
    size_t leaders = 0;
    for (const Record& e : labels) {
        ASSERT_TRUE(e.type == "LWPOLYLINE" || e.type == "TEXT") << e.type;
        EXPECT_EQ(e.Value(8), e.type == "LWPOLYLINE" ? "L1" : "L2");
        leaders += e.type == "LWPOLYLINE";
    }
    EXPECT_EQ(leaders, 2u);
}

// 4 top-left, 42 top-middle, 4 top-right, 4 + 4 cantilever and 44 bottom dots, in this order.
TEST_F(SlabWriteSteps, SectionDotsListAfterList) {
    const std::vector<Record> dots =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionRebarDots(x, w, kL1); });
    EXPECT_EQ(TypesOnLayers(dots), Repeat({"HATCH@L1"}, 102));
    ASSERT_EQ(dots.size(), 102u);
    const struct {
        size_t index;
        double x;
    } firsts[] = {{0, 50}, {4, 450}, {46, 4650}, {50, 50}, {54, 4650}, {58, 350}, {101, 4650}};
    for (const auto& f : firsts) {
        EXPECT_NEAR(dots[f.index].Real(10, 1) - test::kFixtureG.x, f.x, 1e-6) << f.index;
        EXPECT_NEAR(dots[f.index].Real(40), 8.0, 1e-12);
    }
    EXPECT_NEAR(dots[58].Real(20, 1) - test::kFixtureG.y, -300, 1e-6);
}

TEST_F(SlabWriteSteps, BarsStirrupsMarksAndTextsOfTheSection) {
    const std::vector<Record> top =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTopBarPolyline(x, w, kL1); });
    ASSERT_EQ(TypesOnLayers(top), std::vector<std::string>{"LWPOLYLINE@L1"});
    EXPECT_EQ(top[0].Int(90), 6);
    EXPECT_EQ(top[0].Int(70) & 1, 0);
    const std::vector<Record> u =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawUBarPolyline(x, w, kL1); });
    ASSERT_EQ(TypesOnLayers(u), std::vector<std::string>{"LWPOLYLINE@L1"});
    EXPECT_EQ(u[0].Int(90), 4);

    EXPECT_EQ(TypesOnLayers(
                  Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawRectangles(x, w, kL1); })),
              Repeat({"LWPOLYLINE@L1"}, 11));

    // Fan marks: the common line and one leader per bar, then the circled number.
    const auto fan = [](size_t bars) {
        return Join({{"LINE@L1"}, Repeat({"LINE@L1"}, bars), {"CIRCLE@L1", "TEXT@L2"}});
    };
    EXPECT_EQ(TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) {
                  d.DrawSectionFanMarks(x, w, kL1, kL2);
              })),
              Join({fan(50), fan(44), fan(4), fan(4)}));

    // Arrow marks: the tail and the arrowhead, then the circled number.
    EXPECT_EQ(TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) {
                  d.DrawSectionArrowMarks(x, w, kL1, kL2);
              })),
              Repeat({"LINE@L1", "HATCH@L1", "CIRCLE@L1", "TEXT@L2"}, 4));

    const std::vector<Record> texts =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTexts(x, w, kL1); });
    EXPECT_EQ(TypesOnLayers(texts), Repeat({"TEXT@L1"}, 11));
    for (const Record& t : texts) EXPECT_EQ(t.Value(1), "N7");
}

// 49 top dots, 49 bottom dots, the 4 bar lines, the 49 stirrup lines.
TEST_F(SlabWriteSteps, ElevationDotsThenLines) {
    const std::vector<Record> written = Written(
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawElevationRebarDotsAndLines(x, w, kL1); });
    EXPECT_EQ(TypesOnLayers(written), Join({Repeat({"HATCH@L1"}, 98), Repeat({"LINE@L1"}, 53)}));
    ASSERT_EQ(written.size(), 151u);
    const double topY = test::kFixtureF.y - 28.05;
    const double bottomY = test::kFixtureF.y - 321.15;
    EXPECT_NEAR(written[48].Real(20, 1), topY, 1e-6);
    EXPECT_NEAR(written[49].Real(20, 1), bottomY, 1e-6);
    // Bar lines 0 to 3 at −40, −300, then the cantilever bars; then the first stirrup line.
    EXPECT_NEAR(written[98].Real(20), test::kFixtureF.y - 40, 1e-6);
    EXPECT_NEAR(written[99].Real(20), test::kFixtureF.y - 300, 1e-6);
    EXPECT_NEAR(written[102].Real(10) - test::kFixtureF.x, 70, 1e-6);
    EXPECT_NEAR(written[102].Real(20), topY, 1e-6);
    EXPECT_NEAR(written[102].Real(21), bottomY, 1e-6);
}

TEST_F(SlabWriteSteps, DimensionsMarksRowsAndSectionMark) {
    const std::vector<Record> dims =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawDimensions(x, w, kL1); });
    EXPECT_EQ(TypesOnLayers(dims), Repeat({"DIMENSION@L1"}, 37));
    ASSERT_EQ(dims.size(), 37u);
    EXPECT_EQ(dims[1].Value(1), "49×150");  // the merged top run, in the top chain's place

    const auto fan = Join({{"LINE@L1"}, Repeat({"LINE@L1"}, 49), {"CIRCLE@L1", "TEXT@L2"}});
    EXPECT_EQ(TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) {
                  d.DrawElevationFanMarks(x, w, kL1, kL2);
              })),
              Join({fan, fan}));

    // Two arrow marks; the cantilever row (its tailed arrow, one more arrow, one label); the
    // transverse row (its tailed arrow, 48 more, labels "7" and "6").
    EXPECT_EQ(TypesOnLayers(Written([](auto& d, DL_Dxf& x, DL_WriterA* w) {
                  d.DrawElevationArrowMarksAndLabelRows(x, w, kL1, kL2);
              })),
              Join({Repeat({"LINE@L1", "HATCH@L1", "CIRCLE@L1", "TEXT@L2"}, 2),
                    {"LINE@L1", "HATCH@L1", "HATCH@L1", "CIRCLE@L1", "TEXT@L2"},
                    {"LINE@L1", "HATCH@L1"},
                    Repeat({"HATCH@L1"}, 48),
                    Repeat({"CIRCLE@L1", "TEXT@L2"}, 2)}));

    // The section mark: its labels on the text record (L2), strokes and arrows on L1.
    EXPECT_EQ(TypesOnLayers(Written(
                  [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionMark(x, w, kL1, kL2); })),
              (std::vector<std::string>{"TEXT@L2", "TEXT@L2", "LWPOLYLINE@L1", "LWPOLYLINE@L1",
                                        "LINE@L1", "HATCH@L1", "LINE@L1", "HATCH@L1"}));
}

// Given (L1, L2, L3), a sketch gets them as (text L2, bar L3, annotation L1): every text on L2,
// bar pieces on L3, leaders, zig-zags, bubbles and slope-triangle lines on L1.
TEST_F(SlabWriteSteps, SketchesTakeTheirRecordsAsTextBarAnnotation) {
    const std::vector<Record> sketches =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawBarSketches(x, w, kL1, kL2, kL3); });
    ASSERT_FALSE(sketches.empty());
    // N1 comes first, shortened: the two pieces of its break line on the bar record.
    EXPECT_EQ(TypesOnLayers({sketches[0], sketches[1]}),
              (std::vector<std::string>{"LINE@L3", "LINE@L3"}));
    std::map<std::string, size_t> counts;
    for (const Record& e : sketches) {
        const std::string layer = e.Value(8);
        if (e.type == "TEXT") {
            EXPECT_EQ(layer, "L2");
        } else if (e.type == "LWPOLYLINE" || e.type == "CIRCLE") {
            EXPECT_EQ(layer, "L1") << e.type;
        } else {
            EXPECT_TRUE(e.type == "LINE" || e.type == "ARC") << e.type;
            EXPECT_TRUE(layer == "L3" || (e.type == "LINE" && layer == "L1"))
                << e.type << " on " << layer;
        }
        ++counts[e.type + "@" + layer];
    }
    EXPECT_GT(counts["LINE@L3"], 0u);
    EXPECT_GT(counts["LINE@L1"], 0u);    // the slope triangle of N6
    EXPECT_EQ(counts["CIRCLE@L1"], 7u);  // one callout bubble per bar
    // The last sketch is N7's stirrup: its last entities are on the text and bar records.
    EXPECT_NE(sketches.back().Value(8), "L1");
}

// Given (L1, L2, L3), a table gets them as (texts L2, first underline L3, second underline L1,
// grid L1, outline L3): per table its title text, its underlines, its outline, its grid lines,
// then its cell texts.
TEST_F(SlabWriteSteps, TablesTakeTheirFiveRoles) {
    const std::vector<Record> tables =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTables(x, w, kL1, kL2, kL3); });
    const std::vector<std::string> written = TypesOnLayers(tables);
    std::vector<std::string> expected;
    for (const TitledTable& table : Drawing().QuantityTables()) {
        const Table& t = table.GetTable();
        size_t cells = t.ExtraTexts().size();
        for (const auto& row : t.Cells()) cells += row.size();
        expected = Join({expected,
                         {"TEXT@L2", "LINE@L3", "LINE@L1", "LWPOLYLINE@L3"},
                         Repeat({"LINE@L1"}, t.RowLines().size() + t.ColumnLines().size()),
                         Repeat({"TEXT@L2"}, cells)});
    }
    EXPECT_EQ(written, expected);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables[0].Value(1), "工程数量详表");

    const std::vector<Record> notes =
        Written([](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawNotes(x, w, kL1); });
    EXPECT_EQ(TypesOnLayers(notes), std::vector<std::string>{"MTEXT@L1"});
}

// Every step: nothing without a writer; called twice, the same entities twice.
TEST_F(SlabWriteSteps, StepsChangeNothingAndNeedAWriter) {
    const std::vector<Step> steps = {
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawViewTitles(x, w, kL1, kL2, kL3); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawOutlines(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawLines(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawLabels(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionRebarDots(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTopBarPolyline(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawUBarPolyline(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawRectangles(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionFanMarks(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionArrowMarks(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTexts(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawElevationRebarDotsAndLines(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawDimensions(x, w, kL1); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawElevationFanMarks(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) {
            d.DrawElevationArrowMarksAndLabelRows(x, w, kL1, kL2);
        },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawSectionMark(x, w, kL1, kL2); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawBarSketches(x, w, kL1, kL2, kL3); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawTables(x, w, kL1, kL2, kL3); },
        [](auto& d, DL_Dxf& x, DL_WriterA* w) { d.DrawNotes(x, w, kL1); },
    };
    ASSERT_EQ(steps.size(), 19u);
    for (size_t i = 0; i < steps.size(); ++i) {
        DL_Dxf dxf;
        steps[i](Drawing(), dxf, nullptr);  // returns at once

        const std::vector<Record> once = Written(steps[i]);
        const std::vector<Record> twice = Written([&](auto& d, DL_Dxf& x, DL_WriterA* w) {
            steps[i](d, x, w);
            steps[i](d, x, w);
        });
        EXPECT_FALSE(once.empty()) << "step " << i + 1;
        ASSERT_EQ(twice.size(), 2 * once.size()) << "step " << i + 1;
        for (size_t k = 0; k < once.size(); ++k) {
            EXPECT_EQ(GroupsBesideHandles(twice[once.size() + k]), GroupsBesideHandles(once[k]))
                << "step " << i + 1 << ", entity " << k;
        }
    }
}

}  // namespace
}  // namespace bridge
