#include "platform/workbook.h"

#include "platform/memory_headroom.h"
#include "platform/staged_file.h"
#include "platform/text_encoding.h"
#include "platform/workbook_check.h"

#include <cmath>
#include <xlsxwriter.h>

namespace bridge::platform {
namespace {

// The library's save does not check every allocation it makes (the attributes of its XML
// elements): where memory runs out during the save, it crashes. It needs about 300 KB that it
// does not hold yet (its compressor's state above all), and the read-back check a little more;
// the save starts only where several times that can be had.
constexpr std::size_t kMemoryToSave = 1u << 20;

void ApplyFormat(lxw_format* target, const CellFormat& format) {
    if (format.horizontal == HorizontalAlignment::Centre) format_set_align(target, LXW_ALIGN_CENTER);
    if (format.vertical == VerticalAlignment::Centre) {
        format_set_align(target, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (format.border == CellBorder::Thin) format_set_border(target, LXW_BORDER_THIN);
    if (!format.fontName.empty()) {
        format_set_font_name(target, GbkToUtf8(format.fontName).c_str());
    }
    if (format.fontSize > 0.0) format_set_font_size(target, format.fontSize);
    if (format.bold) format_set_bold(target);
}

}  // namespace

// The library is given the staged file's path. Its own temporary files go into the same
// folder, so that they fail, when they do, on the file system that holds the book; it does not
// check the writes to them, so the saved book is read back before it replaces the previous one.
Workbook::Workbook(const std::filesystem::path& path)
    : staged_(std::make_unique<StagedFile>(path)), libraryTemporaryFolder_(path.parent_path().string()) {
    if (libraryTemporaryFolder_.empty()) libraryTemporaryFolder_ = ".";
    lxw_workbook_options options = {};
    options.tmpdir = libraryTemporaryFolder_.data();
    // Without a staged file the book still takes its sheet and cells; it is never saved.
    const std::filesystem::path& written = staged_->Created() ? staged_->TemporaryPath() : path;
    book_ = workbook_new_opt(written.c_str(), &options);
}

Workbook::~Workbook() {
    if (book_ != nullptr) lxw_workbook_free(book_);
}

bool Workbook::AddSheet(const std::string& gbkName) {
    if (book_ == nullptr || sheet_ != nullptr) return false;
    sheet_ = workbook_add_worksheet(book_, GbkToUtf8(gbkName).c_str());
    return sheet_ != nullptr;
}

std::size_t Workbook::AddFormat(const CellFormat& format) {
    lxw_format* added = book_ != nullptr ? workbook_add_format(book_) : nullptr;
    if (added != nullptr) ApplyFormat(added, format);
    formats_.push_back(added);
    return formats_.size() - 1;
}

bool Workbook::SetRowHeight(std::size_t row, double height) {
    if (sheet_ == nullptr || row >= LXW_ROW_MAX || !std::isfinite(height)) return false;
    return worksheet_set_row(sheet_, static_cast<lxw_row_t>(row), height, nullptr) == LXW_NO_ERROR;
}

// The library takes 16-bit column numbers: a larger number must be refused here, before it
// wraps round to a column inside the sheet.
bool Workbook::HoldsCell(std::size_t row, std::size_t column, std::size_t format) const {
    return sheet_ != nullptr && row < LXW_ROW_MAX && column < LXW_COL_MAX &&
           format < formats_.size() && formats_[format] != nullptr;
}

bool Workbook::WriteText(std::size_t row, std::size_t column, const std::string& gbkText,
                         std::size_t format) {
    if (!HoldsCell(row, column, format)) return false;
    return worksheet_write_string(sheet_, static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column), GbkToUtf8(gbkText).c_str(),
                                  formats_[format]) == LXW_NO_ERROR;
}

// A non-finite number has no form in the file format: it would make the sheet unreadable.
bool Workbook::WriteNumber(std::size_t row, std::size_t column, double value,
                           std::size_t format) {
    if (!HoldsCell(row, column, format) || !std::isfinite(value)) return false;
    return worksheet_write_number(sheet_, static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column), value,
                                  formats_[format]) == LXW_NO_ERROR;
}

std::optional<std::string> Workbook::SaveAndRelease() {
    if (released_) return std::nullopt;
    released_ = true;
    sheet_ = nullptr;
    formats_.clear();
    // The library's own words for a file that cannot be made or replaced.
    const std::string notCreated = lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE);
    if (!staged_->Created()) return notCreated;
    // workbook_new fails only when memory runs out.
    const std::string noMemory = lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
    if (book_ == nullptr) return noMemory;
    if (!MemoryAvailable(kMemoryToSave)) return noMemory;  // the book is released unsaved
    const lxw_error error = workbook_close(book_);
    book_ = nullptr;
    if (error != LXW_NO_ERROR) return std::string(lxw_strerror(error));
    // The library's success does not cover the parts it wrote to its own temporary files.
    if (const auto incomplete = FindIncompleteWorkbookPart(staged_->TemporaryPath())) {
        return "Error writing the xlsx file: " + *incomplete + ".";
    }
    if (!staged_->Commit()) return notCreated;
    return std::nullopt;
}

}  // namespace bridge::platform
