// The file layer: where the system's GBK file and folder names meet the Linux filesystem,
// whose names are UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace bridge::platform {

std::filesystem::path CurrentDirectory();

// A GBK name (file or folder, relative or absolute) as a filesystem path.
std::filesystem::path PathFromGbk(const std::string& gbkName);

bool FileExists(const std::filesystem::path& path);

// Creates the folder (and its parents) when missing; true when it exists afterwards.
bool CreateFolder(const std::filesystem::path& path);

// The folder `gbkFolder` under the current directory, created when missing; nothing when it
// cannot be created.
std::optional<std::filesystem::path> OutputFolder(const std::string& gbkFolder);

// Output files are named by plain file names: not empty, no directory part ("/" or "\"), not
// "." or "..", valid GBK (GB18030) throughout. Returns the message to report (GBK) when the
// name is refused, else nothing.
std::optional<std::string> CheckPlainFileName(const std::string& gbkName);

// The longest file name, in bytes, that the file system of `folder` takes (of its nearest
// existing parent while the folder is missing).
std::size_t LongestFileName(const std::filesystem::path& folder);

// A plain file name whose UTF-8 form on disk is longer than the file system of `folder` allows
// (a GBK Chinese character takes three bytes there) is refused: returns the message to report
// (GBK), else nothing.
std::optional<std::string> CheckFileNameLength(const std::string& gbkName,
                                               const std::filesystem::path& folder);

}  // namespace bridge::platform
