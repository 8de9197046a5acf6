// A staged output file has no name in its folder until it is complete, where the file system
// allows it, and a named temporary file where it does not; either way the writers reach it
// through the descriptor the staged file holds, and only a committed file takes the target's name.
#include "platform/staged_file.h"

#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace bridge::platform {
namespace {

namespace fs = std::filesystem;

bool IsDescriptorPath(const fs::path& path) { return path.string().rfind("/proc/self/fd/", 0) == 0; }

void WriteThrough(const StagedFile& staged, const std::string& text) {
    std::ofstream(staged.TemporaryPath(), std::ios::binary | std::ios::trunc) << text;
}

TEST(StagedFile, HasNoNameUntilItIsCommitted) {
    test::RunInTempDir([](const fs::path& dir) {
        if (!test::UnnamedFilesSupported(dir)) GTEST_SKIP() << "no unnamed files on this file system";
        {
            StagedFile staged(dir / "a.txt");
            ASSERT_TRUE(staged.Created());
            EXPECT_TRUE(staged.Unnamed());
            EXPECT_TRUE(IsDescriptorPath(staged.TemporaryPath())) << staged.TemporaryPath();
            WriteThrough(staged, "whole");
            EXPECT_TRUE(test::FolderEntries(dir).empty());
            EXPECT_EQ(test::UnnamedFilesOpenIn(dir).size(), 1u);
            ASSERT_TRUE(staged.Commit());
        }
        EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "whole");
        {
            StagedFile abandoned(dir / "a.txt");
            WriteThrough(abandoned, "abandoned");
        }
        EXPECT_EQ(test::FolderEntries(dir), std::vector<fs::path>{dir / "a.txt"});
        EXPECT_TRUE(test::UnnamedFilesOpenIn(dir).empty());
        EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "whole");
    });
}

// Where unnamed files are refused (here by a filter on the open call, as a file system without
// them refuses them) the temporary file is named from the start, written through its descriptor
// all the same, and removed when it is not committed.
TEST(StagedFile, IsNamedWhereUnnamedFilesAreRefused) {
    test::RunInTempDir([](const fs::path& dir) {
        const test::ChildOutput child = test::RunInChild([&] {
            if (!test::RefuseUnnamedFiles()) {
                std::cout << "no filter";
                return;
            }
            std::ostringstream facts;
            {
                StagedFile staged(dir / "a.txt");
                facts << "created " << staged.Created() << ", unnamed " << staged.Unnamed()
                      << ", through the descriptor " << IsDescriptorPath(staged.TemporaryPath());
                WriteThrough(staged, "whole");
                for (const fs::path& entry : test::FolderEntries(dir)) {
                    facts << ", entry " << entry.filename().string().substr(0, 12) << " of "
                          << entry.filename().string().size();
                }
                facts << ", committed " << staged.Commit();
            }
            {
                StagedFile abandoned(dir / "b.txt");
                WriteThrough(abandoned, "abandoned");
            }
            std::cout << facts.str();
        });
        ASSERT_TRUE(child.exitedCleanly) << child.err;
        if (child.out == "no filter") GTEST_SKIP() << "seccomp filters are not available here";
        EXPECT_EQ(child.out, "created 1, unnamed 0, through the descriptor 1, entry .bridgedraw- of 18, "
                             "committed 1");
        EXPECT_EQ(test::FolderEntries(dir), std::vector<fs::path>{dir / "a.txt"});
        EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "whole");
    });
}

// The name given at the commit does not replace another file: two staged files committed to
// the same target one after the other leave the second one's bytes and nothing else.
TEST(StagedFile, CommitsOneAfterTheOtherLeaveTheLastFile) {
    test::RunInTempDir([](const fs::path& dir) {
        StagedFile first(dir / "a.txt");
        StagedFile second(dir / "a.txt");
        WriteThrough(first, "first");
        WriteThrough(second, "second");
        ASSERT_TRUE(first.Commit());
        EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "first");
        ASSERT_TRUE(second.Commit());
        EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "second");
        EXPECT_EQ(test::FolderEntries(dir), std::vector<fs::path>{dir / "a.txt"});
    });
}

// A commit that fails says why: here the file was written whole, but a folder took the target's
// name after it was created, and the rename over a folder is refused. The file goes; the folder
// stays as it was.
TEST(StagedFile, FailedCommitTellsWhetherTheFileWasWhole) {
    test::RunInTempDir([](const fs::path& dir) {
        StagedFile committed(dir / "b.txt");
        WriteThrough(committed, "whole");
        ASSERT_TRUE(committed.Commit());
        EXPECT_EQ(committed.LastFailure(), CommitFailure::kNone);

        StagedFile staged(dir / "a.txt");
        ASSERT_TRUE(staged.Created());
        WriteThrough(staged, "whole");
        fs::create_directories(dir / "a.txt" / "inside");
        EXPECT_FALSE(staged.Commit());
        EXPECT_EQ(staged.LastFailure(), CommitFailure::kNotPlaced);
        EXPECT_EQ(staged.LastError(), EISDIR);
        EXPECT_EQ(test::FolderEntries(dir), (std::vector<fs::path>{dir / "a.txt", dir / "b.txt"}));
        EXPECT_EQ(test::FolderEntries(dir / "a.txt"), std::vector<fs::path>{dir / "a.txt" / "inside"});
        EXPECT_TRUE(test::UnnamedFilesOpenIn(dir).empty());
    });
}

}  // namespace
}  // namespace bridge::platform
