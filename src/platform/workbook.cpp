#include "platform/workbook.h"

#include "platform/files.h"
#include "platform/memory_headroom.h"
#include "platform/staged_file.h"
#include "platform/text_encoding.h"

#include <cmath>
#include <cstdio>
#include <xlsxwriter.h>

namespace bridge::platform {
namespace {

// The library's save does not check every allocation it makes (the attributes of its XML
// elements): where memory runs out during the save, it crashes. It needs about 300 KB that it
// does not hold yet (its compressor's state above all), and the read-back check a little more;
// the save starts only where several times that can be had.
constexpr std::size_t kMemoryToSave = 1u << 20;

// At most what one call of the library allocates, with room to spare (measured: a new book 5 KB,
// its sheet 8 KB, a format 600 bytes, a row 112 bytes; a number cell 112, and 224 with a new row;
// a text cell 336 and twice its text), with what this layer keeps of a cell for the check.
constexpr std::size_t kBookBytes = 64u << 10;
constexpr std::size_t kSheetBytes = 64u << 10;
constexpr std::size_t kFormatBytes = 4u << 10;
constexpr std::size_t kRowBytes = 1u << 10;
constexpr std::size_t kCellBytes = 1u << 10;

std::size_t TextCellBytes(const std::string& utf8) { return kCellBytes + 4 * utf8.size(); }

constexpr char kIncompleteBook[] = "写入失败：工作簿文件不完整";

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

// The book's name as its user knows it: relative to the current directory when it lies below.
std::string ShownName(const std::filesystem::path& path) {
    const std::filesystem::path relative = path.lexically_relative(CurrentDirectory());
    if (!relative.empty() && *relative.begin() != "..") return relative.string();
    return path.string();
}

void WriteOut(FILE* stream, const std::string& text) noexcept {
    if (!text.empty()) (void)std::fwrite(text.data(), 1, text.size(), stream);
}

// The library names the file it was given in its own error lines on standard error, in quotes
// ("Zip ZIP_ERRNO error while creating xlsx file '/proc/self/fd/7'. System error = ..."), and
// that is the staged file's /proc path or temporary name, not the book. Its lines are held back
// while it saves and then passed on with that name replaced by the book's. The library prints
// through the C stream `stderr`, which glibc lets a program point elsewhere: only that stream
// is taken over, for the length of the save, so whatever else writes to descriptor 2 (a host's
// own output) goes out as it comes; a host thread printing on the C stream meanwhile is held back
// and passed on with the library's lines. Where the lines cannot be held (no stream can be made,
// memory runs out) they go out as they are.
class LibraryLinesRenamed {
public:
    LibraryLinesRenamed(const std::string& given, const std::string& shown)
        : given_("'" + given + "'"), shown_("'" + shown + "'"), original_(stderr) {
        const cookie_io_functions_t functions = {nullptr, &Hold, nullptr, nullptr};
        holder_ = fopencookie(this, "w", functions);
        if (holder_ == nullptr) return;
        (void)std::setvbuf(holder_, nullptr, _IONBF, 0);
        stderr = holder_;
    }
    ~LibraryLinesRenamed() {
        if (holder_ == nullptr) return;
        stderr = original_;
        std::fclose(holder_);
        if (!holding_) return;
        try {
            WriteOut(original_, Renamed());
        } catch (...) {
            WriteOut(original_, held_);
        }
    }
    LibraryLinesRenamed(const LibraryLinesRenamed&) = delete;
    LibraryLinesRenamed& operator=(const LibraryLinesRenamed&) = delete;

private:
    static ssize_t Hold(void* cookie, const char* bytes, std::size_t size) noexcept {
        auto* self = static_cast<LibraryLinesRenamed*>(cookie);
        if (self->holding_) {
            try {
                self->held_.append(bytes, size);
                return static_cast<ssize_t>(size);
            } catch (...) {
                self->holding_ = false;
                WriteOut(self->original_, self->held_);
            }
        }
        (void)std::fwrite(bytes, 1, size, self->original_);
        return static_cast<ssize_t>(size);
    }

    std::string Renamed() const {
        std::string renamed;
        std::size_t from = 0;
        for (std::size_t at; (at = held_.find(given_, from)) != std::string::npos; from = at + given_.size()) {
            renamed.append(held_, from, at - from).append(shown_);
        }
        return renamed.append(held_, from, std::string::npos);
    }

