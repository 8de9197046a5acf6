// The check that a saved workbook is whole. The spreadsheet library writes each XML part of the
// book to a temporary file of its own and does not check those writes: a part cut short (a full
// disk, a file-size limit) is zipped as it is and the save still reports success. Every member
// of the book is therefore read back: it must inflate to the CRC the archive records for it, and
// each XML member must parse to its end (a cut XML document never does).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bridge::platform {

// Nothing when the .xlsx file at `book` is whole; else what is wrong with it, in the words of a
// library error text (for example "part 'xl/worksheets/sheet1.xml' is incomplete").
std::optional<std::string> FindIncompleteWorkbookPart(const std::filesystem::path& book);

}  // namespace bridge::platform
