// The Python module (python/bridgedraw.py) as a host script uses it, with Debian's python3: str
// names, the outcome returned, a drawing not written raised, a name GBK cannot hold refused
// before the library is called.
#include "drawing/configuration.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/files.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// Each call's result as a line of "results.txt": the outcome's name, or the exception's type
// (and for NotWrittenError its message and outcome).
const char kScript[] = u8R"(import sys
import bridgedraw

def result(call):
    try:
        outcome = call()
        return type(outcome).__name__ + " " + outcome.name
    except bridgedraw.NotWrittenError as error:
        return "NotWrittenError " + str(error) + " " + error.outcome.name
    except Exception as error:
        return type(error).__name__

library = bridgedraw.Library(sys.argv[1])
lines = [
    result(lambda: library.DrawSlabBridge("板桥.dxf")),
    result(lambda: library.ReadPolyLine("Drawing/无.dxf")),
    result(lambda: library.DrawTest("Drawing/测试.dxf")),
    result(lambda: library.DrawTest("\U0001F600.dxf")),
    result(lambda: library.DrawTest(b"test.dxf")),
    result(lambda: bridgedraw.Library().DrawTest1("测试1.dxf")),
]
with open("results.txt", "w", encoding="utf-8") as results:
    results.write("\n".join(lines) + "\n")
)";

TEST(PythonModule, ReturnsTheOutcomeRaisesANotWrittenDrawingAndTakesStrNames) {
    test::RunInTempDir([](const fs::path& dir) {
        const fs::path example = fs::path(BRIDGEDRAW_SOURCE_DIR) / "example";
        for (const char* gbkName : {kConfigurationFileName, kArchParameterFileName}) {
            fs::copy_file(example / platform::PathFromGbk(gbkName), dir / platform::PathFromGbk(gbkName));
        }
        std::vector<std::string> environment = test::LibraryHostEnvironment();
        environment.push_back("PYTHONPATH=" + (fs::path(BRIDGEDRAW_SOURCE_DIR) / "python").string());
        // Where the dynamic loader finds libbridgedraw.so.1 for the library loaded by its name.
        environment.push_back("LD_LIBRARY_PATH=" + fs::path(BRIDGEDRAW_SHARED_LIB).parent_path().string());
        const test::ProcessResult run =
            test::RunProgram(BRIDGEDRAW_PYTHON3, {"-c", kScript, BRIDGEDRAW_SHARED_LIB}, environment);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        std::ifstream results(dir / "results.txt");
        std::stringstream text;
        text << results.rdbuf();
        EXPECT_EQ(text.str(), u8"Outcome WRITTEN_WHOLE\n"
                              "Outcome WRITTEN_WITH_PROBLEMS\n"
                              "NotWrittenError DrawTest('Drawing/测试.dxf'): NOT_WRITTEN NOT_WRITTEN\n"
                              "UnicodeEncodeError\n"
                              "TypeError\n"
                              "Outcome WRITTEN_WHOLE\n");
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / u8"板桥.dxf"));
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / u8"测试1.dxf"));
        EXPECT_TRUE(fs::is_regular_file(dir / "Drawing" / "Polyline.dxf"));
        // The refused names reached no routine: nothing printed their refusal, no file.
        EXPECT_EQ(run.err.find(u8"文件名无效（须为有效"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "Drawing" / "test.dxf"));
    });
}

}  // namespace
}  // namespace bridge
