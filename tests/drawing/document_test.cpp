/*
 * Writes drawings through OpenDrawing and CloseDrawing and checks the DXF they leave on disk, then
 * the ways an open, a write or a close can fail. Many tests go through WriteDrawing, which opens,
 * lets a callback add entities and closes; the result is read back from the folder Drawing and
 * compared by section, table and record. The configuration is process-wide, so a test installs the
 * globals it draws with, and one that swaps them restores the fixture or leaves that to the next
 * SetUp. Handles are compared as fixed text, so one more object in a table or block shifts
 * expectations in several tests. Size limits and refused system calls are applied in a child
 * process.
 */
#include "drawing/document.h"

#include "drawing/dxf_writer.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "support/capture_stream.h"
#include "support/dxf_reader.h"
#include "support/child_process.h"
#include "support/file_faults.h"
#include "support/fixture_configuration.h"
#include "support/group_sequence.h"
#include "support/stdout_capture.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace bridge {
namespace {

using test::DxfFile;
using test::ExpectGroups;
using test::G;
using test::R;
using test::Record;
using Expected = std::vector<test::ExpectedGroup>;
namespace fs = std::filesystem;

// Opens and closes one drawing in the current directory; `entities` writes between.
bool WriteDrawing(const std::string& name,
                  const std::function<void(DL_Dxf&, DL_WriterA&)>& entities = {}) {
    // The same DL_Dxf has to serve the open, the entities and the close, because OpenDrawing sets
    // its version and entity writers read it from there.
    DL_Dxf dxf;
    DL_WriterA* dw = nullptr;
    // A failed open returns before the callback runs and without a close, as no writer was handed
    // out.
    if (!OpenDrawing(dxf, dw, name)) return false;
    EXPECT_NE(dw, nullptr);
    // Calling an empty std::function throws, hence the test; without a callback the drawing
    // consists of the frame alone.
    if (entities) entities(dxf, *dw);
    // The result of the close is the result of the whole drawing: a write that failed earlier
    // shows up here as false.
    return CloseDrawing(dxf, dw);
}

// Has the signature of WriteDrawing's callback, so it can be passed by name. Layer, colour and
// line type are literals and not read from Globals(), so the line's own attributes do not change
// with the installed configuration.
void WriteOneLine(DL_Dxf& dxf, DL_WriterA& dw) {
    dxf.writeLine(dw, DL_LineData(0, 0, 0, 1, 1, 0), DL_Attributes("构造", 2, -1, "BYLAYER", 1.0));
}

// SetUp installs the fixture configuration before each test, so a test that replaces the globals
// leaves nothing behind for the next Frame test. WriteDrawing writes under the current directory
// while the tests read under dir_.Path(), so the two must be the same folder for the whole test. A
// new folder per test lets many of them reuse the name frame.dxf.
class Frame : public ::testing::Test {
protected:
    void SetUp() override { test::InstallFixtureConfiguration(); }
    test::ScopedTempDir dir_;
};

// Pins the outline of a drawing without entities: the leading comment group, the header variables,
// the order of the sections and the head of each table. ANSI_936 declares the code page of the
// Chinese names, which are written as GBK; $INSUNITS 4 stands for millimetres.
TEST_F(Frame, HeaderSectionsAndTableHeads) {
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");

    ASSERT_FALSE(file.groups.empty());
    EXPECT_EQ(file.groups[0].code, 999);
    EXPECT_EQ(file.groups[0].value, "dxflib 3.12.2.0");
    ExpectGroups(file.FindSection("HEADER").groups,
                 {G(9, "$ACADVER"), G(1, "AC1015"), G(9, "$DWGCODEPAGE"), G(3, "ANSI_936"),
                  G(9, "$HANDSEED"), G(5, "FFFF"), G(9, "$MEASUREMENT"), G(70, "1"),
                  G(9, "$INSUNITS"), G(70, "4")});

    std::vector<std::string> sections;
    for (const auto& s : file.sections) sections.push_back(s.name);
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_TRUE(file.endsWithEof);

    struct Head {
        const char* name;
        const char* handle;
        const char* count;
    };
    // The third column is group 70 as written, not the number of records that follow: LTYPE says 1
    // and holds five records, DIMSTYLE says 99 and holds six. Handles are hexadecimal text, so A
    // comes after 9.
    const Head heads[] = {{"VPORT", "8", "1"},  {"LTYPE", "5", "1"}, {"LAYER", "2", "1"},
                          {"STYLE", "3", "1"},  {"VIEW", "6", "0"},  {"UCS", "7", "0"},
                          {"APPID", "9", "1"},  {"DIMSTYLE", "A", "99"},
                          {"BLOCK_RECORD", "1", "1"}};
    const auto& tables = file.FindSection("TABLES").tables;
    // Fatal because the loop below runs over the tables found but indexes heads; an extra table
    // would read past its end.
    ASSERT_EQ(tables.size(), std::size(heads));
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(heads[i].name);
        EXPECT_EQ(tables[i].name, heads[i].name);
        EXPECT_EQ(tables[i].head.Value(5), heads[i].handle);
        EXPECT_EQ(tables[i].head.Value(70), heads[i].count);
    }
    EXPECT_TRUE(file.FindTable("VIEW").records.empty());
    EXPECT_TRUE(file.FindTable("UCS").records.empty());
    EXPECT_TRUE(file.Entities().empty());
}

