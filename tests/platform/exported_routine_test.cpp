#include "platform/exported_routine.h"

#include "support/child_process.h"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace bridge::platform {
namespace {

// Whatever a routine throws stops at its boundary: reported on standard error with the
// routine's name, nothing on standard output, false to the caller. In a child process, as the
// boundary installs the console layer (the report comes out as UTF-8).
TEST(ExportedRoutine, AnExceptionIsReportedWithTheRoutinesNameAndGoesNoFurther) {
    const struct {
        const char* name;
        void (*body)();
        std::string err;
    } cases[] = {
        {"a standard exception", [] { throw std::invalid_argument("too few lengths"); },
         u8"DrawTest 出错中止：too few lengths\n"},
        {"an allocation failure", [] { throw std::bad_alloc(); }, u8"DrawTest 出错中止：std::bad_alloc\n"},
        {"anything else", [] { throw 42; }, u8"DrawTest 出错中止：未知的异常\n"},
        {"nothing", [] {}, ""},
    };
    for (const auto& c : cases) {
        const test::ChildOutput child = test::RunInChild([&] {
            std::cout << (RunExportedRoutine("DrawTest", c.body) ? "ended" : "stopped");
        });
        EXPECT_TRUE(child.exitedCleanly) << c.name;
        EXPECT_EQ(child.out, c.err.empty() ? "ended" : "stopped") << c.name;
        EXPECT_EQ(child.err, c.err) << c.name;
    }
}

}  // namespace
}  // namespace bridge::platform
