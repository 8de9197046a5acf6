// The file layer: where the system's GBK file and folder names meet the Linux filesystem,
// whose names are UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace bridge::platform {

std::filesystem::path CurrentDirectory();

// A GBK name (file or folder, relative or absolute) as a filesystem path, for reading: bytes
// that do not convert become U+FFFD, which names no file the system wrote.
std::filesystem::path PathFromGbk(const std::string& gbkName);

// A GBK name as it stands on disk, converted whole: nothing when a byte does not decode or the
// conversion fails. Every output name goes through this, so that no output is ever named with
// replacement characters.
std::optional<std::filesystem::path> OutputNameFromGbk(const std::string& gbkName);

bool FileExists(const std::filesystem::path& path);

// Creates the folder (and its parents) when missing; true when it exists afterwards. `error`,
// when given, receives the errno of a creation that failed (0 otherwise).
bool CreateFolder(const std::filesystem::path& path, int* error = nullptr);

// An output file name, checked and converted once: what is checked is what is created.
struct CheckedFileName {
    std::filesystem::path onDisk;        // the name on disk (UTF-8); empty when refused
    std::optional<std::string> refusal;  // the message to report (GBK) when refused
};

// Output files are named by plain file names: not empty, no directory part ("/" or "\"), not
// "." or "..", valid GBK (GB18030) throughout, and no longer on disk (UTF-8, where a GBK Chinese
// character takes three bytes) than the file system of `folder` allows.
CheckedFileName CheckOutputFileName(const std::string& gbkName, const std::filesystem::path& folder);

// The longest file name, in bytes, that the file system of `folder` takes (of its nearest
// existing parent while the folder is missing).
std::size_t LongestFileName(const std::filesystem::path& folder);

// The message (GBK) for a name that the file system refused for its length when the file was
// put in place, although it is within what LongestFileName said (vfat counts its limit in
// UTF-16 units, not in bytes): the name's length on disk is all it can tell.
std::string FileNameRefusedAsTooLong(const std::string& gbkName, const std::filesystem::path& onDisk);

// The system's text for an error number (errno), in English whatever the locale: plain ASCII,
// which a GBK message can hold.
std::string SystemErrorText(int error);

}  // namespace bridge::platform
