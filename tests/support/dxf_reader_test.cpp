/*
 * Checks the DXF reader on text held in memory, so no drawing file is needed. One small drawing
 * serves both the lookups that succeed and those that must throw; the malformed cases bring their
 * own short texts, each broken in one way.
 */
#include "support/dxf_reader.h"

#include <gtest/gtest.h>

namespace bridge::test {
namespace {

// A hand-written drawing: header with two variables, one layer table, one block, two entities,
// an object, and a GBK text value (注 = D7 A2) that must stay as bytes.
const char* const kSmallDxf =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$INSUNITS\n 70\n     4\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n     1\n"
    "  0\nLAYER\n  5\n10\n  2\n0\n 62\n     7\n"
    "  0\nENDTAB\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nTK\n  0\nENDBLK\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n4A\n  8\n0\n 10\n1.5\n 20\n-2\n 11\n3\n 21\n4\n"
    "  0\nTEXT\n  5\n4B\n  8\n0\n  1\n\xD7\xA2\r\n 10\n0\n 10\n7\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  0\nENDSEC\n"
    "  0\nEOF\n";

// Group codes and some values in the text are padded with spaces, so these checks also cover the
// trimming of codes and the conversion of padded numbers.
TEST(DxfReader, SplitsSectionsTablesAndEntities) {
    const DxfFile file = ParseDxf(kSmallDxf);
    ASSERT_EQ(file.sections.size(), 5u);
    EXPECT_TRUE(file.endsWithEof);

    EXPECT_EQ(file.HeaderVariable("$ACADVER").Value(1), "AC1015");
    EXPECT_EQ(file.HeaderVariable("$INSUNITS").Int(70), 4);

    const Table& layers = file.FindTable("LAYER");
    // LAYER is both the table's name and the type of its one record. The handles tell them apart:
    // "2" sits in the TABLE head, "10" in the record, and ENDTAB is not counted.
    ASSERT_EQ(layers.records.size(), 1u);
    EXPECT_EQ(layers.records[0].Value(5), "10");
    EXPECT_EQ(layers.head.Value(5), "2");

    // ENDBLK opens with group 0 like BLOCK, so it counts as a second record.
    ASSERT_EQ(file.FindSection("BLOCKS").records.size(), 2u);
    EXPECT_EQ(file.FindSection("BLOCKS").records[0].Value(2), "TK");

    const std::vector<Record> entities = file.Entities();
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0].type, "LINE");
    // The opening group 0 is held as the type and so is missing from the codes.
    EXPECT_EQ(entities[0].Codes(), (std::vector<int>{5, 8, 10, 20, 11, 21}));
    EXPECT_DOUBLE_EQ(entities[0].Real(20), -2.0);
    EXPECT_EQ(entities[1].Value(1), "\xD7\xA2");  // bytes kept, CR stripped
    EXPECT_EQ(entities[1].Count(10), 2u);
    // The TEXT has two groups 10, "0" and "7"; index 1 picks the second.
    EXPECT_EQ(entities[1].Value(10, 1), "7");
    EXPECT_EQ(file.Entities("TEXT").size(), 1u);
    EXPECT_EQ(file.FindSection("OBJECTS").records[0].type, "DICTIONARY");
}

TEST(DxfReader, ReportsWhatIsMissing) {
    const DxfFile file = ParseDxf(kSmallDxf);
    EXPECT_THROW(file.FindSection("CLASSES"), std::out_of_range);
    EXPECT_THROW(file.FindTable("STYLE"), std::out_of_range);
    // The LINE has no group 62 at all, and just one group 10, so index 1 is already out of range.
    EXPECT_THROW(file.Entities()[0].Value(62), std::out_of_range);
    EXPECT_THROW(file.Entities()[0].Value(10, 1), std::out_of_range);
}

TEST(DxfReader, RejectsMalformedText) {
    EXPECT_THROW(ParseDxf("  0\nSECTION\n  2\nENTITIES\n"), std::runtime_error);  // no ENDSEC
    EXPECT_THROW(ParseDxf("abc\nLINE\n"), std::runtime_error);                    // bad code
    EXPECT_THROW(ParseDxf("  0\n"), std::runtime_error);                           // code without value
    // A closed section is enough for a valid parse; the missing EOF shows only in the flag.
    EXPECT_FALSE(ParseDxf("  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n").endsWithEof);
}

}  // namespace
}  // namespace bridge::test
