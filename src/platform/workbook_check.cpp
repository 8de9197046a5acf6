#include "platform/workbook_check.h"

#include <expat.h>
#include <unzip.h>

#include <memory>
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
constexpr std::size_t kLongestMemberName = 4096;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The parts of an .xlsx package that are XML documents.
bool IsXmlPart(const std::string& name) { return EndsWith(name, ".xml") || EndsWith(name, ".rels"); }

// Inflates the archive's current member to its end; for an XML part, parses it as it goes.
// True when it inflated to its recorded CRC and, for XML, parsed to a complete document.
bool MemberIsWhole(unzFile archive, const std::string& name) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
    Parser parser(IsXmlPart(name) ? XML_ParserCreate(nullptr) : nullptr);
    bool whole = !IsXmlPart(name) || parser != nullptr;
    std::vector<char> chunk(kChunkBytes);
    for (int got; whole && (got = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) != 0;) {
        whole = got > 0 && (!parser || XML_Parse(parser.get(), chunk.data(), got, XML_FALSE) == XML_STATUS_OK);
    }
    if (whole && parser) whole = XML_Parse(parser.get(), nullptr, 0, XML_TRUE) == XML_STATUS_OK;
    // The CRC is compared here, once the member was read to its end.
    const bool crcMatches = unzCloseCurrentFile(archive) == UNZ_OK;
    return whole && crcMatches;
}

}  // namespace

std::optional<std::string> FindIncompleteWorkbookPart(const std::filesystem::path& book) {
    const Archive archive(unzOpen64(book.c_str()));
    if (!archive) return std::string("the saved file is not a whole zip archive");
    int status = unzGoToFirstFile(archive.get());
    if (status != UNZ_OK) return std::string("the saved file holds no part");
    for (; status == UNZ_OK; status = unzGoToNextFile(archive.get())) {
        std::vector<char> name(kLongestMemberName + 1, '\0');
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive.get(), &info, name.data(), kLongestMemberName, nullptr, 0,
                                    nullptr, 0) != UNZ_OK) {
            return std::string("a part of the saved file cannot be read");
        }
        const std::string member(name.data());
        if (!MemberIsWhole(archive.get(), member)) return "part '" + member + "' is incomplete";
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) return std::string("the saved file's list of parts is cut short");
    return std::nullopt;
}

}  // namespace bridge::platform
