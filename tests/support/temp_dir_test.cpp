/*
 * Checks that the body runs inside an empty directory and that afterwards the old current
 * directory is back and the temporary one gone.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace bridge::test {
namespace {

TEST(TempDir, RunsInAFreshDirectoryAndCleansUp) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path used;
    RunInTempDir([&](const std::filesystem::path& dir) {
        used = dir;
        EXPECT_EQ(std::filesystem::current_path(), dir);
        EXPECT_TRUE(std::filesystem::is_empty(dir));
        // A folder with a file in it makes the cleanup prove that it removes recursively.
        std::filesystem::create_directory("Drawing");
        std::ofstream("Drawing/a.dxf") << "x";
    });
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(std::filesystem::exists(used));
}

}  // namespace
}  // namespace bridge::test
