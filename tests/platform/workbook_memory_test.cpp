// The spreadsheet library's save does not check every allocation it makes: where memory runs
// out in the middle of it, it crashes. Under any limit on memory, a save either writes the book
// or reports a save error, and a previous book stays as it was.
#include "platform/workbook.h"

#include "support/child_process.h"
#include "support/dxf_reader.h"
#include "support/temp_dir.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <string>

namespace bridge::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKb = 1024;

// Whether a mapping of `bytes` fits under the address-space limit (reserved only: no memory is
// committed, so only the limit decides).
bool AddressSpaceFits(std::size_t bytes) {
    void* const mapping = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) return false;
    munmap(mapping, bytes);
    return true;
}

// Limits the address space of this process so that `left` more bytes can be had: the space in
// use is what a generous limit leaves unavailable.
bool LeaveOnly(std::size_t left) {
    const rlim_t generous = rlim_t(1) << 40;
    const rlimit wide = {generous, generous};
    if (setrlimit(RLIMIT_AS, &wide) != 0) return false;
    std::size_t low = 0;
    std::size_t high = generous;
    while (high - low > 4 * kKb) {
        const std::size_t middle = low + (high - low) / 2;
        (AddressSpaceFits(middle) ? low : high) = middle;
    }
    const rlimit tight = {generous - low + left, generous};
    return setrlimit(RLIMIT_AS, &tight) == 0;
}

// A book shaped like the coordinate workbook: six rows of a header and numbers, in a font whose
// name is long (the configuration's font names the cells' font).
void FillBook(Workbook& book) {
    book.AddSheet("拱轴线数据");
    CellFormat format;
    format.horizontal = HorizontalAlignment::Centre;
    format.border = CellBorder::Thin;
    format.fontName = std::string(30, 'F');
    format.fontSize = 12;
    const std::size_t cells = book.AddFormat(format);
    for (std::size_t row = 0; row < 6; ++row) {
        book.SetRowHeight(row, 16);
        book.WriteText(row, 0, "截面号", cells);
        for (std::size_t column = 1; column <= 10; ++column) {
            book.WriteNumber(row, column, 100.0 * row + column / 10.0, cells);
        }
    }
}

// Limits from nothing left at all to well above what a save needs (about 300 to 450 KB that it
// does not hold yet), in steps of two pages.
TEST(WorkbookUnderMemoryLimits, SaveWritesTheBookOrReportsAnErrorButNeverCrashes) {
#ifdef BRIDGEDRAW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path path = dir / "book.xlsx";
        const std::string previous = "the previous book";
        int saved = 0;
        int refused = 0;
        std::string crashes;
        for (std::size_t left = 0; left <= 1280 * kKb; left += 8 * kKb) {
            std::ofstream(path, std::ios::binary) << previous;
            const test::ChildOutput child = test::RunInChild([&] {
                Workbook book(path, path.filename().string());
                FillBook(book);
                if (!LeaveOnly(left)) return;
                std::cout << (book.SaveAndRelease() ? "refused" : "saved") << std::flush;
            });
            if (!child.exitedCleanly) {
                crashes += " " + std::to_string(left / kKb) + " KB";
            } else if (child.out == "saved") {
                ++saved;
            } else {
                ++refused;
                EXPECT_EQ(child.out, "refused") << left / kKb << " KB";
                EXPECT_EQ(test::ReadFileBytes(path), previous) << left / kKb << " KB";
            }
        }
        EXPECT_EQ(crashes, "") << "crashed with this much memory left";
        EXPECT_GT(saved, 0);
        EXPECT_GT(refused, 0);
    });
}

// The library makes each cell, and each row, as it is written, and uses it without checking that
// it got the memory for it. A book of 6 rows of 3000 numbers, its cells written under every limit
// from nothing left to enough for all of them (about 3 MB: the library's cells and the copy kept
// for the read-back), in steps of 64 KB, is saved whole or refused for want of memory; what runs
// short in this layer's own allocations (the read-back's) is thrown as std::bad_alloc, for the
// routine to report. Never a crash; a refused book leaves the previous one as it was.
TEST(WorkbookUnderMemoryLimits, CellsWrittenUnderEveryLimitAreSavedOrRefusedButNeverCrash) {
#ifdef BRIDGEDRAW_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory as address space";
#endif
    constexpr std::size_t kRows = 6;
    constexpr std::size_t kColumns = 1500;
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path path = dir / "book.xlsx";
        const std::string previous = "the previous book";
        std::map<std::string, int> outcomes;
        std::string crashes;
        for (std::size_t left = 0; left <= 8192 * kKb; left += 64 * kKb) {
            std::ofstream(path, std::ios::binary) << previous;
            const test::ChildOutput child = test::RunInChild([&] {
                Workbook book(path, "book.xlsx");
                const bool sheet = book.AddSheet("S");
                const std::size_t format = book.AddFormat(CellFormat());
                if (!sheet || !LeaveOnly(left)) return;
                try {
                    std::size_t written = 0;
                    for (std::size_t row = 0; row < kRows; ++row) {
                        written += book.WriteText(row, 0, "截面号", format);
                        for (std::size_t column = 1; column <= kColumns; ++column) {
                            written += book.WriteNumber(row, column, row + column / 8.0, format);
                        }
                    }
                    const auto error = book.SaveAndRelease();
                    std::cout << (!error ? "saved" : written < kRows * (kColumns + 1) ? "cells refused" : "refused");
                } catch (const std::bad_alloc&) {
                    std::cout << "out of memory";
                }
            });
            if (!child.exitedCleanly) {
                crashes += " " + std::to_string(left / kKb) + " KB";
                continue;
            }
            ++outcomes[child.out];
            if (child.out != "saved") {
                EXPECT_EQ(test::ReadFileBytes(path), previous) << left / kKb << " KB";
            }
        }
        EXPECT_EQ(crashes, "") << "crashed with this much memory left";
        for (const auto& [outcome, count] : outcomes) std::cout << outcome << ": " << count << std::endl;
        EXPECT_GT(outcomes["saved"], 0);
        EXPECT_GT(outcomes["cells refused"], 0);
        EXPECT_EQ(outcomes.size(), outcomes.count("saved") + outcomes.count("cells refused") +
                                       outcomes.count("refused") + outcomes.count("out of memory"));
    });
}

}  // namespace
}  // namespace bridge::platform
