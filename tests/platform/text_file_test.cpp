#include "platform/text_file.h"

#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace bridge::platform {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, OnlyARegularFileIsOpened) {
    test::RunInTempDir([](const fs::path& dir) {
        std::ofstream(dir / "text.ini") << "[a]\nk=1\n";
        fs::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: an open would wait
        fs::create_symlink("/dev/zero", dir / "device");
        fs::create_symlink(dir / "text.ini", dir / "link.ini");

        const InputFile text = OpenRegularFile(dir / "text.ini");
        ASSERT_NE(text, nullptr);
        char first[4] = {};
        EXPECT_EQ(std::fread(first, 1, 3, text.get()), 3u);
        EXPECT_STREQ(first, "[a]");
        EXPECT_NE(OpenRegularFile(dir / "link.ini"), nullptr);
        for (const char* refused : {"folder", "fifo", "device", "missing"}) {
            EXPECT_EQ(OpenRegularFile(dir / refused), nullptr) << refused;
        }
    });
}

TEST(TextFile, Utf8IsToldFromGbkAndAscii) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"UTF-8 Chinese", "[\xE6\x96\x87\xE5\xAD\x97\xE8\xAE\xBE\xE7\xBD\xAE]", true},  // [文字设置]
        {"GBK Chinese", "[\xCE\xC4\xD7\xD6\xC9\xE8\xD6\xC3]", false},
        {"ASCII only", "[Text]\nk=1\n", false},
        {"empty", "", false},
        {"two-byte form", "\xC2\xA9", true},
        {"four-byte form", "\xF0\x9F\x98\x80", true},
        {"largest code point", "\xF4\x8F\xBF\xBF", true},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"cut short", "\xE6\x96", false},
        {"lone continuation", "a\x80", false},
        {"one bad byte after good text", "\xE6\x96\x87\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNonAsciiUtf8(c.bytes), c.utf8) << c.what;
    }
}

}  // namespace
}  // namespace bridge::platform
