#include "platform/files.h"

#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace bridge::platform {
namespace {

// Names to read become paths whatever their bytes; output names only when they convert whole.
TEST(Files, GbkNamesBecomeUtf8Paths) {
    const std::string utf8 = "\xE6\x8B\xB1\xE8\xBD\xB4\xE7\xBA\xBF.dxf";
    EXPECT_EQ(PathFromGbk("拱轴线.dxf").string(), utf8);
    EXPECT_EQ(OutputNameFromGbk("拱轴线.dxf"), std::filesystem::path(utf8));
    EXPECT_EQ(PathFromGbk("a\xD6").string(), "a\xEF\xBF\xBD");
    EXPECT_EQ(OutputNameFromGbk("a\xD6"), std::nullopt);
}

TEST(Files, OutputFolderIsCreatedOnceAndReused) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        EXPECT_EQ(CurrentDirectory(), dir);
        const std::filesystem::path folder = CurrentDirectory() / "Drawing";
        ASSERT_TRUE(CreateFolder(folder));
        std::ofstream(folder / "kept.dxf") << "x";
        EXPECT_TRUE(CreateFolder(folder));
        EXPECT_TRUE(FileExists(folder / "kept.dxf"));
        EXPECT_FALSE(FileExists(dir / "missing"));
    });
}

TEST(Files, OutputFolderBlockedByAFile) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        std::ofstream("Doc") << "not a folder";
        EXPECT_FALSE(CreateFolder(dir / "Doc"));
    });
}

TEST(Files, OnlyPlainFileNamesAreAccepted) {
    struct NameCase {
        std::string name;
        bool plain;
    };
    const NameCase cases[] = {
        {"拱轴线.dxf", true},
        {"a.dxf", true},
        {"..dxf", true},
        // 0x5C is a trail byte here (GBK BB 5C), not a backslash.
        {"\xBB\x5C" ".dxf", true},
        // A lead byte followed by no trail byte does not hide what follows it.
        {"\x81/a.dxf", false},
        // Bytes that GB18030 does not decode would all become U+FFFD on disk, one name for
        // many: a lead byte without its trail byte, bytes that lead nothing.
        {"a\xD6", false},
        {"\xFF.dxf", false},
        {"\xFE.dxf", false},
        {"\x80.dxf", false},
        {"\xAA\xA1.dxf", true},  // the bar-grade pair of the user area decodes
        {"", false},
        {".", false},
        {"..", false},
        {"sub/a.dxf", false},
        {"../a.dxf", false},
        {"/tmp/a.dxf", false},
        {"..\\a.dxf", false},
    };
    for (const NameCase& c : cases) {
        const CheckedFileName checked = CheckOutputFileName(c.name, std::filesystem::temp_directory_path());
        EXPECT_EQ(!checked.refusal.has_value(), c.plain) << c.name;
        EXPECT_EQ(checked.onDisk.empty(), !c.plain) << c.name;
        if (checked.refusal) {
            EXPECT_NE(checked.refusal->find(c.name), std::string::npos) << *checked.refusal;
        }
    }
}

// Names are measured in the bytes they take on disk, against the limit of the folder's file
// system, which a folder still to be made shares with its parent.
TEST(Files, NameLengthIsMeasuredInUtf8AgainstTheFileSystem) {
    test::RunInTempDir([](const std::filesystem::path& dir) {
        const std::size_t longest = LongestFileName(dir);
        ASSERT_GT(longest, 2u);
        EXPECT_EQ(LongestFileName(dir / "Drawing" / "sub"), longest);
        // A GBK Chinese character is two bytes in the system and three on disk.
        std::string fits;
        for (std::size_t i = 0; i < longest / 3; ++i) fits += "拱";
        const struct {
            std::string name;
            bool accepted;
        } cases[] = {
            {std::string(longest, 'a'), true},
            {std::string(longest + 1, 'a'), false},
            {fits, true},
            {fits + "拱", false},
        };
        for (const auto& c : cases) {
            const std::optional<std::string> message = CheckOutputFileName(c.name, dir / "Drawing").refusal;
            EXPECT_EQ(!message.has_value(), c.accepted) << c.name.size();
            if (message) {
                EXPECT_NE(message->find("过长"), std::string::npos) << *message;
                EXPECT_NE(message->find(c.name), std::string::npos) << *message;
            }
        }
    });
}

}  // namespace
}  // namespace bridge::platform