    const std::string given_;
    const std::string shown_;
    FILE* const original_;
    FILE* holder_ = nullptr;
    std::string held_;
    bool holding_ = true;  // false once memory ran out: the lines then go out as they come
};

}  // namespace

// The library is given the staged file's path. It writes each part of the book to a temporary
// file of its own first, which it creates by name and unlinks one call later. Those stand in the
// library's default folder ($TMPDIR, else /tmp), not beside the book, and the termination signals
// are held back while the library saves, so that a signal at that moment leaves none of them
// behind: it ends the run once the save is over. The library checks none of the writes to them,
// on whatever file system they fail: the saved book is read back and compared, cell by cell,
// with what it was given before it replaces the previous one.
Workbook::Workbook(const std::filesystem::path& path, const std::string& gbkShownName)
    : path_(path), shownName_(gbkShownName), staged_(std::make_unique<StagedFile>(path)) {
    // Without a staged file the book still takes its sheet and cells; it is never saved.
    const std::filesystem::path& written = staged_->Created() ? staged_->TemporaryPath() : path;
    if (headroom_.Allows(kBookBytes)) book_ = workbook_new(written.c_str());
}

Workbook::~Workbook() {
    if (book_ != nullptr) lxw_workbook_free(book_);
}

bool Workbook::AddSheet(const std::string& gbkName) {
    if (book_ == nullptr || sheet_ != nullptr) return false;
    const std::string utf8 = GbkToUtf8(gbkName);
    if (!headroom_.Allows(kSheetBytes + utf8.size())) return false;
    sheet_ = workbook_add_worksheet(book_, utf8.c_str());
    return sheet_ != nullptr;
}

std::size_t Workbook::AddFormat(const CellFormat& format) {
    lxw_format* added = book_ != nullptr && headroom_.Allows(kFormatBytes) ? workbook_add_format(book_) : nullptr;
    if (added != nullptr) ApplyFormat(added, format);
    formats_.push_back(added);
    return formats_.size() - 1;
}

bool Workbook::SetRowHeight(std::size_t row, double height) {
    if (sheet_ == nullptr || row >= LXW_ROW_MAX || !std::isfinite(height)) return false;
    if (!headroom_.Allows(kRowBytes)) return false;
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
    const std::string utf8 = GbkToUtf8(gbkText);
    if (!headroom_.Allows(TextCellBytes(utf8))) return false;
    if (worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               utf8.c_str(), formats_[format]) != LXW_NO_ERROR) {
        return false;
    }
    // The library takes the text up to its first NUL byte.
    written_[{row, column}] = {WrittenCell::Kind::Text, 0.0, std::string(utf8.c_str())};
    return true;
}

// A non-finite number has no form in the file format: it would make the sheet unreadable.
bool Workbook::WriteNumber(std::size_t row, std::size_t column, double value,
                           std::size_t format) {
    if (!HoldsCell(row, column, format) || !std::isfinite(value)) return false;
    if (!headroom_.Allows(kCellBytes)) return false;
    if (worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               value, formats_[format]) != LXW_NO_ERROR) {
        return false;
    }
    written_[{row, column}] = {WrittenCell::Kind::Number, value, std::string()};
    return true;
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
    // A book that lacks a call for want of memory is released unsaved.
    if (book_ == nullptr || headroom_.Exhausted() || !MemoryAvailable(kMemoryToSave)) return noMemory;
    lxw_error error;
    {
        const TerminationSignalsHeldBack held;
        const LibraryLinesRenamed renamed(staged_->TemporaryPath().string(), ShownName(path_));
        error = workbook_close(book_);
    }
    book_ = nullptr;
    if (error != LXW_NO_ERROR) return std::string(lxw_strerror(error));
    // The library's success does not cover the parts it wrote to its own temporary files.
    if (const auto fault = FindSaveFault(staged_->TemporaryPath(), written_)) {
        return "Error writing the xlsx file: " + *fault + ".";
    }
    if (!staged_->Commit()) return CommitFailureMessage(*staged_, shownName_, kIncompleteBook);
    return std::nullopt;
}

}  // namespace bridge::platform
