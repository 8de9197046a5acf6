// Reads an .xlsx workbook back through openpyxl (tests/scripts/dump_workbook.py run by
// Debian's python3): an independent reader of what the workbook layer wrote.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bridge::test {

// One non-empty cell of the first sheet. Texts are UTF-8, as the file holds them.
struct WorkbookCell {
    bool number = false;
    std::string text;     // the text of a text cell
    double value = 0.0;   // the value of a number cell
    std::string fontName;
    double fontSize = 0.0;
    bool bold = false;
    std::string horizontal;  // "center", "None", …
    std::string vertical;
    std::string borders;     // left,right,top,bottom styles: "thin,thin,thin,thin"
};

struct WorkbookDump {
    std::string error;  // the reader's output when it failed; empty on success
    std::vector<std::string> sheets;
    std::map<int, double> rowHeights;  // 1-based row numbers, as the spreadsheet counts
    std::map<std::string, WorkbookCell> cells;  // by coordinate: "A1", "B2", …
};

WorkbookDump ReadWorkbook(const std::filesystem::path& path);

// Every member of the .xlsx archive (a zip) by name, inflated: empty when it is no whole zip.
std::map<std::string, std::string> ReadWorkbookParts(const std::filesystem::path& path);

}  // namespace bridge::test