// The view is 297 high (40) with a width to height ratio of 1.92798353909465 (41). Its centre is
// half of each: 297 / 2 = 148.5 for group 22 and 148.5 × 1.92798353909465 = 286.3055… for group
// 12, which puts the lower left corner of the view at the origin. Changing the height or the ratio
// means changing the centre with it.
TEST_F(Frame, ViewportTable) {
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");
    const auto& records = file.FindTable("VPORT").records;
    ASSERT_EQ(records.size(), 1u);
    // Snap (75) and grid (76) off.
    ExpectGroups(records[0].groups,
                 {G(5, "30"), G(100, "AcDbSymbolTableRecord"), G(100, "AcDbViewportTableRecord"),
                  G(2, "*Active"), G(70, "0"), G(10, "0.0"), G(20, "0.0"), G(11, "1.0"),
                  G(21, "1.0"), R(12, 286.3055555555555), G(22, "148.5"), G(13, "0.0"),
                  G(23, "0.0"), G(14, "10.0"), G(24, "10.0"), G(15, "10.0"), G(25, "10.0"),
                  G(16, "0.0"), G(26, "0.0"), G(36, "1.0"), G(17, "0.0"), G(27, "0.0"),
                  G(37, "0.0"), G(40, "297.0"), R(41, 1.92798353909465), G(42, "50.0"),
                  G(43, "0.0"), G(44, "0.0"), G(50, "0.0"), G(51, "0.0"), G(71, "0"),
                  G(72, "100"), G(73, "1"), G(74, "3"), G(75, "0"), G(76, "0"), G(77, "0"),
                  G(78, "0"), G(281, "0"), G(65, "1"), G(110, "0.0"), G(120, "0.0"),
                  G(130, "0.0"), G(111, "1.0"), G(121, "0.0"), G(131, "0.0"), G(112, "0.0"),
                  G(122, "1.0"), G(132, "0.0"), G(79, "0"), G(146, "0.0")});
}

// The handles checked here are part of one hexadecimal run through the file: 30 for the viewport,
// 31 and 32 for the ISO line types, 33 to 38 for the layers after "0", 39 to 40 for the text
// styles, 41 and 42 for two applications, 43 and 44 for two block records, 45 to 49 in BLOCKS and
// 4A for the first entity. An added layer or style moves everything behind it by one.
TEST_F(Frame, LineTypesLayersStylesAndApplications) {
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");

    const auto& ltypes = file.FindTable("LTYPE").records;
    const char* ltypeNames[] = {"CONTINUOUS", "ACAD_ISO02W100", "ACAD_ISO04W100", "BYLAYER", "BYBLOCK"};
    // CONTINUOUS, BYLAYER and BYBLOCK have handles outside the run, so the column does not ascend;
    // 31 and 32 are the ones counted on from the viewport's 30.
    const char* ltypeHandles[] = {"16", "31", "32", "15", "14"};
    ASSERT_EQ(ltypes.size(), 5u);
    for (size_t i = 0; i < ltypes.size(); ++i) {
        EXPECT_EQ(ltypes[i].Value(2), ltypeNames[i]);
        EXPECT_EQ(ltypes[i].Value(5), ltypeHandles[i]);
    }
    // Pattern length 15 for both dashed types, whatever their dashes add up to.
    EXPECT_EQ(ltypes[1].Value(3), "ISO dash __ __ __ __ __ __ __ __ __ __ __ __ __");
    // Summing the lengths would give 15 + 3 = 18 here and 20 + 3 + 0 + 3 = 26 for the long-dash
    // type, so 15 is a fixed value in both.
    EXPECT_EQ(ltypes[1].Real(40), 15.0);
    EXPECT_EQ(ltypes[1].Int(73), 2);
    EXPECT_EQ(ltypes[1].Real(49, 0), 15.0);
    EXPECT_EQ(ltypes[1].Real(49, 1), -3.0);
    EXPECT_EQ(ltypes[2].Value(3), "ISO long-dash dot ____ . ____ . ____ . ____ . _");
    EXPECT_EQ(ltypes[2].Real(40), 15.0);
    ASSERT_EQ(ltypes[2].Count(49), 4u);
    // In DXF a positive length is a dash, a negative one a gap and 0 a dot: dash 20, gap 3, dot,
    // gap 3. Group 49 repeats once per element, hence the index passed to Real.
    const double iso04[] = {20, -3, 0, -3};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ltypes[2].Real(49, i), iso04[i]);

    struct Layer {
        const char* name;
        const char* handle;
        int colour;
        int weight;
        const char* lineType;
    };
    // Weights are in hundredths of a millimetre, so 35 means 0.35 mm. The two line types other
    // than CONTINUOUS must match names in the LTYPE table above, since a layer refers to its line
    // type by name.
    const Layer layers[] = {{"0", "10", 7, 25, "CONTINUOUS"},
                            {"钢束", "33", 5, 35, "CONTINUOUS"},
                            {"标注", "34", 4, 30, "CONTINUOUS"},
                            {"构造", "35", 2, 18, "CONTINUOUS"},
                            {"文字", "36", 6, 50, "CONTINUOUS"},
                            {"虚线", "37", 3, 25, "ACAD_ISO02W100"},
                            {"中心线", "38", 1, 13, "ACAD_ISO04W100"}};
    const auto& layerRecords = file.FindTable("LAYER").records;
    ASSERT_EQ(layerRecords.size(), std::size(layers));
    for (size_t i = 0; i < layerRecords.size(); ++i) {
        SCOPED_TRACE(layers[i].name);
        EXPECT_EQ(layerRecords[i].Value(2), layers[i].name);
        EXPECT_EQ(layerRecords[i].Value(5), layers[i].handle);
        EXPECT_EQ(layerRecords[i].Int(62), layers[i].colour);
        EXPECT_EQ(layerRecords[i].Int(370), layers[i].weight);
        EXPECT_EQ(layerRecords[i].Value(6), layers[i].lineType);
    }

    struct Style {
        const char* name;
        const char* handle;
        double height;
        const char* font;
    };
    // The order matters beyond this table: Standard gets 39, which the dimension styles point at
    // through group 340, and the three fonts behind it get 3A to 3C, which
    // DimStyleNamesItsTextStyleByHandle expects.
    const Style styles[] = {{"Standard", "39", 2.75, "楷体"}, {"宋体", "3A", 2.75, "宋体"},
                            {"仿宋", "3B", 2.75, "仿宋"},     {"黑体", "3C", 2.75, "黑体"},
                            {"表格", "3D", 3.25, "楷体"},     {"标题", "3E", 5.5, "楷体"},
                            {"副标题", "3F", 4.5, "楷体"},    {"标注", "40", 2.75, "楷体"}};
    const auto& styleRecords = file.FindTable("STYLE").records;
    ASSERT_EQ(styleRecords.size(), std::size(styles));
    for (size_t i = 0; i < styleRecords.size(); ++i) {
        SCOPED_TRACE(styles[i].name);
        EXPECT_EQ(styleRecords[i].Value(2), styles[i].name);
        EXPECT_EQ(styleRecords[i].Value(5), styles[i].handle);
        EXPECT_EQ(styleRecords[i].Real(40), 0.0);  // height not fixed
        EXPECT_EQ(styleRecords[i].Real(41), 0.7);
        // Group 42 is the last height used, so the configured height is kept there as a default
        // while the 0 in group 40 leaves each text free to have its own.
        EXPECT_EQ(styleRecords[i].Real(42), styles[i].height);
        EXPECT_EQ(styleRecords[i].Value(1000), styles[i].font);
    }

    // Extended data may only name registered applications. The two ACAD_DSTYLE_DIMEXT names are
    // the ones DimStyleRecord expects behind group 1001, so they have to stay in this table as
    // long as a dimension style writes them.
    const auto& appids = file.FindTable("APPID").records;
    ASSERT_EQ(appids.size(), 3u);
    EXPECT_EQ(appids[0].Value(2), "ACAD");
    EXPECT_EQ(appids[0].Value(5), "12");
    EXPECT_EQ(appids[1].Value(2), "ACAD_DSTYLE_DIMEXT_ENABLED");
    EXPECT_EQ(appids[1].Value(5), "41");
    EXPECT_EQ(appids[2].Value(2), "ACAD_DSTYLE_DIMEXT_LENGTH");
    EXPECT_EQ(appids[2].Value(5), "42");
}

