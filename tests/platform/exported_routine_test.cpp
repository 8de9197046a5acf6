#include "platform/exported_routine.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <malloc.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer's count of the bytes its allocator has handed out (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace bridge::platform {
namespace {

// Whatever a routine throws stops at its boundary: reported on standard error with the
// routine's name, nothing on standard output, false to the caller. In a child process, as the
// boundary installs the console layer (the report comes out as UTF-8).
TEST(ExportedRoutine, AnExceptionIsReportedWithTheRoutinesNameAndGoesNoFurther) {
    const struct {
        const char* name;
        void (*body)(const std::string&);
        std::string err;
    } cases[] = {
        {"a standard exception", [](const std::string&) { throw std::invalid_argument("too few lengths"); },
         u8"DrawTest 出错中止：too few lengths\n"},
        {"an allocation failure", [](const std::string&) { throw std::bad_alloc(); }, u8"DrawTest 出错中止：std::bad_alloc\n"},
        {"anything else", [](const std::string&) { throw 42; }, u8"DrawTest 出错中止：未知的异常\n"},
        {"nothing", [](const std::string&) {}, ""},
    };
    for (const auto& c : cases) {
        const test::ChildOutput child = test::RunInChild([&] {
            std::cout << (RunExportedRoutine("DrawTest", "t.dxf", c.body) ? "ended" : "stopped");
        });
        EXPECT_TRUE(child.exitedCleanly) << c.name;
        EXPECT_EQ(child.out, c.err.empty() ? "ended" : "stopped") << c.name;
        EXPECT_EQ(child.err, c.err) << c.name;
    }
}

// The C caller's name reaches the routine as it is; a null name as the empty one.
TEST(ExportedRoutine, PassesTheFileNameAndANullNameAsEmpty) {
    const test::ChildOutput child = test::RunInChild([] {
        const auto print = [](const std::string& name) { std::cout << "[" << name << "]"; };
        RunExportedRoutine("DrawTest", "拱轴线.dxf", print);
        RunExportedRoutine("DrawTest", nullptr, print);
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, u8"[拱轴线.dxf][]");
}

// The bytes the allocator has handed out and not had back.
long AllocatedBytes() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

// Where LOCPATH is set (a bundled or relocatable program), calls keep no memory for good: glibc
// keeps a little of every locale object made there, so that 10 000 calls would keep about a
// megabyte if each made its own. Measured after a few calls, which make what is made once.
TEST(ExportedRoutine, TenThousandCallsWithLocpathSetKeepNoMemory) {
    const test::ChildOutput child = test::RunInChild([] {
        setenv("LOCPATH", "/usr/lib/locale", 1);
        std::setlocale(LC_ALL, "");  // the child's environment says C.UTF-8
        const auto call = [] { RunExportedRoutine("DrawTest", "t.dxf", [](const std::string&) {}); };
        for (int i = 0; i < 100; ++i) call();
        const long before = AllocatedBytes();
        for (int i = 0; i < 10000; ++i) call();
        std::cout << AllocatedBytes() - before << std::flush;
        // Not through exit: glibc's setlocale keeps a few bytes for good where LOCPATH is set,
        // once, which LeakSanitizer would report at exit.
        _exit(0);
    });
    ASSERT_TRUE(child.exitedCleanly) << child.err;
    EXPECT_LT(std::stol(child.out), 10000) << "bytes kept";
}

}  // namespace
}  // namespace bridge::platform
