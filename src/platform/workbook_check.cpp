#include "platform/workbook_check.h"

#include "platform/files.h"

#include <expat.h>
#include <ioapi.h>
#include <unzip.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bridge::platform {
namespace {

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct ParserFreer {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserFreer>;

constexpr std::size_t kChunkBytes = 64 * 1024;
// The parser's hash salt keeps whoever writes a document from choosing names that all land in
// one bucket of its tables. The documents read here are the parts of the book this process has
// just written, so a fixed salt does. Without one the parser asks glibc's arc4random for it,
// which ends the process where the kernel's getrandom is denied (a sandbox answering EPERM).
constexpr unsigned long kHashSalt = 0x9E3779B97F4A7C15ul;
constexpr std::size_t kLongestMemberName = 4096;
// The library's names for the one sheet and for the texts its cells refer to.
constexpr char kSheetPart[] = "xl/worksheets/sheet1.xml";
constexpr char kSharedStringsPart[] = "xl/sharedStrings.xml";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The archive's file is opened as the archive library's own functions open it, but the errno of
// an open that fails is kept: a book that cannot be opened again (no descriptor left, memory
// running out) is no book cut short.
voidpf ZCALLBACK OpenForReading(voidpf opaque, const void* path, int) {
    std::FILE* file = std::fopen(static_cast<const char*>(path), "rb");
    if (file == nullptr) *static_cast<int*>(opaque) = errno;
    return file;
}

// The parts of an .xlsx package that are XML documents.
bool IsXmlPart(const std::string& name) { return EndsWith(name, ".xml") || EndsWith(name, ".rels"); }

// What an XML part says, taken as the parser reads it.
class PartContent {
public:
    virtual ~PartContent() = default;
    virtual void Start(const char* name, const char** attributes) = 0;
    virtual void End() = 0;
    virtual void Text(const char* text, int size) = 0;
};

const char* Attribute(const char** attributes, const char* name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (std::strcmp(attributes[0], name) == 0) return attributes[1];
    }
    return nullptr;
}

// One cell as the saved sheet holds it.
struct SavedCell {
    std::string reference;             // its r attribute
    std::string type;                  // its t attribute; empty when it has none
    std::optional<std::string> value;  // the text of its <v>, when it has one
    bool otherContent = false;         // anything else inside (a formula, an inline text)
};

// The <c> elements of a sheet, in the order the sheet holds them.
class SheetContent : public PartContent {
public:
    void Start(const char* name, const char** attributes) override {
        if (depth_ == 0 && std::strcmp(name, "c") != 0) return;
        if (depth_ == 0) {
            current_ = SavedCell();
            const char* reference = Attribute(attributes, "r");
            const char* type = Attribute(attributes, "t");
            current_.reference = reference != nullptr ? reference : "";
            current_.type = type != nullptr ? type : "";
        } else if (depth_ == 1 && std::strcmp(name, "v") == 0 && !current_.value) {
            current_.value.emplace();
            inValue_ = true;
        } else {
            current_.otherContent = true;
        }
        ++depth_;
    }
    void End() override {
        if (depth_ == 0) return;
        inValue_ = false;
        if (--depth_ == 0) cells.push_back(std::move(current_));
    }
    void Text(const char* text, int size) override {
        if (inValue_ && depth_ == 2) current_.value->append(text, static_cast<std::size_t>(size));
    }

    std::vector<SavedCell> cells;

private:
    int depth_ = 0;  // inside a <c>: 1 in the cell itself, 2 in an element of it, ...
    bool inValue_ = false;
    SavedCell current_;
};

// The texts of a shared-strings part, by index: each <si> item, its <t> pieces joined.
class SharedStringsContent : public PartContent {
public:
    void Start(const char* name, const char**) override {
        if (std::strcmp(name, "si") == 0 && !inItem_) {
            strings.emplace_back();
            inItem_ = true;
            itemDepth_ = depth_;
        } else if (inItem_ && std::strcmp(name, "t") == 0) {
            inText_ = true;
        }
        ++depth_;
    }
    void End() override {
        --depth_;
        inText_ = false;
        if (inItem_ && depth_ == itemDepth_) inItem_ = false;
    }
    void Text(const char* text, int size) override {
        if (inText_) strings.back().append(text, static_cast<std::size_t>(size));
    }