// A DIMSTYLE record of the fixture after its opening group.
Expected DimStyleRecord(const char* handle, const char* name, double scale, bool fixedExtension) {
    // Handle, name, scale and the extension data are what differs between the styles; the rest is
    // common to all six. The handle stands in group 105 because DIMSTYLE records use 5 for another
    // purpose. Group 340 holds a handle, not a name: 39 is the text style Standard.
    Expected groups = {
        G(105, handle), G(100, "AcDbSymbolTableRecord"), G(100, "AcDbDimStyleTableRecord"),
        G(2, name), R(40, scale), G(41, "2.25"), G(42, "0.75"), G(43, "3.75"), G(44, "1.25"),
        G(70, "0"), G(73, "0"), G(74, "0"), G(77, "1"), G(78, "8"), G(140, "2.75"),
        G(141, "2.5"), R(143, 0.03937007874016), G(144, "1.5"), G(147, "0.625"), G(171, "3"),
        G(172, "1"), G(174, "1"), G(175, "1"), G(271, "1"), G(272, "2"), G(274, "3"),
        G(278, "0"), G(279, "2"), G(283, "0"), G(284, "8"), G(340, "39")};
    // AC1015 has no group of its own for a fixed extension line length, so it travels as extended
    // data behind the regular groups: one application switches it on (value 1), the other carries
    // the length 3.5. Both parts are present or neither is.
    if (fixedExtension) {
        groups.insert(groups.end(), {G(1001, "ACAD_DSTYLE_DIMEXT_ENABLED"), G(1070, "383"),
                                     G(1070, "1"), G(1001, "ACAD_DSTYLE_DIMEXT_LENGTH"),
                                     G(1070, "378"), G(1040, "3.5")});
    }
    return groups;
}

// The styles are numbered apart from the rest of the file, from 27 to 2C, below the 30 where the
// viewport starts the general run. There is room for nine: a tenth style counted on in the same
// way would get 27 + 9 = 30 in hexadecimal and collide with the viewport.
TEST_F(Frame, DimensionStyleTable) {
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");
    const auto& table = file.FindTable("DIMSTYLE");
    ExpectGroups(table.head.groups, {G(2, "DIMSTYLE"), G(5, "A"), G(100, "AcDbSymbolTable"),
                                     G(70, "99"), G(100, "AcDbDimStyleTable"), G(71, "0")});
    // Scales: 梁板图 11 → Dim25, 断面 13 → Dim50, 立/平面 17 → Dim100.
    const Expected records[] = {
        DimStyleRecord("27", "Dim25u", 11, false), DimStyleRecord("28", "Dim50u", 13, false),
        DimStyleRecord("29", "Dim100u", 17, false), DimStyleRecord("2A", "Dim25", 11, true),
        DimStyleRecord("2B", "Dim50", 13, true), DimStyleRecord("2C", "Dim100", 17, true)};
    ASSERT_EQ(table.records.size(), std::size(records));
    for (size_t i = 0; i < table.records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.records[i].type, "DIMSTYLE");
        ExpectGroups(table.records[i].groups, records[i]);
    }
}

TEST_F(Frame, NoDimextDataWithoutAFixedExtensionLength) {
    // The section is appended to the fixture's text, so the test relies on a later value replacing
    // an earlier one for the same key. With length 0 the three styles without the "u" lose their
    // extension data too.
    InstallGlobals(BuildGlobalsFromText(test::FixtureConfigurationText() +
                                        "[标注设置]\n尺寸界线固定长度(mm)=0\n"));
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");
    const auto& records = file.FindTable("DIMSTYLE").records;
    ASSERT_EQ(records.size(), 6u);
    for (const Record& r : records) {
        // Group 1001 opens extended data, so its absence means the record has none. The style's
        // name is printed on failure because the loop gives no other hint which record it was.
        EXPECT_FALSE(r.Has(1001)) << r.Value(2);
        EXPECT_EQ(r.Value(340), "39");
    }
}

