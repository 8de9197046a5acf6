/*
 * Reads a workbook in two independent ways. ReadWorkbook runs a Python script and turns its
 * tab-separated lines into sheets, row heights and cells, while ReadWorkbookParts inflates the
 * archive's members directly through minizip. The first reports trouble in the dump's error text,
 * the second by an empty map.
 */
#include "support/workbook_dump.h"

#include <unzip.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace bridge::test {
namespace {

// Empty fields between tabs are kept, but nothing follows a final tab: "a\t\tb" gives three
// fields, "a\t" gives one. The field counts tested in ReadWorkbook depend on this.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}

// Makes one shell word. A single quote cannot stand inside single quotes, so it closes them, adds
// an escaped quote and reopens: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// An archive member read to its end, or nothing when it does not inflate to its checksum.
std::optional<std::string> ReadCurrentPart(unzFile archive) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    int got;
    while ((got = unzReadCurrentFile(archive, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
    // minizip compares the CRC on closing, once all bytes are read, so the result of the close
    // counts as much as that of the reads.
    const bool closed = unzCloseCurrentFile(archive) == UNZ_OK;
    if (got < 0 || !closed) return std::nullopt;
    return bytes;
}

}  // namespace

WorkbookDump ReadWorkbook(const std::filesystem::path& path) {
    // Standard error is merged into the pipe, so that the script's own message can become
    // dump.error.
    const std::string command = Quoted(BRIDGEDRAW_PYTHON3) + " " +
                                Quoted(std::string(BRIDGEDRAW_TEST_SCRIPTS) + "/dump_workbook.py") +
                                " " + Quoted(path.string()) + " 2>&1";
    WorkbookDump dump;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        dump.error = "cannot run " + command;
        return dump;
    }
    std::string output;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    // The output is read to its end before this wait; a script blocked on a full pipe would never
    // exit.
    if (pclose(pipe) != 0) {
        dump.error = output.empty() ? "reader failed" : output;
        return dump;
    }

    std::stringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.empty()) continue;
        if (f[0] == "sheets") {
            dump.sheets.assign(f.begin() + 1, f.end());
        } else if (f[0] == "row" && f.size() == 3) {
            dump.rowHeights[std::stoi(f[1])] = std::strtod(f[2].c_str(), nullptr);
        } else if (f[0] == "cell" && f.size() == 10) {
            // Fields: tag, coordinate, kind, value, font name, size, bold, horizontal, vertical,
            // borders. Kind "n" fills the number, any other kind the text.
            WorkbookCell cell;
            cell.number = f[2] == "n";
            if (cell.number) {
                cell.value = std::strtod(f[3].c_str(), nullptr);
            } else {
                cell.text = f[3];
            }
            cell.fontName = f[4];
            cell.fontSize = std::strtod(f[5].c_str(), nullptr);
            cell.bold = f[6] == "1";
            cell.horizontal = f[7];
            cell.vertical = f[8];
            cell.borders = f[9];
            dump.cells[f[1]] = cell;
        } else {
            // Reading goes on, so the cells already parsed stay and the last unexpected line is
            // the one reported.
            dump.error = "unexpected reader line: " + line;
        }
    }
    return dump;
}

std::map<std::string, std::string> ReadWorkbookParts(const std::filesystem::path& path) {
    std::map<std::string, std::string> parts;
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr) return parts;
    bool whole = true;
    for (int status = unzGoToFirstFile(archive); whole && status == UNZ_OK;
         status = unzGoToNextFile(archive)) {
        // Zeroed and filled to one byte less than its size, so a name that is cut short still ends
        // in a null.
        char name[4096] = {};
        whole = unzGetCurrentFileInfo64(archive, nullptr, name, sizeof name - 1, nullptr, 0,
                                        nullptr, 0) == UNZ_OK;
        const std::optional<std::string> bytes = whole ? ReadCurrentPart(archive) : std::nullopt;
        whole = bytes.has_value();
        if (whole) parts[name] = *bytes;
    }
    unzClose(archive);
    // One unreadable member discards those read before it, so a partial map is never returned.
    if (!whole) parts.clear();
    return parts;
}

}  // namespace bridge::test
