/*
 * Checks how files are opened and read when they may not be regular files or may change under the
 * reader, and how UTF-8 bytes are told apart from other text. The file tests work on real files in
 * a temporary directory: open, read some bytes, alter the file through a separate handle, then
 * call Finish and compare its outcome. RegularFileReading is driven with raw reads and
 * RegularFileStream with getline, and both report through the same ReadingOutcome values. The
 * encoding test needs no files and runs a table of byte strings.
 */
#include "platform/text_file.h"

#include "support/temp_dir.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace bridge::platform {
namespace {

namespace fs = std::filesystem;

// What counts is the file a link leads to, not the link itself: link.ini opens because its target
// is regular, while device is refused because /dev/zero is a character device.
TEST(TextFile, OnlyARegularFileIsOpened) {
    test::RunInTempDir([](const fs::path& dir) {
        std::ofstream(dir / "text.ini") << "[a]\nk=1\n";
        fs::create_directory(dir / "folder");
        ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: an open would wait
        fs::create_symlink("/dev/zero", dir / "device");
        fs::create_symlink(dir / "text.ini", dir / "link.ini");

        const InputFile text = OpenRegularFile(dir / "text.ini");
        ASSERT_NE(text, nullptr);
        // Three bytes are read into four zeroed ones, so the last stays as the terminator
        // EXPECT_STREQ needs.
        char first[4] = {};
        EXPECT_EQ(std::fread(first, 1, 3, text.get()), 3u);
        EXPECT_STREQ(first, "[a]");
        EXPECT_NE(OpenRegularFile(dir / "link.ini"), nullptr);
        for (const char* refused : {"folder", "fifo", "device", "missing"}) {
            EXPECT_EQ(OpenRegularFile(dir / refused), nullptr) << refused;
        }
    });
}

// A file another program changes between two reads of it, or after the part that is wanted: the
// reading tells it, whether the read ended early or the size and times moved. The file's times
// are set back first, so that a change within the clock tick of the writing still moves them.
TEST(TextFile, AFileChangedBetweenTheOpenAndTheEndOfTheReadingIsTold) {
    const std::string text = "[a]\nk=1\nl=2\n";
    const auto writeInPlace = [](const fs::path& file, std::streamoff at, const std::string& bytes) {
        // Opening with both in and out keeps the existing content, where out alone would truncate
        // the file and change its size. The stream closes when the lambda returns, so the bytes
        // are written before the next read.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(at);
        out << bytes;
    };
    // The text is 12 bytes and the first read takes 4. Offset text.size() - 2 is 10, the digit of
    // "l=2", so that edit lies beyond the part read and keeps the size. Cutting to 6 bytes leaves
    // "[a]\nk=", only 2 bytes past the first read.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;  // after the first read
        bool readToTheEnd;                             // else only the first read is made
        ReadingOutcome outcome;
    } cases[] = {
        {"unchanged", [](const fs::path&) {}, true, ReadingOutcome::kRead},
        {"unchanged, read in part", [](const fs::path&) {}, false, ReadingOutcome::kRead},
        {"rewritten in place, the same size", [&](const fs::path& file) { writeInPlace(file, 0, "[b]"); }, true,
         ReadingOutcome::kChanged},
        {"rewritten in place after the part read",
         [&](const fs::path& file) { writeInPlace(file, static_cast<std::streamoff>(text.size() - 2), "3"); },
         false, ReadingOutcome::kChanged},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, 6); }, true, ReadingOutcome::kChanged},
        {"appended to", [](const fs::path& file) { std::ofstream(file, std::ios::app) << "m=3\n"; }, true,
         ReadingOutcome::kChanged},
        {"appended to after the part read",
         [](const fs::path& file) { std::ofstream(file, std::ios::app) << "m=3\n"; }, false,
         ReadingOutcome::kChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RunInTempDir([&](const fs::path& dir) {
            const fs::path file = dir / "text.ini";
            std::ofstream(file, std::ios::binary) << text;
            fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
            RegularFileReading reading(file);
            ASSERT_TRUE(reading.Opened());
            char bytes[64];
            // Read fills the buffer while the constructor's arguments are evaluated, so the string
            // copies bytes that are already there.
            std::string read(bytes, reading.Read(bytes, 4));
            EXPECT_EQ(read, "[a]\n");
            c.change(file);
            if (c.readToTheEnd) {
                // A return of 0 ends the loop. In the appended case the file has grown to 16
                // bytes, yet at most the original 12 may come back.
                for (size_t got; (got = reading.Read(bytes, sizeof bytes)) > 0;) read.append(bytes, got);
                // Never past the size at the open.
                EXPECT_LE(read.size(), text.size());
            }
            const FileReading outcome = reading.Finish();
            EXPECT_EQ(outcome.outcome, c.outcome);
            // A changed file is an outcome of its own, not a system error, so the error stays 0 in
            // the changed cases too.
            EXPECT_EQ(outcome.error, 0);
        });
    }
}

// The stream over a file tells the same once it has been read as far as wanted; a file that
// cannot be opened is told as such.
TEST(TextFile, TheStreamTellsAFileChangedWhileItWasRead) {
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path file = dir / "text.ini";
        std::ofstream(file, std::ios::binary) << "line 1\nline 2\n";
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
        RegularFileStream stream(file);
        std::string line;
        ASSERT_TRUE(std::getline(stream, line));
        EXPECT_EQ(stream.Finish().outcome, ReadingOutcome::kRead);
        std::ofstream(file, std::ios::app) << "line 3\n";
        EXPECT_EQ(stream.Finish().outcome, ReadingOutcome::kChanged);
        ASSERT_TRUE(std::getline(stream, line));
        EXPECT_EQ(line, "line 2");
        EXPECT_FALSE(std::getline(stream, line)) << "read past the size at the open: " << line;

        // Failure to open shows as the stream's fail state rather than an exception, and Finish
        // may still be called to learn the outcome.
        RegularFileStream missing(dir / "missing.ini");
        EXPECT_TRUE(missing.fail());
        EXPECT_EQ(missing.Finish().outcome, ReadingOutcome::kNotOpened);
    });
}

TEST(TextFile, Utf8IsToldFromGbkAndAscii) {
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
    };
    // True needs at least one multi-byte sequence and no malformed one, so plain ASCII and empty
    // input give false. GBK fails at once: CE announces a two-byte form, but C4 is outside the
    // continuation range 80 to BF. Other rejected forms follow from their decoded values: C0 AF
    // gives 2F, which fits in one byte, ED A0 80 gives the surrogate D800, and F4 90 80 80 gives
    // 110000, one past the largest code point.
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