TEST_F(Frame, BlockRecordsAndBlocks) {
    ASSERT_TRUE(WriteDrawing("frame.dxf"));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");

    const auto& blockRecords = file.FindTable("BLOCK_RECORD").records;
    const char* recordNames[] = {"*Model_Space", "*Paper_Space", "*Paper_Space0", "TK", "钢筋点"};
    // The three layout records have fixed handles; TK and 钢筋点 take 43 and 44, following the 42 of
    // the last application.
    const char* recordHandles[] = {"1F", "1B", "23", "43", "44"};
    ASSERT_EQ(blockRecords.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(blockRecords[i].Value(2), recordNames[i]);
        EXPECT_EQ(blockRecords[i].Value(5), recordHandles[i]);
    }

    const auto& blocks = file.FindSection("BLOCKS").records;
    // Each block takes a BLOCK and an ENDBLK record, so *Paper_Space begins at index 2, TK at 6
    // and 钢筋点 at 8. The last one has its hatch in between, at index 9, which makes eleven records
    // for five blocks. The indexes used below depend on this.
    const char* types[] = {"BLOCK", "ENDBLK", "BLOCK", "ENDBLK", "BLOCK", "ENDBLK",
                           "BLOCK", "ENDBLK", "BLOCK", "HATCH",  "ENDBLK"};
    const char* handles[] = {"20", "21", "1C", "1D", "24", "25", "45", "46", "47", "48", "49"};
    ASSERT_EQ(blocks.size(), std::size(types));
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].type, types[i]) << i;
        EXPECT_EQ(blocks[i].Value(5), handles[i]) << i;
    }
    // Group 67 with value 1 places the block in paper space; TK and 钢筋点 below are expected without
    // it.
    ExpectGroups(blocks[2].groups,
                 {G(5, "1C"), G(100, "AcDbEntity"), G(67, "1"), G(8, "0"),
                  G(100, "AcDbBlockBegin"), G(2, "*Paper_Space"), G(70, "0"), G(10, "0.0"),
                  G(20, "0.0"), G(30, "0.0"), G(3, "*Paper_Space"), G(1, "")});
    // The title frame is an external reference (flags 36) to the Windows path as written.
    ExpectGroups(blocks[6].groups,
                 {G(5, "45"), G(100, "AcDbEntity"), G(8, "0"), G(100, "AcDbBlockBegin"),
                  G(2, "TK"), G(70, "36"), G(10, "0.0"), G(20, "0.0"), G(30, "0.0"),
                  G(3, "TK"), G(1, "..\\support\\TK.dwg")});
    ExpectGroups(blocks[8].groups,
                 {G(5, "47"), G(100, "AcDbEntity"), G(8, "0"), G(100, "AcDbBlockBegin"),
                  G(2, "钢筋点"), G(70, "0"), G(10, "0.0"), G(20, "0.0"), G(30, "0.0"),
                  G(3, "钢筋点"), G(1, "")});
    // One SOLID hatch of the r = 10 circle on layer 钢束 (colour 5 in the fixture).
    ExpectGroups(blocks[9].groups,
                 {G(5, "48"), G(100, "AcDbEntity"), G(8, "钢束"), G(62, "5"), G(370, "-1"),
                  G(48, "1.0"), G(6, "BYLAYER"), G(100, "AcDbHatch"), G(10, "0.0"),
                  G(20, "0.0"), G(30, "0.0"), G(210, "0.0"), G(220, "0.0"), G(230, "1.0"),
                  G(2, "SOLID"), G(70, "1"), G(71, "0"), G(91, "1"), G(92, "1"), G(93, "1"),
                  G(72, "2"), G(10, "0.0"), G(20, "0.0"), G(40, "10.0"), G(50, "0.0"),
                  G(51, "360.0"), G(73, "1"), G(97, "0"), G(75, "0"), G(76, "1"), G(98, "0"),
                  G(1001, "ACAD"), G(1010, "0.0"), G(1020, "0.0"), G(1030, "0")});
}

TEST_F(Frame, EntitiesFollowFromHandle4AAndObjectsPointAtWrittenHandles) {
    ASSERT_TRUE(WriteDrawing("frame.dxf", WriteOneLine));
    const DxfFile file = test::ReadDxf(dir_.Path() / "Drawing" / "frame.dxf");
    const auto lines = file.Entities("LINE");
    ASSERT_EQ(lines.size(), 1u);
    // The last ENDBLK has 49, and the next hexadecimal number is 4A. A new table record or block
    // entity that takes a handle from the run changes this value.
    EXPECT_EQ(lines[0].Value(5), "4A");

    const auto& objects = file.FindSection("OBJECTS").records;
    ASSERT_FALSE(objects.empty());
    const Record& root = objects[0];
    EXPECT_EQ(root.Value(5), "C");
    std::set<std::string> defined;
    // Handles of every record in the section, the root dictionary included, gathered first because
    // an entry may point at an object further on in the file.
    for (const Record& r : objects) defined.insert(r.Value(5));
    // Besides looking for the name, the flag keeps the test from passing on an empty root: with no
    // entries the loop checks nothing, and the flag stays false.
    bool namesMyObjects = false;
    for (size_t i = 0; i < root.Count(3); ++i) {
        namesMyObjects = namesMyObjects || root.Value(3, i) == "MY_OBJECTS";
        // In a dictionary the codes 3 and 350 come in pairs: the i-th 350 is the handle of the
        // object named by the i-th 3. A handle that no record defines would leave the entry
        // pointing nowhere.
        EXPECT_TRUE(defined.count(root.Value(350, i))) << root.Value(3, i) << " → " << root.Value(350, i);
    }
    EXPECT_TRUE(namesMyObjects);
    EXPECT_TRUE(file.endsWithEof);
}