    std::vector<std::string> strings;

private:
    int depth_ = 0;
    int itemDepth_ = 0;
    bool inItem_ = false;
    bool inText_ = false;
};

// The parser is C: nothing may be thrown through it. A handler that fails (memory runs out)
// stops the parse, and what it threw is thrown again once the parser has returned.
struct ParseState {
    XML_Parser parser = nullptr;
    PartContent* content = nullptr;
    std::exception_ptr failure;
};

template <typename Step>
void Guarded(void* data, const Step& step) noexcept {
    auto* state = static_cast<ParseState*>(data);
    if (state->failure) return;
    try {
        step(*state->content);
    } catch (...) {
        state->failure = std::current_exception();
        XML_StopParser(state->parser, XML_FALSE);
    }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Guarded(data, [&](PartContent& content) { content.Start(name, attributes); });
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    Guarded(data, [](PartContent& content) { content.End(); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int size) {
    Guarded(data, [&](PartContent& content) { content.Text(text, size); });
}

// Inflates the archive's current member to its end; for an XML part, parses it as it goes,
// handing what it says to `content` when there is one. True when it inflated to its recorded CRC
// and, for XML, parsed to a complete document.
bool MemberIsWhole(unzFile archive, const std::string& name, PartContent* content) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
    Parser parser(IsXmlPart(name) ? XML_ParserCreate(nullptr) : nullptr);
    ParseState state{parser.get(), content, nullptr};
    if (parser) XML_SetHashSalt(parser.get(), kHashSalt);
    if (parser && content != nullptr) {
        XML_SetUserData(parser.get(), &state);
        XML_SetElementHandler(parser.get(), OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser.get(), OnText);
    }
    bool whole = !IsXmlPart(name) || parser != nullptr;
    std::vector<char> chunk(kChunkBytes);
    for (int got; whole && (got = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) != 0;) {
        whole = got > 0 && (!parser || XML_Parse(parser.get(), chunk.data(), got, XML_FALSE) == XML_STATUS_OK);
    }
    if (whole && parser) whole = XML_Parse(parser.get(), nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    // The CRC is compared here, once the member was read to its end.
    const bool crcMatches = unzCloseCurrentFile(archive) == UNZ_OK;
    if (state.failure) std::rethrow_exception(state.failure);
    return whole && crcMatches;
}

// The library writes numbers with "%.16G" (this build has no locale-free formatter of its own);
// the file format reads only the C locale's form of it, which to_chars gives whatever the
// process's locale.
std::string LibraryNumberText(double value) {
    char text[40];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16);
    std::string written(text, end.ptr);
    for (char& c : written) {
        if (c == 'e') c = 'E';
    }
    return written;
}

// The library writes a control character other than tab and line feed as "_xHHHH_"; a reader
// of the XML sees those six characters.
std::string LibraryText(const std::string& utf8) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string written;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\t' || c == '\n') {
            written += c;
        } else {
            written += "_x00";
            written += kHex[byte >> 4];
            written += kHex[byte & 0xF];
            written += '_';
        }
    }
    return written;
}

// A shared-string index as the library writes it: decimal digits without a leading zero.
std::optional<std::size_t> SharedStringIndex(const std::string& text, std::size_t count) {
    std::size_t index = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result parsed = std::from_chars(text.data(), end, index);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != end || (text[0] == '0' && text.size() > 1) ||
        index >= count) {
        return std::nullopt;
    }
    return index;
}

bool Matches(const WrittenCell& written, const SavedCell& saved, const std::vector<std::string>& strings) {
    if (saved.otherContent) return false;
    if (written.kind == WrittenCell::Kind::Number) {
        return saved.type.empty() && saved.value == LibraryNumberText(written.number);
    }
    if (written.text.empty()) return saved.type.empty() && !saved.value;
    if (saved.type != "s" || !saved.value) return false;
    const std::optional<std::size_t> index = SharedStringIndex(*saved.value, strings.size());
    return index && strings[*index] == LibraryText(written.text);
}

// A reference read from the file goes into a message only when it looks like one.
std::string ShownReference(const std::string& reference) {
    const bool plain = !reference.empty() && reference.size() <= 16 &&
                       reference.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
    return plain ? reference : std::string("without a readable reference");
}

std::optional<std::string> FindCellDifference(const WrittenCells& written, const std::vector<SavedCell>& saved,
                                              const std::vector<std::string>& strings) {
    std::unordered_map<std::string_view, std::size_t> byReference;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (!byReference.emplace(saved[i].reference, i).second) {
            return "the saved sheet holds cell " + ShownReference(saved[i].reference) + " twice";
        }
    }
    std::vector<bool> matched(saved.size(), false);
    for (const auto& [position, cell] : written) {
        const std::string reference = CellReference(position);
        const auto found = byReference.find(reference);
        if (found == byReference.end()) return "cell " + reference + " is missing from the saved sheet";
        if (!Matches(cell, saved[found->second], strings)) {
            return "cell " + reference + " of the saved sheet differs from the one written";
        }
        matched[found->second] = true;
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (!matched[i]) {
            return "the saved sheet holds a cell " + ShownReference(saved[i].reference) + " that was not written";
        }
    }
    return std::nullopt;
}

}  // namespace

std::string CellReference(const CellPosition& position) {
    std::string letters;
    for (std::size_t column = position.column + 1; column > 0; column = (column - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return letters + std::to_string(position.row + 1);
}

std::optional<std::string> FindSaveFault(const std::filesystem::path& book, const WrittenCells& cells) {
    int openError = 0;
    zlib_filefunc64_def functions;
    fill_fopen64_filefunc(&functions);
    functions.zopen64_file = OpenForReading;
    functions.opaque = &openError;
    const Archive archive(unzOpen2_64(book.c_str(), &functions));
    if (!archive && openError != 0) {
        return "the saved file cannot be opened again to be checked (" + SystemErrorText(openError) + ")";
    }
    if (!archive) return std::string("the saved file is not a whole zip archive");
    int status = unzGoToFirstFile(archive.get());
    if (status != UNZ_OK) return std::string("the saved file holds no part");
    SheetContent sheet;
    SharedStringsContent sharedStrings;
    bool sheetFound = false;
    for (; status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        std::vector<char> name(kLongestMemberName + 1, '\0');
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive.get(), &info, name.data(), kLongestMemberName, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            return std::string("a part of the saved file cannot be read");
        }
        const std::string member(name.data());
        PartContent* content = nullptr;
        if (member == kSheetPart) content = &sheet;
        if (member == kSharedStringsPart) content = &sharedStrings;
        if (!MemberIsWhole(archive.get(), member, content)) return "part '" + member + "' is incomplete";
        sheetFound = sheetFound || member == kSheetPart;
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) return std::string("the saved file's list of parts is cut short");
    if (!sheetFound) return std::string("the saved file has no part '") + kSheetPart + "'";
    return FindCellDifference(cells, sheet.cells, sharedStrings.strings);
}

}  // namespace bridge::platform
