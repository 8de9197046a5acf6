#include "platform/console.h"

#include "support/child_process.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace bridge::platform {
namespace {

TEST(Console, RecognisesGbkCharsets) {
    EXPECT_TRUE(CharsetIsGbk("GBK"));
    EXPECT_TRUE(CharsetIsGbk("gb18030"));
    EXPECT_TRUE(CharsetIsGbk("GB2312"));
    EXPECT_TRUE(CharsetIsGbk("CP936"));
    EXPECT_FALSE(CharsetIsGbk("UTF-8"));
    EXPECT_FALSE(CharsetIsGbk("ANSI_X3.4-1968"));
}

TEST(Console, BufferConvertsAndJoinsSplitCharacters) {
    std::ostringstream target;
    GbkToUtf8Buffer buffer(target.rdbuf());
    std::ostream out(&buffer);
    out << "\xD6\xD0" << 12.5 << " \xD6";  // the second 中 is split across two writes
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 ");
    out << "\xD0" << std::flush;
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD");
    out << "\xAA";
    buffer.FlushPending();
    EXPECT_EQ(target.str(), "\xE4\xB8\xAD" "12.5 \xE4\xB8\xAD\xEF\xBF\xBD");
}

TEST(Console, InstalledBufferTurnsGbkIntoUtf8UntilExit) {
    const test::ChildOutput child = test::RunInChild([] {
        InstallConsole();
        InstallConsole();  // a second start-up call changes nothing
        std::cout << "\xB3\xF6\xCD\xBC" << ' ' << 3 << '\n';
        std::cout << "\xCD\xEA";  // left in the stream at exit
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "\xE5\x87\xBA\xE5\x9B\xBE 3\n\xE5\xAE\x8C");
}

TEST(Console, PauseDoesNotWaitWithoutATerminal) {
    const test::ChildOutput child = test::RunInChild([] {
        close(STDIN_FILENO);
        Pause();
        std::cout << "done";
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "done");
}

}  // namespace
}  // namespace bridge::platform
