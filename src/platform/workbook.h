// The spreadsheet layer: a one-sheet .xlsx workbook with formatted text and number cells,
// written through libxlsxwriter. Texts (sheet name, cells, font names) are GBK like every
// text of the system and become UTF-8 here; the path is a filesystem path (PathFromGbk).
#pragma once

#include "platform/memory_headroom.h"
#include "platform/workbook_check.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace bridge::platform {

class StagedFile;

enum class HorizontalAlignment {
    General = 0,  // the spreadsheet's default: texts left, numbers right
    Centre = 2,   // centred in the cell
};

enum class VerticalAlignment {
    Default = 0,  // the spreadsheet's default (bottom)
    Centre = 1,   // centred in the cell
};

enum class CellBorder {
    None = 0,  // no border line
    Thin = 1,  // a thin line on all four sides
};

// A cell format. The font is a property of the format (name in GBK, size in points).
struct CellFormat {
    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Default;
    CellBorder border = CellBorder::None;
    std::string fontName;  // empty: the spreadsheet's default font
    double fontSize = 0.0; // 0: the default size
    bool bold = false;
};

class Workbook {
public:
    // An empty book that will be saved to `path`, which messages call `gbkShownName`. It is
    // written under a temporary name beside it, by SaveAndRelease, and replaces `path` only once
    // it was written whole.
    Workbook(const std::filesystem::path& path, const std::string& gbkShownName);
    // Releases a book that was not saved, without writing it.
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Adds the book's one sheet; false when the name is refused (or a sheet exists already).
    bool AddSheet(const std::string& gbkName);
    // A format for the cells; its number is what the writers take.
    std::size_t AddFormat(const CellFormat& format);

    // Rows and columns count from 0; heights are in points. Each returns false when nothing
    // was written: no sheet, a cell outside the sheet, an unknown format, a non-finite number,
    // or memory ran short for the library (the book is then never saved).
    //
    // The library uses some of the memory it allocates for a book without checking that it got
    // it (a new cell, a new row), and ends the process where it did not: it is called only where
    // the memory the call could need is there, and not at all once it was not.
    bool SetRowHeight(std::size_t row, double height);
    bool WriteText(std::size_t row, std::size_t column, const std::string& gbkText,
                   std::size_t format);
    bool WriteNumber(std::size_t row, std::size_t column, double value, std::size_t format);

    // Saves the book (replacing an existing file, or a symbolic link, at `path`) and releases
    // it; an error text (GBK) when it could not: the library's when the file cannot be created or
    // written, or memory ran short; one naming the part that was read back incomplete or the
    // cell the saved sheet does not hold as it was written; the system's reason when the whole
    // book could not be put in place ("无法替换文件: <shown name>（No space left on device）") or
    // flushed to the disk ("写入失败：工作簿文件不完整（Input/output error）"). `path` is then left
    // as it was. Later calls do nothing. What the library prints on standard error meanwhile
    // names the book by `path` (relative to the current directory when it lies below it), not by
    // the temporary file it was given.
    std::optional<std::string> SaveAndRelease();

private:
    bool HoldsCell(std::size_t row, std::size_t column, std::size_t format) const;

    std::filesystem::path path_;
    std::string shownName_;
    std::unique_ptr<StagedFile> staged_;
    MemoryHeadroom headroom_;  // for the library's calls
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<lxw_format*> formats_;
    WrittenCells written_;  // what the saved sheet must hold
    bool released_ = false;
};

}  // namespace bridge::platform
