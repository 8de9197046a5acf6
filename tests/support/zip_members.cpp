/*
 * Moves whole archives between disk and a list of name and bytes pairs, keeping order and
 * duplicate names. Reading is all or nothing, and WorkbookPartsButSaveTime builds on it by
 * filtering the list.
 */
#include "support/zip_members.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>

namespace bridge::test {

ZipMembers ReadZipMembers(const std::filesystem::path& path) {
    ZipMembers members;
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr) return members;
    bool whole = true;
    int status = unzGoToFirstFile(archive);
    for (; whole && status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[1024] = {};
        std::string bytes;
        whole = unzGetCurrentFileInfo64(archive, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK &&
                unzOpenCurrentFile(archive) == UNZ_OK;
        char chunk[4096];
        int got = 0;
        while (whole && (got = unzReadCurrentFile(archive, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
        // Closing compares the CRC.
        whole = whole && got == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
        // A member that failed is added too, but the list is cleared below in that case.
        members.emplace_back(name, bytes);
    }
    unzClose(archive);
    // The walk must stop at the end of the list; any other status means that the directory could
    // not be followed.
    if (!whole || status != UNZ_END_OF_LIST_OF_FILE) members.clear();
    return members;
}

bool WriteZipMembers(const std::filesystem::path& path, const ZipMembers& members) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr) return false;
    bool written = true;
    for (const auto& [name, bytes] : members) {
        // After the first failure the short circuit skips all further members, yet the loop still
        // leads to zipClose.
        written = written &&
                  zipOpenNewFileInZip(archive, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION) == ZIP_OK &&
                  zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
                  zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands first so that it runs even when a member failed; it writes the central
    // directory and frees the handle.
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

ZipMembers WorkbookPartsButSaveTime(const std::filesystem::path& path) {
    ZipMembers parts = ReadZipMembers(path);
    // The remaining parts keep their order, so two results can be compared directly.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const auto& member) { return member.first == "docProps/core.xml"; }),
                parts.end());
    return parts;
}

}  // namespace bridge::test
