#include "platform/files.h"

#include "platform/text_encoding.h"

#include <climits>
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

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::optional<std::filesystem::path> OutputFolder(const std::string& gbkFolder) {
    std::filesystem::path folder = CurrentDirectory() / PathFromGbk(gbkFolder);
    if (!CreateFolder(folder)) return std::nullopt;
    return folder;
}

std::optional<std::string> CheckPlainFileName(const std::string& gbkName) {
    bool plain = !gbkName.empty() && gbkName != "." && gbkName != "..";
    // Walk GBK characters: a trail byte may be 0x5C, which is not a backslash there. A byte
    // after a lead byte counts as its trail byte only in the trail range, so "\x81/" still shows
    // its slash.
    for (size_t i = 0; plain && i < gbkName.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(gbkName[i]);
        const unsigned char next = i + 1 < gbkName.size() ? static_cast<unsigned char>(gbkName[i + 1]) : 0;
        if (byte >= 0x81 && byte <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F) {
            ++i;
        } else if (byte == '/' || byte == '\\') {
            plain = false;
        }
    }
    if (!plain) return "文件名无效（须为不含目录的文件名）：\"" + gbkName + "\"";
    // A byte sequence that is not GBK has no name on disk of its own: several such names would
    // become one.
    if (!IsDecodableGbk(gbkName)) return "文件名无效（须为有效的 GBK 文本）：\"" + gbkName + "\"";
    return std::nullopt;
}

std::size_t LongestFileName(const std::filesystem::path& folder) {
    std::filesystem::path existing = folder;
    while (!FileExists(existing) && existing.has_relative_path()) existing = existing.parent_path();
    if (existing.empty()) existing = ".";
    const long longest = pathconf(existing.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : static_cast<std::size_t>(NAME_MAX);
}

std::optional<std::string> CheckFileNameLength(const std::string& gbkName,
                                               const std::filesystem::path& folder) {
    const std::size_t onDisk = PathFromGbk(gbkName).string().size();
    const std::size_t longest = LongestFileName(folder);
    if (onDisk <= longest) return std::nullopt;
    return "文件名无效（过长：在磁盘上为" + std::to_string(onDisk) + "字节，最多" +
           std::to_string(longest) + "字节）：\"" + gbkName + "\"";
}

}  // namespace bridge::platform
