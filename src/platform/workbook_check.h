// The check that a saved workbook is whole and holds what it was given. The spreadsheet library
// writes each XML part of the book to a temporary file of its own and checks none of those
// writes: a part cut short (a file-size limit) is zipped as it is, and a write that fails in the
// middle (a full disk) drops one buffer while the writes after it go on, so the part has a hole
// instead of a cut end. The archive's CRC is computed over what was written, and where the hole
// joins two pieces of the same kind the XML still parses; the save reports success either way.
// Every member of the book is therefore read back (it must inflate to the CRC the archive records
// for it, each XML member must parse to its end), and then every cell of the sheet is compared
// with the cell the book was given: only that catches a hole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace bridge::platform {

// Rows and columns count from 0, as the library counts them.
struct CellPosition {
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator<(const CellPosition& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

// What one cell was given, as it was handed to the library.
struct WrittenCell {
    enum class Kind {
        Number,  // `number`
        Text,    // `text`, UTF-8; an empty text makes a blank cell that carries only its format
    };
    Kind kind = Kind::Number;
    double number = 0.0;
    std::string text;
};

// Every cell of the book's one sheet, the last one written at each position.
using WrittenCells = std::map<CellPosition, WrittenCell>;

// The cell's reference as the sheet names it: "A1", "B2", "XFD1048576".
std::string CellReference(const CellPosition& position);

// Nothing when the .xlsx file at `book` is whole and its sheet holds exactly `cells`, each with
// the reference, type and value the library writes for it; else what is wrong, in the words of
// a library error text (for example "part 'xl/worksheets/sheet1.xml' is incomplete" or "cell B2
// is missing from the saved sheet").
std::optional<std::string> FindSaveFault(const std::filesystem::path& book, const WrittenCells& cells);

}  // namespace bridge::platform
