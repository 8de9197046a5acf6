/*
 * Turns GBK names into UTF-8 paths, asks the file system about them and words the refusals. An
 * output name is checked in a fixed order: CheckOutputFileName rules out directory parts, converts
 * the whole name, then measures the converted bytes against the limit of the target folder, and
 * hands back that same converted path or a message. File system errors come back as return values,
 * not as exceptions.
 */
#include "platform/files.h"
#include "platform/number_locale.h"

#include "platform/text_encoding.h"

#include <climits>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <system_error>
#include <unistd.h>

namespace bridge::platform {

std::filesystem::path CurrentDirectory() {
    std::error_code error;
    std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : cwd;
}

std::filesystem::path PathFromGbk(const std::string& gbkName) {
    return std::filesystem::path(GbkToUtf8(gbkName));
}

std::optional<std::filesystem::path> OutputNameFromGbk(const std::string& gbkName) {
    std::optional<std::string> utf8 = GbkToUtf8Exactly(gbkName);
    if (!utf8) return std::nullopt;
    return std::filesystem::path(std::move(*utf8));
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool CreateFolder(const std::filesystem::path& path, int* error) {
    std::error_code created;
    std::filesystem::create_directories(path, created);
    if (error != nullptr) *error = created.value();
    std::error_code asked;
    // The result is what stands there now: a folder that already existed counts as success, a
    // plain file of that name does not.
    return std::filesystem::is_directory(path, asked);
}

namespace {

// No directory part ("/" or "\"), not empty, not "." or "..".
bool IsPlainFileName(const std::string& gbkName) {
    if (gbkName.empty() || gbkName == "." || gbkName == "..") return false;
    // Walk GBK characters: a trail byte may be 0x5C, which is not a backslash there. A byte
    // after a lead byte counts as its trail byte only in the trail range, so "\x81/" still shows
    // its slash.
    for (size_t i = 0; i < gbkName.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(gbkName[i]);
        const unsigned char next = i + 1 < gbkName.size() ? static_cast<unsigned char>(gbkName[i + 1]) : 0;
        // The pair 0x81 0x5C is skipped as one character, while a lone 0x5C is refused. A
        // four-byte GB18030 character has a digit as its second byte, so it goes through byte by
        // byte, and none of its bytes is a slash.
        if (byte >= 0x81 && byte <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            ++i;
        } else if (byte == '/' || byte == '\\') {
            return false;
        }
    }
    return true;
}

CheckedFileName Refused(std::string message) { return {std::filesystem::path(), std::move(message)}; }

std::string TooLongMessage(const std::string& gbkName, const std::string& why) {
    return "文件名无效（过长：" + why + "）：\"" + gbkName + "\"";
}

}  // namespace

CheckedFileName CheckOutputFileName(const std::string& gbkName, const std::filesystem::path& folder) {
    if (!IsPlainFileName(gbkName)) return Refused("文件名无效（须为不含目录的文件名）：\"" + gbkName + "\"");
    // A byte sequence that is not GBK has no name on disk of its own: several such names would
    // become one.
    std::optional<std::filesystem::path> onDisk = OutputNameFromGbk(gbkName);
    if (!onDisk) return Refused("文件名无效（须为有效的 GBK 文本）：\"" + gbkName + "\"");
    const std::size_t bytes = onDisk->native().size();
    const std::size_t longest = LongestFileName(folder);
    // A hundred Chinese characters take 200 bytes in GBK but 300 here, too long where the limit is
    // 255.
    if (bytes > longest) {
        return Refused(TooLongMessage(gbkName, "在磁盘上为" + std::to_string(bytes) + "字节，最多" +
                                                   std::to_string(longest) + "字节"));
    }
    return {std::move(*onDisk), std::nullopt};
}

std::size_t LongestFileName(const std::filesystem::path& folder) {
    // For a missing "out/a" the loop tries "out", then reaches the empty path, which becomes "."
    // below; an absolute path stops at its root.
    std::filesystem::path existing = folder;
    while (!FileExists(existing) && existing.has_relative_path()) existing = existing.parent_path();
    if (existing.empty()) existing = ".";
    const long longest = pathconf(existing.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and where there is no limit; NAME_MAX stands in for
    // either.
    return longest > 0 ? static_cast<std::size_t>(longest) : static_cast<std::size_t>(NAME_MAX);
}

std::string FileNameRefusedAsTooLong(const std::string& gbkName, const std::filesystem::path& onDisk) {
    return TooLongMessage(gbkName, "在磁盘上为" + std::to_string(onDisk.native().size()) +
                                       "字节，文件系统拒绝此长度");
}

std::string SystemErrorText(int error) {
    const locale_t english = CLocale();
    // strerror_l needs a valid locale object; without one only the number is reported.
    if (english != static_cast<locale_t>(0)) return strerror_l(error, english);
    return "error " + std::to_string(error);
}

}  // namespace bridge::platform
