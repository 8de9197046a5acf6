/*
 * Parses ASCII DXF text in two stages: ParseGroups reads pairs of lines into a flat list of
 * groups, then ParseDxf cuts that list into sections, records and, for TABLES, tables. Each level
 * holds its own copies of the groups, so a DxfFile does not depend on the text it came from. The
 * lookups scan these lists in file order, return the first match and throw std::out_of_range when
 * nothing matches, except Entities, which may return an empty list.
 */
#include "support/dxf_reader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bridge::test {
namespace {

std::string StripLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Strips spaces only, since group codes are padded with them ("  0"); text of nothing but spaces
// becomes empty.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::vector<Group> ParseGroups(const std::string& text) {
    std::vector<Group> groups;
    std::istringstream in(text);
    std::string codeLine;
    std::string valueLine;
    size_t lineNumber = 0;
    while (std::getline(in, codeLine)) {
        ++lineNumber;
        const std::string code = Trim(StripLineEnd(codeLine));
        // A blank line at the very end of the text closes the parse quietly; one further up goes
        // on to the number check and is rejected.
        if (code.empty() && in.peek() == EOF) break;
        if (!std::getline(in, valueLine)) {
            throw std::runtime_error("DXF: group code without value at line " + std::to_string(lineNumber));
        }
        ++lineNumber;
        size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(code, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // std::stoi stops at the first character it cannot use, so "10x" gives 10 with used == 2;
        // comparing with the full length of 3 rejects it.
        if (used == 0 || used != code.size()) {
            // lineNumber already counts the value line here, so one is taken off to point at the
            // code line.
            throw std::runtime_error("DXF: bad group code '" + code + "' at line " +
                                     std::to_string(lineNumber - 1));
        }
        // The value keeps its leading spaces: "     4" is stored as it stands, and Value returns
        // it with the padding.
        groups.push_back(Group{number, StripLineEnd(valueLine)});
    }
    return groups;
}

// Splits `groups` into records, each opened by a group with `opener`.
std::vector<Record> SplitRecords(const std::vector<Group>& groups, int opener) {
    std::vector<Record> records;
    for (const Group& group : groups) {
        if (group.code == opener) {
            records.push_back(Record{group.value, {}});
        } else if (!records.empty()) {
            // Groups ahead of the first opener belong to no record and are left out; they remain
            // in the section's own group list.
            records.back().groups.push_back(group);
        }
    }
    return records;
}

std::vector<Table> SplitTables(const std::vector<Record>& records) {
    std::vector<Table> tables;
    bool open = false;
    for (const Record& record : records) {
        // Everything from a TABLE record to its ENDTAB belongs to that table. The two markers are
        // not among its records: TABLE becomes the head, ENDTAB is dropped.
        if (record.type == "TABLE") {
            Table table;
            table.head = record;
            table.name = record.Has(2) ? record.Value(2) : std::string();
            tables.push_back(table);
            open = true;
        } else if (record.type == "ENDTAB") {
            open = false;
        } else if (open) {
            tables.back().records.push_back(record);
        }
    }
    return tables;
}

}  // namespace

const std::string& Record::Value(int code, size_t nth) const {
    size_t seen = 0;
    for (const Group& group : groups) {
        // seen advances only on groups with the wanted code, because && skips the increment for
        // others. With codes 10, 20, 10, Value(10, 1) passes over the first 10 and returns the
        // third group's value.
        if (group.code == code && seen++ == nth) return group.value;
    }
    throw std::out_of_range(type + ": no group " + std::to_string(code) + " #" + std::to_string(nth));
}

// std::stod and std::stoi skip leading spaces, so padded values convert. Text that is no number
// throws std::invalid_argument, a missing group std::out_of_range.
double Record::Real(int code, size_t nth) const { return std::stod(Value(code, nth)); }

int Record::Int(int code, size_t nth) const { return std::stoi(Value(code, nth)); }

size_t Record::Count(int code) const {
    size_t count = 0;
    for (const Group& group : groups) count += group.code == code ? 1 : 0;
    return count;
}

std::vector<int> Record::Codes() const {
    std::vector<int> codes;
    for (const Group& group : groups) codes.push_back(group.code);
    return codes;
}

const Section& DxfFile::FindSection(const std::string& name) const {
    for (const Section& section : sections) {
        if (section.name == name) return section;
    }
    throw std::out_of_range("DXF: no section " + name);
}

const Table& DxfFile::FindTable(const std::string& name) const {
    // Without a TABLES section the exception comes from FindSection and names the section instead
    // of the table.
    for (const Table& table : FindSection("TABLES").tables) {
        if (table.name == name) return table;
    }
    throw std::out_of_range("DXF: no table " + name);
}

// The name includes the dollar sign, as in "$ACADVER", because it is compared with the raw value
// of the group 9 that opens the record.
const Record& DxfFile::HeaderVariable(const std::string& name) const {
    for (const Record& record : FindSection("HEADER").records) {
        if (record.type == name) return record;
    }
    throw std::out_of_range("DXF: no header variable " + name);
}

// Returns copies, unlike the Find functions, whose references are valid only while the DxfFile
// lives and its lists stay unchanged.
std::vector<Record> DxfFile::Entities(const std::string& type) const {
    std::vector<Record> entities;
    for (const Record& record : FindSection("ENTITIES").records) {
        if (type.empty() || record.type == type) entities.push_back(record);
    }
    return entities;
}

DxfFile ParseDxf(const std::string& text) {
    DxfFile file;
    file.groups = ParseGroups(text);
    // A missing EOF group is recorded here and raises no error.
    file.endsWithEof = !file.groups.empty() && file.groups.back().code == 0 &&
                       file.groups.back().value == "EOF";
    for (size_t i = 0; i < file.groups.size(); ++i) {
        const Group& group = file.groups[i];
        if (group.code != 0 || group.value != "SECTION") continue;
        if (i + 1 >= file.groups.size() || file.groups[i + 1].code != 2) {
            throw std::runtime_error("DXF: SECTION without a name");
        }
        Section section;
        section.name = file.groups[i + 1].value;
        // Starts behind the "0 SECTION" and "2 <name>" groups, so neither becomes part of the
        // section's contents.
        size_t j = i + 2;
        for (; j < file.groups.size(); ++j) {
            if (file.groups[j].code == 0 && file.groups[j].value == "ENDSEC") break;
            section.groups.push_back(file.groups[j]);
        }
        if (j == file.groups.size()) throw std::runtime_error("DXF: section " + section.name + " has no ENDSEC");
        if (section.name == "HEADER") {
            // Header variables open with group 9; splitting them at 0 like the other sections
            // would find no variables.
            section.records = SplitRecords(section.groups, 9);
        } else {
            section.records = SplitRecords(section.groups, 0);
        }
        if (section.name == "TABLES") section.tables = SplitTables(section.records);
        file.sections.push_back(section);
        // Resumes at ENDSEC, and the loop's increment steps past it, so the groups inside the
        // section are not searched for another SECTION.
        i = j;
    }
    return file;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Throws here, so an unreadable file is not mistaken for an empty drawing, which would parse
    // without error.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

DxfFile ReadDxf(const std::filesystem::path& path) { return ParseDxf(ReadFileBytes(path)); }

}  // namespace bridge::test
