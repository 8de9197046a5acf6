// A small reader of ASCII DXF group pairs for the tests: the file as sections, the tables
// with their records, and the entities (of ENTITIES, BLOCKS and OBJECTS) with their groups.
// Values are kept as the file's bytes (GBK texts stay GBK).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

struct Group {
    int code = 0;
    std::string value;
};

// One record: an entity, a table record, a block, an object or a header variable; `type` is
// the value of its opening group (0 for entities, 9 for header variables).
struct Record {
    std::string type;
    std::vector<Group> groups;  // the groups after the opening one

    // The value of the n-th group with this code; throws std::out_of_range when there is none.
    const std::string& Value(int code, size_t nth = 0) const;
    double Real(int code, size_t nth = 0) const;
    int Int(int code, size_t nth = 0) const;
    size_t Count(int code) const;
    bool Has(int code) const { return Count(code) > 0; }
    // The codes of all groups in order, for sequence checks.
    std::vector<int> Codes() const;
};

struct Table {
    std::string name;          // group 2 of the TABLE record
    Record head;               // the TABLE record itself
    std::vector<Record> records;
};

struct Section {
    std::string name;             // HEADER, TABLES, BLOCKS, ENTITIES, OBJECTS, ...
    std::vector<Group> groups;    // every group between "2 <name>" and ENDSEC
    std::vector<Record> records;  // HEADER: variables; BLOCKS/ENTITIES/OBJECTS: 0-records
    std::vector<Table> tables;    // TABLES only
};

struct DxfFile {
    std::vector<Group> groups;  // every group of the file in order
    std::vector<Section> sections;
    bool endsWithEof = false;   // the last group is "0 EOF"

    const Section& FindSection(const std::string& name) const;  // throws when missing
    const Table& FindTable(const std::string& name) const;      // throws when missing
    const Record& HeaderVariable(const std::string& name) const;
    // The records of the ENTITIES section, optionally only those of one type.
    std::vector<Record> Entities(const std::string& type = "") const;
};

// Parses DXF text; throws std::runtime_error on a malformed group pair.
DxfFile ParseDxf(const std::string& text);
DxfFile ReadDxf(const std::filesystem::path& path);

std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace bridge::test
