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

}  // namespace
}  // namespace bridge::platform