// The drawing makes its document an AC1015 one, whatever the document wrote before, so every
// writer that reads the document's version writes the AC1015 form.
TEST_F(Frame, DocumentBecomesAC1015) {
    // The reference for the comparison at the end: same entity, but written through a document
    // that had no earlier version set.
    ASSERT_TRUE(WriteDrawing("fresh.dxf", WriteOneLine));
    DL_Dxf dxf;
    dxf.out("", DL_Codes::AC1009);  // an R12 document; the empty name opens nothing
    // Makes sure the document really starts out as R12; otherwise the check after OpenDrawing
    // could pass without anything having been changed.
    ASSERT_EQ(dxf.getVersion(), DL_Codes::AC1009);
    DL_WriterA* dw = nullptr;
    ASSERT_TRUE(OpenDrawing(dxf, dw, "reused.dxf"));
    EXPECT_EQ(dxf.getVersion(), DL_Codes::AC1015);
    WriteOneLine(dxf, *dw);
    ASSERT_TRUE(CloseDrawing(dxf, dw));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole drawings.
    EXPECT_TRUE(test::ReadFileBytes(dir_.Path() / "Drawing" / "reused.dxf") ==
                test::ReadFileBytes(dir_.Path() / "Drawing" / "fresh.dxf"));
}

TEST_F(Frame, TwoDrawingsOfOneRunHaveTheSameBytes) {
    ASSERT_TRUE(WriteDrawing("first.dxf", WriteOneLine));
    ASSERT_TRUE(WriteDrawing("second.dxf", WriteOneLine));
    const std::string first = test::ReadFileBytes(dir_.Path() / "Drawing" / "first.dxf");
    EXPECT_EQ(first, test::ReadFileBytes(dir_.Path() / "Drawing" / "second.dxf"));
    // Group 105 with value 27 is the first dimension style. Equal bytes already rule out a count
    // that runs on from drawing to drawing; after six styles the second file would begin at 2D.
    EXPECT_NE(first.find("\n105\n27\n"), std::string::npos);
}

// A missing configuration does not stop a drawing: both opens succeed, each prints the message
// once, and the configured values come out as 0. The second half shows that the message depends on
// the globals installed at the time of the open, since it disappears once the fixture is back.
TEST(FrameFailures, MissingConfigurationIsReportedAtEveryOpen) {
    test::InstallMissingConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        test::CaptureStream out(std::cout);
        ASSERT_TRUE(WriteDrawing("a.dxf"));
        ASSERT_TRUE(WriteDrawing("b.dxf"));
        EXPECT_EQ(out.Text(), "数据文件读取失败...\n数据文件读取失败...\n");

        const std::string bytes = test::ReadFileBytes(dir / "Drawing" / "a.dxf");
        // The writer pads group codes to three columns, hence the two spaces before the 0.
        const std::string eof = "  0\nEOF\n";
        ASSERT_GE(bytes.size(), eof.size());
        EXPECT_EQ(bytes.substr(bytes.size() - eof.size()), eof);
        const DxfFile file = test::ParseDxf(bytes);
        const auto& layers = file.FindTable("LAYER").records;
        ASSERT_EQ(layers.size(), 7u);
        // Starts at 1 because index 0 is the layer "0", whose colour and weight are not checked
        // here.
        for (size_t i = 1; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].Int(62), 0) << layers[i].Value(2);
            EXPECT_EQ(layers[i].Int(370), 0) << layers[i].Value(2);
        }
        // The font is the exception to the zeros: without a configuration Standard gets 宋体, where
        // the fixture gives it 楷体.
        EXPECT_EQ(file.FindTable("STYLE").records[0].Value(1000), "宋体");
    });
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path&) {
        test::CaptureStream out(std::cout);
        ASSERT_TRUE(WriteDrawing("a.dxf"));
        EXPECT_EQ(out.Text(), "");
    });
}

// A colour of 300 reached the layer table as 7 only through the DXF library's own correction,
// and every entity kept 62 300; a negative one turned the layer off; a line weight of 17 is
// none that DXF has.
TEST(FrameFailures, UnusableColoursAndLineWeightsAreReplacedInTheTableAndOnEntities) {
    {
        // The capture ends with the braces, so it covers the building of the globals and not the
        // drawing that follows.
        test::StdoutCapture reports;  // the reports are the configuration's own test
        InstallGlobals(BuildGlobalsFromText(test::FixtureConfigurationText() +
                                            "[图层颜色设置]\n构造=300\n虚线=-5\n[图层线宽设置]\n构造=17\n"));
    }
    test::RunInTempDir([](const fs::path& dir) {
        test::CaptureStream err(std::cerr);
        ASSERT_TRUE(WriteDrawing("a.dxf", [](DL_Dxf& dxf, DL_WriterA& dw) {
            // The attributes come from the globals here, unlike in WriteOneLine, because the test
            // has to show that the replaced colour reaches entities as well as the layer table.
            dxf.writeLine(dw, DL_LineData(0, 0, 0, 1, 1, 0), Globals().layers.construction);
            dxf.writeLine(dw, DL_LineData(0, 0, 0, 1, 1, 0), Globals().layers.dashed);
        }));
        // The DXF library reports on this stream when it corrects a layer colour itself. Silence
        // means that 300 had been replaced before the table was written.
        EXPECT_EQ(err.Text(), "");
        const DxfFile file = test::ReadDxf(dir / "Drawing" / "a.dxf");
        const auto& layers = file.FindTable("LAYER").records;
        ASSERT_EQ(layers.size(), 7u);
        EXPECT_EQ(layers[3].Value(2), "构造");
        EXPECT_EQ(layers[3].Int(62), 7);
        // -3 is DXF's "default" line weight, which stands in for the unusable 17. Both colours,
        // 300 and -5, become 7.
        EXPECT_EQ(layers[3].Int(370), -3);
        EXPECT_EQ(layers[5].Value(2), "虚线");
        EXPECT_EQ(layers[5].Int(62), 7);
        EXPECT_EQ(layers[5].Int(370), 25);  // the fixture's own
        const auto lines = file.Entities("LINE");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Int(62), 7);
        EXPECT_EQ(lines[1].Int(62), 7);
    });
    test::InstallFixtureConfiguration();
}

