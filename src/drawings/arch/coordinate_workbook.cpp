/*
 * Writes the coordinate text table to a workbook in a fixed folder under the current directory,
 * and words the message for a run that writes none. WriteCoordinateWorkbook converts the names,
 * makes the folder, fills one sheet through WriteTable and saves; the result of the save decides
 * what it returns. Both public functions build the path from the same two constants, so the
 * message looks for the very book that a successful run leaves.
 */
#include "drawings/arch/coordinate_workbook.h"

#include "geometry/number_text.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/workbook.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace bridge {
namespace {

constexpr double kNumberRowHeight = 20.0;  // points: the section-number row
constexpr double kValueRowHeight = 16.0;   // points: the value rows
constexpr char kFolder[] = "Doc";
constexpr char kBookName[] = "拱轴线坐标表.xlsx";

platform::CellFormat TableCellFormat(bool bold) {
    platform::CellFormat format;
    format.horizontal = platform::HorizontalAlignment::Centre;
    format.vertical = platform::VerticalAlignment::Centre;
    format.border = platform::CellBorder::Thin;
    format.fontName = "宋体";
    format.fontSize = 12.0;
    format.bold = bold;
    return format;
}

// Transposes the table: each text column becomes a sheet row. The first one, the section numbers,
// gets the bold format and the taller row.
void WriteTable(platform::Workbook& book, const TextTable& table) {
    const std::size_t valueFormat = book.AddFormat(TableCellFormat(false));
    const std::size_t numberRowFormat = book.AddFormat(TableCellFormat(true));
    book.SetRowHeight(0, kNumberRowHeight);
    for (std::size_t row = 1; row < table.size(); ++row) book.SetRowHeight(row, kValueRowHeight);

    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::size_t format = row == 0 ? numberRowFormat : valueFormat;
        const std::vector<std::string>& column = table[row];
        for (std::size_t j = 0; j < column.size(); ++j) {
            if (j == 0) {
                book.WriteText(row, 0, column[j], format);
            } else {
                // The number is parsed from the formatted text, so the cell has the table's
                // precision: an ordinate shown as 1234.6 is stored as 1234.6, without the further
                // digits it was computed with.
                book.WriteNumber(row, j, StringToNumber(column[j]), format);
            }
        }
    }
}

// The book as messages name it.
std::string ShownName() { return std::string(kFolder) + "/" + kBookName; }

}  // namespace

bool WriteCoordinateWorkbook(const TextTable& table) {
    const std::string shownName = ShownName();
    const std::optional<std::filesystem::path> folderName = platform::OutputNameFromGbk(kFolder);
    const std::optional<std::filesystem::path> bookName = platform::OutputNameFromGbk(kBookName);
    // Checked before either name is dereferenced below; nothing has been created at this point.
    if (!folderName || !bookName) {
        platform::Out() << "无法创建文件: " << shownName << "（路径名无法转换）" << std::endl;
        return false;
    }
    // A folder that cannot be made shows up as the save failure below.
    const std::filesystem::path folder = platform::CurrentDirectory() / *folderName;
    platform::CreateFolder(folder);

    platform::Workbook book(folder / *bookName, shownName);
    if (book.AddSheet("拱轴线数据")) WriteTable(book, table);
    // Runs even when the sheet could not be added, so every path past the name check ends in this
    // one result.
    const std::optional<std::string> error = book.SaveAndRelease();
    if (error) platform::Out() << *error << std::endl;
    return !error;
}

std::string NoWorkbookWrittenMessage() {
    const std::optional<std::filesystem::path> folderName = platform::OutputNameFromGbk(kFolder);
    const std::optional<std::filesystem::path> bookName = platform::OutputNameFromGbk(kBookName);
    std::error_code error;
    // The && chain stops before an empty name would be dereferenced. The error_code overload keeps
    // a failed file query from throwing; it then counts as no earlier book.
    const bool earlierBook = folderName && bookName &&
                             std::filesystem::is_regular_file(platform::CurrentDirectory() / *folderName / *bookName, error);
    return earlierBook ? "未写坐标工作簿：" + ShownName() + " 是此前运行所写。" : "未写坐标工作簿。";
}

}  // namespace bridge
