/*
 * Feeds small DXF texts through DL_Dxf into a DL_CreationClass and checks the block records, layer
 * colours and console output that result. Read does this for text in memory and returns the
 * results as values. The record of the entities section comes after those of the blocks, so tests
 * look for it at blocks.back(), while the layer list is in the first record. The last test goes
 * through ReadDxfFile with a file on disk instead, because the host's locales matter there.
 */
#include "samples/dxf_reading.h"

#include "samples/dxf_fixture.h"
#include "support/capture_stream.h"
#include "support/temp_dir.h"

#include <dl_dxf.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <locale>
#include <sstream>

namespace bridge {
namespace {

using test::DxfGroups;
using test::DxfText;
using test::FixtureLayer;
using test::LwPolyline;

// Held by value, so that the results outlive the reader and the callback object, which are gone
// when Read returns.
struct Reading {
    std::vector<BlockEntities> blocks;
    std::map<std::string, int> layerColours;
    std::string out;
    std::string err;
};

// Reads the text through the library's reader into a fresh callback object.
Reading Read(const std::string& dxfText) {
    // Both captures start before the reader is made and are still alive when their texts are taken
    // in the return statement, so a message from any step of the reading is collected.
    test::CaptureStream out(std::cout);
    test::CaptureStream err(std::cerr);
    DL_Dxf reader;
    DL_CreationClass creation(reader);
    std::istringstream in(dxfText);
    // ASSERT_TRUE cannot be used in a function that returns a value. A failed reading is recorded
    // here, and the caller still compares whatever was read.
    EXPECT_TRUE(reader.in(in, &creation));
    return {creation.Blocks(), creation.LayerColours(), out.Text(), err.Text()};
}

// One entity of each kind the colour rule applies to, with the entity's own groups put in
// after its type.
struct EntityKind {
    const char* name;
    // Takes the case's layer and colour groups and returns the whole entity as text; the geometry
    // is fixed for the kind.
    std::function<std::string(const test::GroupList&)> write;
    // Picks the list of the record in which this kind is kept. LWPOLYLINE and POLYLINE share one
    // list.
    std::function<std::vector<int>(const BlockEntities&)> keptColours;
};

// Fits any entry with an `attributes` member that has getColor(). The result has one number per
// kept entity in list order, so a single comparison checks both how many were kept and their
// colours: lines with 6 and 3 give {6, 3}.
template <typename Entry>
std::vector<int> ColoursOf(const std::vector<Entry>& entries) {
    std::vector<int> colours;
    for (const Entry& entry : entries) colours.push_back(entry.attributes.getColor());
    return colours;
}

// Puts the entity's own groups between its type and its geometry: LINE with {8, "A"} and {11, "1"}
// becomes 0/LINE, 8/A, 11/1. A group in neither list is not written, so the reader has to supply
// its default.
std::string Entity(const std::string& type, const test::GroupList& own, const test::GroupList& geometry) {
    test::GroupList groups = {{0, type}};
    groups.insert(groups.end(), own.begin(), own.end());
    groups.insert(groups.end(), geometry.begin(), geometry.end());
    return DxfGroups(groups);
}

const std::vector<EntityKind>& EntityKinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between tests.
    static const std::vector<EntityKind> kinds = {
        {"LINE", [](const test::GroupList& own) { return Entity("LINE", own, {{11, "1"}}); },
         [](const BlockEntities& b) { return ColoursOf(b.lines); }},
        {"ARC", [](const test::GroupList& own) { return Entity("ARC", own, {{40, "1"}, {51, "90"}}); },
         [](const BlockEntities& b) { return ColoursOf(b.arcs); }},
        {"CIRCLE", [](const test::GroupList& own) { return Entity("CIRCLE", own, {{40, "1"}}); },
         [](const BlockEntities& b) { return ColoursOf(b.circles); }},
        {"TEXT", [](const test::GroupList& own) { return Entity("TEXT", own, {{1, "t"}}); },
         [](const BlockEntities& b) { return ColoursOf(b.texts); }},
        {"LWPOLYLINE",
         [](const test::GroupList& own) {
             return Entity("LWPOLYLINE", own, {{90, "1"}, {70, "0"}, {10, "1"}, {20, "2"}});
         },
         [](const BlockEntities& b) { return ColoursOf(b.polylines); }},
        {"POLYLINE",
         [](const test::GroupList& own) {
             // The vertex is on layer "A" whatever the case says about the polyline. When the
             // polyline itself is left out, its vertex therefore has a known layer and must still
             // not be kept.
             return Entity("POLYLINE", own, {{66, "1"}, {70, "0"}}) +
                    DxfGroups({{0, "VERTEX"}, {8, "A"}, {10, "1"}, {20, "2"}, {0, "SEQEND"}});
         },
         [](const BlockEntities& b) { return ColoursOf(b.polylines); }},
    };
    return kinds;
}

// Runs eight cases against six kinds. A colour of the entity's own wins, and 256 and 0 stay as
// plain numbers; without one the layer's number is taken, sign included, so -7 stays -7. The layer
// must be in the table in both situations: own colour 6 on layer "Z" does not save the entity.
TEST(DxfReading, ResolvesEveryEntityColourFromItsLayerUnlessItHasItsOwn) {
    const struct {
        const char* name;
        std::optional<std::string> layerColour;  // of layer "A"
        test::GroupList own;                     // the entity's layer and colour groups
        std::optional<int> colour;               // none: left out, "Do not Find"
    } cases[] = {
        {"layer colour", "3", {{8, "A"}}, 3},
        {"own colour", "3", {{8, "A"}, {62, "6"}}, 6},
        {"explicit by-layer number stays", "3", {{8, "A"}, {62, "256"}}, 256},
        {"explicit by-block number stays", "3", {{8, "A"}, {62, "0"}}, 0},
        {"layer switched off", "-7", {{8, "A"}}, -7},
        {"layer record without colour", std::nullopt, {{8, "A"}}, 0},
        {"layer not in the table, own colour", "3", {{8, "Z"}, {62, "6"}}, std::nullopt},
        // Not the library's layer "0", although the table has it.
        {"no layer group", "3", {{62, "6"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        for (const EntityKind& kind : EntityKinds()) {
            const std::string label = std::string(c.name) + ", " + kind.name;
            const Reading reading =
                Read(DxfText({{"0", "7"}, {"A", c.layerColour}}, "", kind.write(c.own)));
            // A file without blocks gives a single record, that of the entities section. The test
            // stops here otherwise, because back() needs a record to exist.
            ASSERT_EQ(reading.blocks.size(), 1u) << label;
            const std::vector<int> colours = kind.keptColours(reading.blocks.back());
            if (c.colour) {
                EXPECT_EQ(colours, std::vector<int>{*c.colour}) << label;
                EXPECT_EQ(reading.err, "") << label;
            } else {
                EXPECT_TRUE(colours.empty()) << label;
                // The message comes once per entity left out. For the polyline kinds this also
                // shows that the vertices add no message of their own.
                EXPECT_EQ(reading.err, "Do not Find\n") << label;
            }
        }
    }
}

// The second LINE has no group 62 and follows one with colour 6. It must get 3 from layer "A"; if
// attributes were carried over from one entity to the next, it would show 6.
TEST(DxfReading, AnEntityWithoutItsOwnColourDoesNotTakeTheColourOfTheOneBefore) {
    const Reading reading = Read(DxfText(
        {{"A", "3"}}, "",
        DxfGroups({{0, "LINE"}, {8, "A"}, {62, "6"}, {0, "LINE"}, {8, "A"}, {0, "CIRCLE"}, {8, "A"}, {62, "1"}})));
    EXPECT_EQ(ColoursOf(reading.blocks.back().lines), (std::vector<int>{6, 3}));
    EXPECT_EQ(ColoursOf(reading.blocks.back().circles), std::vector<int>{1});
}

// "A" is in the table twice, with 3 and then 5. The map that gives entities their colour keeps 3,
// while the list in the record has three entries in file order, the last one with 5.
TEST(DxfReading, LayerTableKeepsTheFirstColourOfANameAndListsEveryRecord) {
    const Reading reading = Read(DxfText({{"A", "3"}, {"B", "-7"}, {"A", "5"}}, "", ""));
    EXPECT_EQ(reading.layerColours, (std::map<std::string, int>{{"A", 3}, {"B", -7}}));
    const std::vector<DL_Attributes>& layers = reading.blocks.front().layers;
    // The loop below indexes `expected` up to layers.size(), so a longer list must stop the test
    // here before it runs past the three entries.
    ASSERT_EQ(layers.size(), 3u);
    const std::pair<std::string, int> expected[] = {{"A", 3}, {"B", -7}, {"A", 5}};
    for (size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].getLayer(), expected[i].first) << i;
        EXPECT_EQ(layers[i].getColor(), expected[i].second) << i;
    }
}

// Without a table not even layer "0" is known, so the LINE and the CIRCLE are both left out and
// each writes its own message.
TEST(DxfReading, AFileWithoutLayerTableKeepsNoEntity) {
    const Reading reading = Read(DxfText(
        {}, "", DxfGroups({{0, "LINE"}, {8, "0"}, {0, "CIRCLE"}, {8, "0"}, {40, "1"}})));
    EXPECT_TRUE(reading.blocks.back().lines.empty());
    EXPECT_TRUE(reading.blocks.back().circles.empty());
    EXPECT_EQ(reading.err, "Do not Find\nDo not Find\n");
}

// A failure is reported at the lines of this helper, not at the caller's, so `what` has to say
// which point was wrong.
void ExpectPoint(const DL_PointData& p, double x, double y, double z, const std::string& what) {
    EXPECT_DOUBLE_EQ(p.x, x) << what;
    EXPECT_DOUBLE_EQ(p.y, y) << what;
    EXPECT_DOUBLE_EQ(p.z, z) << what;
}

// One file holds the five kinds of geometry, with neighbouring coordinates mostly different, so
// that swapped axes or a group stored in the wrong field show up as a wrong number.
TEST(DxfReading, KeepsTheGeometryOfEachKindAsRead) {
    const std::string entities =
        DxfGroups({{0, "LINE"}, {8, "A"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"},
                   {0, "ARC"}, {8, "A"}, {10, "7"}, {20, "8"}, {30, "9"}, {40, "2.5"}, {50, "30"}, {51, "370"},
                   {0, "CIRCLE"}, {8, "A"}, {10, "-1"}, {20, "-2"}, {30, "-3"}, {40, "4"},
                   {0, "TEXT"}, {8, "A"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"},
                   {40, "3.5"}, {41, "0.7"}, {71, "2"}, {72, "1"}, {73, "3"}, {1, "abc"}, {7, "S1"}, {50, "90"},
                   {0, "TEXT"}, {8, "A"}, {1, "plain"}}) +
        LwPolyline("A", std::nullopt, {{0, 0, 0.5}, {4, 0, 0}, {4, 3, 0}}, 1) +
        DxfGroups({{0, "POLYLINE"}, {8, "A"}, {66, "1"}, {70, "0"},
                   {0, "VERTEX"}, {8, "A"}, {10, "1"}, {20, "2"}, {30, "3"}, {42, "-0.25"},
                   {0, "VERTEX"}, {8, "A"}, {10, "4"}, {20, "5"}, {0, "SEQEND"}});
    const Reading reading = Read(DxfText({{"A", "3"}}, "", entities));
    const BlockEntities& model = reading.blocks.back();

    ASSERT_EQ(model.lines.size(), 1u);
    ExpectPoint(model.lines[0].start, 1, 2, 3, "line start");
    ExpectPoint(model.lines[0].end, 4, 5, 6, "line end");

    ASSERT_EQ(model.arcs.size(), 1u);
    ExpectPoint(model.arcs[0].centre, 7, 8, 9, "arc centre");
    EXPECT_DOUBLE_EQ(model.arcs[0].radius, 2.5);
    EXPECT_DOUBLE_EQ(model.arcs[0].startAngle, 30.0);  // degrees, not reduced
    EXPECT_DOUBLE_EQ(model.arcs[0].endAngle, 370.0);

    ASSERT_EQ(model.circles.size(), 1u);
    ExpectPoint(model.circles[0].centre, -1, -2, -3, "circle centre");
    EXPECT_DOUBLE_EQ(model.circles[0].radius, 4.0);

    ASSERT_EQ(model.texts.size(), 2u);
    const TextEntity& full = model.texts[0].text;
    ExpectPoint(full.InsertionPoint(), 1, 2, 3, "text insertion");
    ExpectPoint(full.AlignmentPoint(), 4, 5, 6, "text alignment");
    EXPECT_DOUBLE_EQ(full.Height(), 3.5);
    EXPECT_DOUBLE_EQ(full.WidthFactor(), 0.7);
    EXPECT_EQ(full.GenerationFlags(), 2);
    EXPECT_EQ(full.HorizontalJustification(), 1);
    EXPECT_EQ(full.VerticalJustification(), 3);
    EXPECT_EQ(full.Text(), "abc");
    EXPECT_EQ(full.Style(), "S1");
    EXPECT_DOUBLE_EQ(full.Angle(), 3.141592653589793 / 2.0);  // 90 degrees, once in radians
    // This text has only a layer and its content, so the values below are the defaults for groups
    // that are missing, among them a height of 2.5 and a width factor of 1.
    const TextEntity& plain = model.texts[1].text;
    ExpectPoint(plain.InsertionPoint(), 0, 0, 0, "default insertion");
    EXPECT_DOUBLE_EQ(plain.Height(), 2.5);
    EXPECT_DOUBLE_EQ(plain.WidthFactor(), 1.0);
    EXPECT_EQ(plain.VerticalJustification(), 0);
    EXPECT_EQ(plain.Style(), "");
    EXPECT_DOUBLE_EQ(plain.Angle(), 0.0);

    // The light and the heavy polyline are kept in one list in file order, so index 0 is the
    // LWPOLYLINE and index 1 the POLYLINE.
    ASSERT_EQ(model.polylines.size(), 2u);
    const BlockPolyline& light = model.polylines[0];
    EXPECT_EQ(light.closed, 1);
    ASSERT_EQ(light.vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(light.vertices[0].bulge, 0.5);
    ExpectPoint(light.vertices[2], 4, 3, 0, "light vertex");
    // The fixture writes no group 42 for a bulge of 0, so this also shows that the 0.5 of the
    // first vertex is not carried on to later ones.
    EXPECT_DOUBLE_EQ(light.vertices[2].bulge, 0.0);
    const BlockPolyline& heavy = model.polylines[1];
    EXPECT_EQ(heavy.closed, 0);
    ASSERT_EQ(heavy.vertices.size(), 2u);
    ExpectPoint(heavy.vertices[0], 1, 2, 3, "heavy vertex");
    EXPECT_DOUBLE_EQ(heavy.vertices[0].bulge, -0.25);
    // This vertex has no group 30. Its z must be 0 and not the 3 of the vertex before it.
    ExpectPoint(heavy.vertices[1], 4, 5, 0, "heavy vertex");
}

// Groups 11, 21 and 31 count one by one: 21 and 31 without 11 give (0, 5, 6). A missing coordinate
// is not taken from the insertion point either: with x only, y is 0 although the text is inserted
// at y = 2.
TEST(DxfReading, AnAlignmentCoordinateTheTextLacksIsZero) {
    const struct {
        const char* name;
        test::GroupList alignment;
        double x, y, z;
    } cases[] = {
        {"none", {}, 0, 0, 0},
        {"x only", {{11, "4"}}, 4, 0, 0},
        {"x and y", {{11, "4"}, {21, "5"}}, 4, 5, 0},
        {"y and z", {{21, "5"}, {31, "6"}}, 0, 5, 6},
    };
    for (const auto& c : cases) {
        const Reading reading = Read(DxfText(
            {{"A", "3"}}, "", Entity("TEXT", {{8, "A"}, {10, "1"}, {20, "2"}, {1, "t"}}, c.alignment)));
        ASSERT_EQ(reading.blocks.back().texts.size(), 1u) << c.name;
        const TextEntity& text = reading.blocks.back().texts[0].text;
        ExpectPoint(text.AlignmentPoint(), c.x, c.y, c.z, c.name);
        ExpectPoint(text.InsertionPoint(), 1, 2, 0, c.name);
    }
}

// One count per kept polyline, in list order: {2, 1} shows which polylines are there and that no
// vertex went to the wrong one.
std::vector<size_t> VertexCounts(const BlockEntities& block) {
    std::vector<size_t> counts;
    for (const BlockPolyline& p : block.polylines) counts.push_back(p.vertices.size());
    return counts;
}

// The second and third polylines are on layer "Z", which the table lacks. Their vertices arrive
// after the polyline has been refused and must be dropped with it; added to the last kept polyline
// instead, they would give the first one 2 + 3 + 1 = 6 vertices.
TEST(DxfReading, APolylineLeftOutTakesItsVerticesWithIt) {
    const std::string entities =
        LwPolyline("A", std::nullopt, {{0, 0}, {1, 1}}) +
        LwPolyline("Z", 6, {{5, 5}, {6, 6}, {7, 7}}) +
        DxfGroups({{0, "POLYLINE"}, {8, "Z"}, {66, "1"}, {70, "0"}, {0, "VERTEX"}, {8, "A"}, {10, "8"},
                   {20, "8"}, {0, "SEQEND"}}) +
        LwPolyline("A", std::nullopt, {{9, 9}});
    const Reading reading = Read(DxfText({{"A", "3"}}, "", entities));
    EXPECT_EQ(reading.err, "Do not Find\nDo not Find\n");
    const BlockEntities& model = reading.blocks.back();
    EXPECT_EQ(VertexCounts(model), (std::vector<size_t>{2, 1}));
    ExpectPoint(model.polylines[0].vertices[1], 1, 1, 0, "earlier polyline's last vertex");
    ExpectPoint(model.polylines[1].vertices[0], 9, 9, 0, "later polyline's vertex");
}

// The block's record has a polyline, but the stray VERTEX comes in the entities section, whose
// record has none yet. It must neither reach back to the block's polyline nor count on a last
// polyline being there. The LINE after it shows that reading goes on.
TEST(DxfReading, AVertexWithoutAPolylineOfItsRecordIsIgnored) {
    const std::string blocks = DxfGroups({{0, "BLOCK"}, {8, "A"}, {2, "B1"}, {70, "0"}}) +
                               LwPolyline("A", std::nullopt, {{0, 0}, {1, 1}}) +
                               DxfGroups({{0, "ENDBLK"}});
    const std::string entities =
        DxfGroups({{0, "VERTEX"}, {8, "A"}, {10, "5"}, {20, "5"}, {0, "LINE"}, {8, "A"}});
    const Reading reading = Read(DxfText({{"A", "3"}}, blocks, entities));
    ASSERT_EQ(reading.blocks.size(), 2u);
    EXPECT_EQ(VertexCounts(reading.blocks[0]), std::vector<size_t>{2});
    EXPECT_TRUE(reading.blocks[1].polylines.empty());
    EXPECT_EQ(reading.blocks[1].lines.size(), 1u);
}

// The order is the insertion point x, y, z and then the scale x, y, z, so "field 3" in a failure
// is the x scale.
void ExpectPlacement(const BlockEntities& b, const double (&expected)[6], const std::string& what) {
    const double actual[6] = {b.insertionX, b.insertionY, b.insertionZ, b.scaleX, b.scaleY, b.scaleZ};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(actual[i], expected[i]) << what << " field " << i;
}

// The records come in file order, the entities section last. The INSERT gives B2 the point (5, 6,
// 7) and the scale (2, 3, 4). No record is called NONE, so the 9s of the second INSERT must turn
// up nowhere, and the ARC behind it is still kept.
TEST(DxfReading, BlocksEachGetARecordAndInsertsMarkThem) {
    const std::string blocks =
        DxfGroups({{0, "BLOCK"}, {8, "A"}, {2, "B1"}, {70, "0"}, {0, "LINE"}, {8, "A"}, {0, "ENDBLK"},
                   {0, "BLOCK"}, {8, "A"}, {2, "B2"}, {70, "0"}, {0, "CIRCLE"}, {8, "A"}, {40, "1"},
                   {0, "ENDBLK"}});
    const std::string entities =
        DxfGroups({{0, "INSERT"}, {8, "A"}, {2, "B2"}, {10, "5"}, {20, "6"}, {30, "7"}, {41, "2"}, {42, "3"},
                   {43, "4"}, {0, "INSERT"}, {8, "A"}, {2, "NONE"}, {10, "9"}, {41, "9"}, {0, "ARC"},
                   {8, "A"}, {40, "1"}});
    const Reading reading = Read(DxfText({{"A", "3"}, {"B", "4"}}, blocks, entities));

    ASSERT_EQ(reading.blocks.size(), 3u);
    const BlockEntities& b1 = reading.blocks[0];
    const BlockEntities& b2 = reading.blocks[1];
    const BlockEntities& model = reading.blocks[2];
    EXPECT_EQ(b1.name, "B1");
    EXPECT_EQ(b1.inserted, 0);
    // A record nobody inserts keeps its starting values, and these are (1, 1, 0) for the point,
    // not the origin.
    ExpectPlacement(b1, {1, 1, 0, 1, 1, 1}, "B1, never inserted");
    EXPECT_EQ(b1.lines.size(), 1u);
    EXPECT_EQ(b1.layers.size(), 2u);  // the table came while the first record was the last

    EXPECT_EQ(b2.name, "B2");
    EXPECT_EQ(b2.inserted, 1);
    ExpectPlacement(b2, {5, 6, 7, 2, 3, 4}, "B2");
    EXPECT_EQ(b2.circles.size(), 1u);
    EXPECT_TRUE(b2.layers.empty());

    // The insert of an unknown block changed nothing, the model record included.
    EXPECT_EQ(model.name, "entities");
    // This record counts as inserted although no INSERT names it.
    EXPECT_EQ(model.inserted, 1);
    ExpectPlacement(model, {1, 1, 0, 1, 1, 1}, "entities");
    EXPECT_EQ(model.arcs.size(), 1u);
    EXPECT_TRUE(model.lines.empty());
}

// Each INSERT marks the first record that has its block name when the INSERT is read: not a later
// record of the same name, not one that had the name before a BLOCK renamed it, and not a block
// defined after it.
TEST(DxfReading, AnInsertMarksTheFirstRecordThatHasItsNameAtThatPoint) {
    // One number serves as x and y, and the x scale alone is given, so a marked record shows (x,
    // x, 0) with the scale 2, 1, 1 and is easy to tell from an unmarked one at (1, 1, 0) with
    // scale 1.
    const auto insert = [](const std::string& name, const std::string& x) {
        return DxfGroups({{0, "INSERT"}, {8, "A"}, {2, name}, {10, x}, {20, x}, {41, "2"}});
    };
    const auto block = [](const std::string& name) {
        return DxfGroups({{0, "BLOCK"}, {8, "A"}, {2, name}, {70, "0"}});
    };
    const std::string endBlock = DxfGroups({{0, "ENDBLK"}});
    // Record 0 is renamed twice (X, then Y) before its ENDBLK; records 1 and 2 are both B1.
    const std::string blocks = block("X") + block("Y") + insert("X", "1") + insert("entities", "1") + endBlock +
                               block("B1") + insert("B2", "1") + endBlock + block("B1") + endBlock + block("B2") +
                               endBlock;
    // A later INSERT of the same name overwrites the earlier one: B1 gets 5 and then 6, and ends
    // at 6. The 3 for X goes nowhere, since record 0 is called Y by now.
    const std::string entities = insert("B1", "5") + insert("entities", "7") + insert("Y", "9") + insert("X", "3") +
                                 insert("B1", "6");
    const Reading reading = Read(DxfText({{"A", "3"}}, blocks, entities));

    const struct {
        const char* name;
        int inserted;
        double at;  // x and y of the insertion point
        double scaleX;
    } expected[] = {{"Y", 1, 9, 2}, {"B1", 1, 6, 2}, {"B1", 0, 1, 1}, {"B2", 0, 1, 1}, {"entities", 1, 7, 2}};
    // Four ENDBLK groups give four block records, and the entities section adds the fifth.
    ASSERT_EQ(reading.blocks.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const BlockEntities& b = reading.blocks[i];
        EXPECT_EQ(b.name, expected[i].name) << i;
        EXPECT_EQ(b.inserted, expected[i].inserted) << i;
        ExpectPlacement(b, {expected[i].at, expected[i].at, 0, expected[i].scaleX, 1, 1},
                        "record " + std::to_string(i));
    }
}

TEST(DxfReading, ThreeDFacePrintsItsCornersAndAttributesAndIsNotKept) {
    // Numbers have three decimals and fill at least six places: 1 is padded to " 1.000", while
    // 1234.5678 is rounded to 1234.568 and takes more room.
    const std::string corners =
        "3DFACE\n"
        "   corner 0:  1.000  2.000  3.000\n"
        "   corner 1:  4.000  5.000  6.000\n"
        "   corner 2:  7.000  8.000  9.000\n"
        "   corner 3: 10.500 -11.250 1234.568\n";
    // A missing colour, width or line type prints as BYLAYER. Colour 0 and width -2 print as
    // BYBLOCK and width -3 as DEFAULT, while 5 and 25 appear as numbers.
    const struct {
        const char* name;
        test::GroupList attributes;
        std::string line;
    } cases[] = {
        {"by layer", {{8, "A"}}, "  Attributes: Layer: A,  Color: BYLAYER Width: BYLAYER Type: BYLAYER\n"},
        {"by block",
         {{8, "A"}, {6, "DASHED"}, {62, "0"}, {370, "-2"}},
         "  Attributes: Layer: A,  Color: BYBLOCK Width: BYBLOCK Type: DASHED\n"},
        // The colour rule is not applied: a layer missing from the table is printed as well.
        {"numbers", {{8, "Q"}, {62, "5"}, {370, "25"}}, "  Attributes: Layer: Q,  Color: 5 Width: 25 Type: BYLAYER\n"},
        {"default width", {{8, "A"}, {370, "-3"}}, "  Attributes: Layer: A,  Color: BYLAYER Width: DEFAULT Type: BYLAYER\n"},
    };
    for (const auto& c : cases) {
        test::GroupList face = {{0, "3DFACE"}};
        face.insert(face.end(), c.attributes.begin(), c.attributes.end());
        const test::GroupList points = {{10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"},
                                        {12, "7"}, {22, "8"}, {32, "9"}, {13, "10.5"}, {23, "-11.25"},
                                        {33, "1234.5678"}};
        face.insert(face.end(), points.begin(), points.end());
        const Reading reading = Read(DxfText({{"A", "3"}}, "", DxfGroups(face)));
        // The whole output is compared, so an extra line or a second print of the face would fail
        // as well.
        EXPECT_EQ(reading.out, corners + c.line) << c.name;
        EXPECT_EQ(reading.err, "") << c.name;
        const BlockEntities& model = reading.blocks.back();
        EXPECT_TRUE(model.lines.empty() && model.polylines.empty() && model.circles.empty() &&
                    model.arcs.empty() && model.texts.empty())
            << c.name;
    }
}

// A decimal comma and a point that groups thousands: under it a stream reads "10.5" as 10.
struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte 3, not the digit: groups of three, so that 1234.5 is written as
    // 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

// A host of the library may have set its own locales (a C++ host its global locale, any host the
// C locale): the file is read as in the classic locale all the same, and the host keeps both.
TEST(ReadDxfFile, ReadsNumbersAsTheClassicLocaleDoesAndLeavesTheHostsLocalesAsTheyWere) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        // Written before the global locale changes, because the streams that format the numbers
        // take the global locale of the moment; later, 10.5 would go into the file as 10,5.
        std::ofstream(dir / "in.dxf") << DxfText({{"M", "6"}}, "", LwPolyline("M", std::nullopt, {{10.5, 0.25}, {1234.5, -2.75}}));
        // Copied into a string at once, since a later setlocale call may overwrite the text behind
        // the returned pointer.
        const std::string initial = std::setlocale(LC_ALL, nullptr);
        // Changing one category makes the C locale differ from plain "C", so a reading that simply
        // left "C" behind would be noticed.
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        const std::string hostC = std::setlocale(LC_ALL, nullptr);
        // The locale owns the new facet and deletes it together with the last copy of itself.
        const std::locale host(std::locale::classic(), new DecimalComma);
        const std::locale previous = std::locale::global(host);

        DL_Dxf reader;
        DL_CreationClass creation(reader);
        // The result is kept and asserted further down: an ASSERT that fails here would leave the
        // lambda with the changed locales still in force for the tests that follow.
        const bool read = ReadDxfFile(dir / "in.dxf", reader, creation);
        // Read before the test puts back its own global locale, which sets the C locale too.
        const std::string cAfter = std::setlocale(LC_ALL, nullptr);
        // One call does two things: it puts the old global locale back and returns the one the
        // reading left in force.
        const std::locale globalAfter = std::locale::global(previous);
        // Comes after the C++ locale is put back, since that step can set the C locale too and
        // would undo this one.
        std::setlocale(LC_ALL, initial.c_str());

        ASSERT_TRUE(read);
        // A locale without a name equals only itself and its copies, so one rebuilt with the same
        // facets would not pass.
        EXPECT_TRUE(globalAfter == host);
        EXPECT_EQ(cAfter, hostC);
        ASSERT_EQ(creation.Blocks().back().polylines.size(), 1u);
        const std::vector<DL_VertexData>& vertices = creation.Blocks().back().polylines[0].vertices;
        ASSERT_EQ(vertices.size(), 2u);
        // Exact comparison is right here: 10.5, 0.25, 1234.5 and -2.75 are sums of powers of two,
        // which a double holds without rounding.
        EXPECT_EQ(vertices[0].x, 10.5);
        EXPECT_EQ(vertices[0].y, 0.25);
        EXPECT_EQ(vertices[1].x, 1234.5);
        EXPECT_EQ(vertices[1].y, -2.75);
    });
}

}  // namespace
}  // namespace bridge