// Saved as UTF-8, the file reads as no setting at all: said at every open, as a missing file is.
TEST(FrameFailures, AConfigurationSavedAsUtf8IsReportedAtEveryOpen) {
    InstallGlobals(BuildGlobalsFromText(platform::GbkToUtf8(test::FixtureConfigurationText())));
    test::RunInTempDir([](const fs::path&) {
        test::CaptureStream out(std::cout);
        ASSERT_TRUE(WriteDrawing("a.dxf"));
        ASSERT_TRUE(WriteDrawing("b.dxf"));
        const std::string report =
            "出图配置文件.ini 是 UTF-8 编码，各项设置均未读到（按 0 出图）：须存为 GBK 编码，例如 "
            "iconv -f UTF-8 -t GBK 出图配置文件.ini > gbk.ini && mv gbk.ini 出图配置文件.ini\n";
        // One report for each of the two opens, on standard output; as with a missing file, both
        // drawings are still written.
        EXPECT_EQ(out.Text(), report + report);
    });
    // The globals outlive the test, so without this a later test that installs nothing would run
    // on the unreadable configuration.
    test::InstallFixtureConfiguration();
}

TEST(FrameFailures, FolderIsCreatedWhenMissingAndReused) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        ASSERT_FALSE(fs::exists(dir / "Drawing"));
        ASSERT_TRUE(WriteDrawing("拱轴线.dxf"));
        EXPECT_TRUE(fs::is_directory(dir / "Drawing"));
        // The name is passed as GBK bytes but stored on disk as UTF-8, so the expected path has to
        // be a u8 literal; the plain one would name another file.
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / u8"拱轴线.dxf"));

        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the next drawing is opened.
        std::ofstream(dir / "Drawing" / "keep.txt") << "kept";
        ASSERT_TRUE(WriteDrawing("b.dxf"));
        EXPECT_EQ(test::ReadFileBytes(dir / "Drawing" / "keep.txt"), "kept");
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / u8"拱轴线.dxf"));
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / "b.dxf"));
    });
}

TEST(FrameFailures, UnwritableOutputGivesNoWriter) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        // A regular file occupies the name Drawing, so the folder can neither be created nor
        // entered; this is where "Not a directory" in the message comes from.
        std::ofstream(dir / "Drawing") << "a file where the folder should be";
        test::CaptureStream err(std::cerr);
        DL_Dxf dxf;
        DL_WriterA* dw = nullptr;
        EXPECT_FALSE(OpenDrawing(dxf, dw, "a.dxf"));
        EXPECT_EQ(dw, nullptr);
        EXPECT_EQ(err.Text(), "无法创建文件: Drawing/a.dxf（Not a directory）\n");
        EXPECT_FALSE(CloseDrawing(dxf, dw));  // nothing to close, nothing happens
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing"));
    });
}

TEST(FrameFailures, RefusesNamesThatAreNotPlainFileNames) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        // The names fall into three kinds: empty or dot names, names with a separator (the
        // backslash counts as one, though Linux would accept it in a file name), and bytes that
        // are not GBK. 80 and FF cannot begin a GBK character; FE can, but the "." after it is 2E,
        // below the lowest second byte 40.
        for (const char* name : {"", ".", "..", "../x.dxf", "sub/x.dxf", "/tmp/x.dxf", "a\\b.dxf",
                                 "\xff.dxf", "\xfe.dxf", "\x80.dxf"}) {
            SCOPED_TRACE(name);
            test::CaptureStream err(std::cerr);
            DL_Dxf dxf;
            DL_WriterA* dw = nullptr;
            EXPECT_FALSE(OpenDrawing(dxf, dw, name));
            EXPECT_EQ(dw, nullptr);
            EXPECT_NE(err.Text().find(name), std::string::npos);
        }
        EXPECT_TRUE(fs::is_empty(dir));  // not even the folder
    });
}

// A name longer on disk than the file system allows (255 bytes here: 100 Chinese characters are
// 200 bytes of GBK but 300 of UTF-8) is refused before anything is written, saying why; the
// longest name that fits is written.
TEST(FrameFailures, RefusesNamesTooLongForTheDisk) {
    test::InstallFixtureConfiguration();
    std::string hundredCharacters;
    for (int i = 0; i < 100; ++i) hundredCharacters += "拱";
    const struct {
        std::string name;
        std::string message;  // empty: written
    } cases[] = {
        {hundredCharacters, "文件名无效（过长：在磁盘上为300字节，最多255字节）：\"" + hundredCharacters + "\"\n"},
        {std::string(252, 'a') + ".dxf", "文件名无效（过长：在磁盘上为256字节，最多255字节）：\"" +
                                             std::string(252, 'a') + ".dxf\"\n"},
        {std::string(251, 'a') + ".dxf", ""},
    };
    // With the four characters of ".dxf", 252 letters make 256 bytes, one too many, and 251 make
    // exactly 255, so the two cases sit on either side of the limit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        test::RunInTempDir([&](const fs::path& dir) {
            // The expected messages contain 255, so a file system with another limit is reported
            // here by name instead of as a puzzling text difference.
            ASSERT_EQ(platform::LongestFileName(dir), 255u) << "a file system of other limits";
            test::CaptureStream err(std::cerr);
            DL_Dxf dxf;
            DL_WriterA* dw = nullptr;
            const bool opened = OpenDrawing(dxf, dw, c.name);
            EXPECT_EQ(err.Text(), c.message);
            EXPECT_EQ(opened, c.message.empty());
            if (!opened) {
                EXPECT_TRUE(fs::is_empty(dir));  // not even the folder
                // Leaves only the lambda; the loop goes on with the next name.
                return;
            }
            ASSERT_TRUE(CloseDrawing(dxf, dw));
            // The name has to be converted, because the file on disk carries its UTF-8 form and
            // not the GBK bytes given to OpenDrawing.
            EXPECT_TRUE(test::ReadDxf(dir / "Drawing" / platform::PathFromGbk(c.name)).endsWithEof);
        });
    }
}

