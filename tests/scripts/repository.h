// The repository's own files as its users meet them, for the tests of the scripts and of the
// README: whole texts, the commands the README shows, and those commands run as pasted.
#pragma once

#include "support/subprocess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

inline const std::filesystem::path kSourceRoot = BRIDGEDRAW_SOURCE_DIR;

std::string ReadText(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);

// The commands shown indented in one section of README.md (its "    command" lines), in order.
std::vector<std::string> ReadmeCommands(const std::string& heading);
// The indented blocks of one section of README.md, in order, each as the text a reader copies:
// its lines without the indent, each ended by a newline, blank lines inside a block kept.
std::vector<std::string> ReadmeBlocks(const std::string& heading);

// Runs a command line as a user pastes it into bash, in the current directory.
ProcessResult RunCommandLine(const std::string& command,
                             const std::vector<std::string>& environment = {});

}  // namespace bridge::test
