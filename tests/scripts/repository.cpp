/*
 * Turns Markdown pages into the shell commands they show and hands such text to bash. A page
 * passes through ReadText and Lines, then a scan that follows the current "## " section and picks
 * out lines indented by four spaces. SectionCommands makes each such line an entry of its own,
 * while SectionBlocks joins neighbouring ones into one text.
 */
#include "scripts/repository.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bridge::test {

// A file that cannot be opened gives an empty string, so to the callers it looks like a page
// without lines.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::filesystem::path> DocumentationPages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(kSourceRoot / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so the pages are sorted; the README goes in
    // afterwards, or it would be sorted among them.
    std::sort(pages.begin(), pages.end());
    pages.insert(pages.begin(), kReadme);
    return pages;
}

std::vector<std::string> SectionCommands(const std::filesystem::path& page,
                                         const std::string& heading) {
    std::vector<std::string> commands;
    bool inSection = false;
    for (const std::string& line : Lines(ReadText(page))) {
        // A "### " line does not match, so a section runs on through its subheadings.
        if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
        if (inSection && line.rfind("    ", 0) == 0) commands.push_back(line.substr(4));
    }
    return commands;
}

std::vector<std::string> SectionBlocks(const std::filesystem::path& page,
                                       const std::string& heading) {
    std::vector<std::string> blocks;
    bool inSection = false;
    bool inBlock = false;
    std::string blankLines;  // kept only when the block goes on after them
    for (const std::string& line : Lines(ReadText(page))) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## " + heading;
        if (inSection && line.rfind("    ", 0) == 0) {
            if (!inBlock) blocks.emplace_back();
            // The lines "    a", "" and "    b" give one block "a\n\nb\n"; blank lines after the
            // last indented line are dropped.
            blocks.back() += blankLines + line.substr(4) + "\n";
            inBlock = true;
            blankLines.clear();
        } else if (inBlock && line.empty()) {
            blankLines += "\n";
        } else {
            inBlock = false;
            blankLines.clear();
        }
    }
    return blocks;
}

ProcessResult RunCommandLine(const std::string& command,
                             const std::vector<std::string>& environment) {
    return RunProgram("/bin/bash", {"-c", command}, environment);
}

}  // namespace bridge::test