// Restores the default writer however the test ends.
struct ScopedDrawingWriter {
    // The choice of writer is process-wide. The destructor sets kSystem and not the value found
    // before, so these objects do not nest: an inner one would end the outer one's choice.
    explicit ScopedDrawingWriter(DrawingWriter writer) { SetDrawingWriter(writer); }
    ~ScopedDrawingWriter() { SetDrawingWriter(DrawingWriter::kSystem); }
};

// A write that fails half way (the file size capped below the drawing's) is reported at the
// close, with the system's reason where the writer tells it, and replaces nothing: the previous
// drawing stays, and no temporary file is left.
TEST(FrameFailures, WriteErrorLeavesThePreviousDrawing) {
    test::InstallFixtureConfiguration();
    for (DrawingWriter writer : {DrawingWriter::kSystem, DrawingWriter::kLibrary}) {
        SCOPED_TRACE(static_cast<int>(writer));
        ScopedDrawingWriter chosen(writer);
        // Only the system writer's report is expected to give the reason; with the library's
        // writer the failure is known but not its cause.
        const std::string report = writer == DrawingWriter::kSystem ? "写入失败：图形文件不完整（File too large）\n"
                                                                    : "写入失败：图形文件不完整\n";
        test::RunInTempDir([&](const fs::path& dir) {
            // This drawing contains a line and the one tried in the child does not. If the child
            // did replace the file, the bytes would differ from previous, and the comparison below
            // would notice.
            ASSERT_TRUE(WriteDrawing("full.dxf", WriteOneLine));
            const std::string previous = test::ReadFileBytes(dir / "Drawing" / "full.dxf");
            const test::ChildOutput child = test::RunInChild([] {
                // Applied in the child because the limit holds for the whole process and would
                // otherwise cap every file the test program writes later.
                test::LimitFileSize(4096);
                std::cout << (WriteDrawing("full.dxf") ? "written" : "refused");
            });
            EXPECT_TRUE(child.exitedCleanly);
            EXPECT_EQ(child.out, "refused");
            EXPECT_EQ(child.err, report);
            EXPECT_EQ(test::ReadFileBytes(dir / "Drawing" / "full.dxf"), previous);
            EXPECT_EQ(test::FolderEntries(dir / "Drawing"),
                      std::vector<fs::path>{dir / "Drawing" / "full.dxf"});
        });
    }
}

// A drawing that cannot be created is reported with the system's reason, as the file system
// gives it: a folder without write permission, one on a file system mounted read-only or full,
// no descriptor left. The creation is refused by a seccomp filter with that errno (root meets no
// permission bits, and a test can neither mount nor fill a file system); nothing is written.
TEST(FrameFailures, AFileThatCannotBeCreatedIsReportedWithTheReason) {
    test::InstallFixtureConfiguration();
    const struct {
        // The errno given to the filter and the report belong together: the text in brackets is
        // the system's message for that error.
        const char* what;
        int error;
        const char* report;
    } cases[] = {
        {"no write permission", EACCES, "无法创建文件: Drawing/a.dxf（Permission denied）\n"},
        {"read-only file system", EROFS, "无法创建文件: Drawing/a.dxf（Read-only file system）\n"},
        {"full file system", ENOSPC, "无法创建文件: Drawing/a.dxf（No space left on device）\n"},
        {"no descriptor left", EMFILE, "无法创建文件: Drawing/a.dxf（Too many open files）\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunInTempDir([&](const fs::path& dir) {
            // Created beforehand so that the folder is not in question and the refusal hits the
            // drawing's own file.
            fs::create_directory(dir / "Drawing");
            const test::ChildOutput child = test::RunInChild([&] {
                // A seccomp filter cannot be removed from a process once installed, so each case
                // gets a child of its own. The child answers through its standard output, with "no
                // filter" as a third outcome beside opened and refused.
                if (!test::RefuseCreatingFiles(c.error)) {
                    std::cout << "no filter";
                    return;
                }
                DL_Dxf dxf;
                DL_WriterA* dw = nullptr;
                std::cout << (OpenDrawing(dxf, dw, "a.dxf") ? "opened" : "refused");
            });
            // The skip returns from the lambda, not from the test, so the remaining cases still
            // run and decide for themselves.
            if (child.out == "no filter") GTEST_SKIP() << "seccomp filters are not available here";
            EXPECT_TRUE(child.exitedCleanly);
            EXPECT_EQ(child.out, "refused");
            EXPECT_EQ(child.err, c.report);
            EXPECT_TRUE(test::FolderEntries(dir / "Drawing").empty());
        });
    }
}

// A drawing whose file cannot be closed (as a network file system reports at the close that the
// data could not be written) is reported with the reason and replaces nothing. The close of the
// writer's descriptor is refused by a seccomp filter.
TEST(FrameFailures, AFailedCloseIsReportedWithTheReason) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        // Holds a line that the child's drawing lacks, so a replacement would show in the bytes.
        ASSERT_TRUE(WriteDrawing("a.dxf", WriteOneLine));
        const std::string previous = test::ReadFileBytes(dir / "Drawing" / "a.dxf");
        const test::ChildOutput child = test::RunInChild([&] {
            DL_Dxf dxf;
            DL_WriterA* dw = nullptr;
            // Returns without printing, which leaves child.out different from "refused" and so
            // fails the test instead of passing for a refused close.
            if (!OpenDrawing(dxf, dw, "a.dxf")) return;
            // The writer opened its file after the staged file's own descriptor.
            const std::vector<test::OpenFile> open = test::FilesOpenIn(dir / "Drawing");
            // Two descriptors are expected, the staged file's and the writer's. The count is
            // checked before back() is used, because with any other number the filter might hit
            // the wrong one. It is installed between open and close, so opening the drawing is not
            // affected.
            if (open.size() != 2 || !test::RefuseClosing(open.back().descriptor, EIO)) {
                std::cout << "no filter";
                return;
            }
            std::cout << (CloseDrawing(dxf, dw) ? "written" : "refused");
        });
        if (child.out == "no filter") GTEST_SKIP() << "seccomp filters are not available here";
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_EQ(child.out, "refused");
        EXPECT_EQ(child.err, "写入失败：图形文件不完整（Input/output error）\n");
        EXPECT_EQ(test::ReadFileBytes(dir / "Drawing" / "a.dxf"), previous);
        EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{dir / "Drawing" / "a.dxf"});
    });
}

