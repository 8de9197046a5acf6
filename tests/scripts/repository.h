// The repository's own files as its users meet them, for the tests of the scripts and of the
// documentation: whole texts, the commands the README and docs/ show, and those commands run as
// pasted.
#pragma once

#include "support/subprocess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bridge::test {

inline const std::filesystem::path kSourceRoot = BRIDGEDRAW_SOURCE_DIR;
inline const std::filesystem::path kReadme = kSourceRoot / "README.md";

std::string ReadText(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);

// The README and the pages of docs/ beside it, README first.
std::vector<std::filesystem::path> DocumentationPages();

// The commands shown indented in one section ("## <heading>", up to the next "## ") of a
// Markdown page (its "    command" lines), in order.
std::vector<std::string> SectionCommands(const std::filesystem::path& page,
                                         const std::string& heading);
// The indented blocks of one section of a Markdown page, in order, each as the text a reader
// copies: its lines without the indent, each ended by a newline, blank lines inside a block kept.
std::vector<std::string> SectionBlocks(const std::filesystem::path& page,
                                       const std::string& heading);

// Runs a command line as a user pastes it into bash, in the current directory.
ProcessResult RunCommandLine(const std::string& command,
                             const std::vector<std::string>& environment = {});

}  // namespace bridge::test
