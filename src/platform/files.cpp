#include "platform/files.h"

#include "platform/text_encoding.h"

#include <system_error>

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

}  // namespace bridge::platform