// On request OpenDrawing hands out the library's own writer, which writes the file as it goes
// (it flushes after every real number), and CloseDrawing completes and releases it.
TEST(FrameWriters, LibraryWriterOnRequest) {
    test::InstallFixtureConfiguration();
    // Must come before OpenDrawing, which picks the writer at the open.
    ScopedDrawingWriter chosen(DrawingWriter::kLibrary);
    test::RunInTempDir([](const fs::path& dir) {
        DL_Dxf dxf;
        DL_WriterA* dw = nullptr;
        ASSERT_TRUE(OpenDrawing(dxf, dw, "a.dxf"));
        // A null result of the cast shows that the writer handed out is not the project's own
        // DxfWriter.
        EXPECT_EQ(dynamic_cast<DxfWriter*>(dw), nullptr);
        // Written as it goes, into the temporary file in the drawing's folder, which has no
        // name where the file system allows it.
        const std::vector<fs::path> staged = test::StagedFilesIn(dir / "Drawing");
        ASSERT_EQ(staged.size(), 1u);
        // Checked before any entity is written and before the close: the frame's beginning is
        // already in the file, which is what writing as it goes means.
        EXPECT_GT(fs::file_size(staged.back()), 0u);
        if (test::UnnamedFilesSupported(dir / "Drawing")) {
            // The two helpers see different things: StagedFilesIn has just found the open file,
            // while the folder listing shows nothing because the file has no name yet.
            EXPECT_TRUE(test::FolderEntries(dir / "Drawing").empty());
        }
        WriteOneLine(dxf, *dw);
        ASSERT_TRUE(CloseDrawing(dxf, dw));
        // The close also resets the caller's pointer, so no dangling writer is left in dw.
        EXPECT_EQ(dw, nullptr);
        const DxfFile file = test::ReadDxf(dir / "Drawing" / "a.dxf");
        EXPECT_TRUE(file.endsWithEof);
        EXPECT_EQ(file.Entities("LINE").size(), 1u);
        EXPECT_TRUE(test::StagedFilesIn(dir / "Drawing").empty());
        EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{dir / "Drawing" / "a.dxf"});
    });
}

// Calls writeBlock alone, outside a drawing. Not even the opening group may be written, since a
// BLOCK begun and then given up would leave a broken record in the file.
TEST(FrameWriters, BlockWithoutANameWritesOnlyAMessage) {
    test::CaptureStream err(std::cerr);
    const auto groups = test::WrittenGroups([](DL_Dxf& dxf, DL_WriterA& dw) {
        writeBlock(dxf, dw, DL_BlockData("", 0, 0, 0, 0), "x");
    });
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(err.Text(), "DL_Dxf::writeBlock: Block name must not be empty\n");
}

// The text style is named by the handle its name has in the STYLE table, Standard's for any
// name but the three fonts that follow it.
TEST(FrameWriters, DimStyleNamesItsTextStyleByHandle) {
    test::InstallFixtureConfiguration();
    const std::pair<const char*, const char*> cases[] = {
        {"Standard", "39"}, {"宋体", "3A"}, {"仿宋", "3B"}, {"黑体", "3C"},
        {"标注", "39"},     {"表格", "39"}, {"", "39"}};
    for (const auto& [styleName, handle] : cases) {
        SCOPED_TRACE(styleName);
        // A copy, so renaming the text style leaves the globals alone. Dim50u is used because its
        // record ends with group 340; Dim50 would have its extended data after it, and
        // groups.back() would be the extension length.
        DimStyleSettings style = Globals().dimStyles.Dim50u;
        style.textStyle.name = styleName;
        const auto groups = test::WrittenGroups(
            [&](DL_Dxf& dxf, DL_WriterA& dw) { writeDimStyle(dxf, dw, style); });
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(groups.back().code, 340);
        EXPECT_EQ(groups.back().value, handle);
    }
}

TEST(FrameWriters, DimStyleHandlesRestartWithEveryTable) {
    test::InstallFixtureConfiguration();
    const auto groups = test::WrittenGroups([](DL_Dxf& dxf, DL_WriterA& dw) {
        // The count starts again in writeDimStyleTableBegin and not in writeDimStyleTableEnd. Were
        // it reset at the end, the second style here would get 28.
        writeDimStyleTableBegin(dxf, dw, 2);
        writeDimStyle(dxf, dw, Globals().dimStyles.Dim50);
        // An abandoned table: no end. The next table still starts at 27.
        writeDimStyleTableBegin(dxf, dw, 1);
        writeDimStyle(dxf, dw, Globals().dimStyles.Dim50);
        writeDimStyleTableEnd(dxf, dw);
    });
    std::vector<std::string> handles;
    for (const auto& g : groups) {
        // The table's head has its handle in group 5, so filtering on 105 leaves just the handles
        // of the styles.
        if (g.code == 105) handles.push_back(g.value);
    }
    EXPECT_EQ(handles, (std::vector<std::string>{"27", "27"}));
}

}  // namespace
}  // namespace bridge
