// The README and the pages of docs/ as a reader follows them: every link and picture leads to a
// file of the repository, every anchor to a heading of its page, and every page is reached from
// the README.
#include "scripts/repository.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// The text of a page that a reader sees as prose: without its indented blocks and inline code,
// where a "](" is no link.
std::string Prose(const fs::path& page) {
    std::string prose;
    for (const std::string& line : test::Lines(test::ReadText(page))) {
        if (line.rfind("    ", 0) == 0) continue;
        prose += std::regex_replace(line, std::regex("`[^`]*`"), "") + "\n";
    }
    return prose;
}

// The targets of the page's links and pictures, "[text](target)" and "![text](target)".
std::vector<std::string> LinkTargets(const fs::path& page) {
    const std::string prose = Prose(page);
    std::vector<std::string> targets;
    const std::regex link(R"(\]\(([^)\s]+)\))");
    for (auto match = std::sregex_iterator(prose.begin(), prose.end(), link);
         match != std::sregex_iterator(); ++match) {
        targets.push_back((*match)[1]);
    }
    return targets;
}

// The anchor a heading gets where Markdown is shown on the web: lower case, spaces to hyphens,
// ASCII punctuation but "-" and "_" left out, other characters (Chinese ones) kept.
std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(byte));
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

std::set<std::string> Anchors(const fs::path& page) {
    std::set<std::string> anchors;
    for (const std::string& line : test::Lines(test::ReadText(page))) {
        const size_t level = line.find_first_not_of('#');
        if (level > 0 && level != std::string::npos && line[level] == ' ') {
            anchors.insert(Anchor(line.substr(level + 1)));
        }
    }
    return anchors;
}

bool IsExternal(const std::string& target) {
    return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

TEST(Documentation, EveryLinkLeadsToAFileAndEveryAnchorToAHeading) {
    for (const fs::path& page : test::DocumentationPages()) {
        SCOPED_TRACE(page.lexically_relative(test::kSourceRoot).string());
        for (const std::string& target : LinkTargets(page)) {
            if (IsExternal(target)) continue;
            const size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const fs::path linked = file.empty() ? page : page.parent_path() / fs::u8path(file);
            ASSERT_TRUE(fs::is_regular_file(linked)) << target;
            if (hash != std::string::npos) {
                EXPECT_EQ(Anchors(linked).count(target.substr(hash + 1)), 1u) << target;
            }
        }
    }
}

// Each page of docs/ says in its first line what it holds and is linked from the README, and
// every picture under docs/images/ is shown on a page.
TEST(Documentation, EveryPageAndPictureIsReached) {
    std::set<fs::path> linked;
    for (const fs::path& page : test::DocumentationPages()) {
        for (const std::string& target : LinkTargets(page)) {
            if (IsExternal(target)) continue;
            const fs::path file = fs::u8path(target.substr(0, target.find('#')));
            linked.insert(fs::weakly_canonical(page.parent_path() / file));
        }
    }
    std::set<fs::path> fromReadme;
    for (const std::string& target : LinkTargets(test::kReadme)) {
        const fs::path file = fs::u8path(target.substr(0, target.find('#')));
        fromReadme.insert(fs::weakly_canonical(test::kSourceRoot / file));
    }

    const std::vector<fs::path> pages = test::DocumentationPages();
    ASSERT_GT(pages.size(), 1u) << "the README and the pages of docs/";
    for (auto page = pages.begin() + 1; page != pages.end(); ++page) {
        SCOPED_TRACE(page->filename().string());
        EXPECT_EQ(fromReadme.count(fs::weakly_canonical(*page)), 1u) << "not linked from the README";
        const std::vector<std::string> lines = test::Lines(test::ReadText(*page));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].rfind("# ", 0), 0u) << lines[0];
    }
    for (const fs::directory_entry& picture :
         fs::directory_iterator(test::kSourceRoot / "docs" / "images")) {
        EXPECT_EQ(linked.count(fs::weakly_canonical(picture.path())), 1u)
            << picture.path().filename() << " is shown on no page";
    }
}

}  // namespace
}  // namespace bridge
