// The commands of the README and of docs/library.md, read from the pages and run as a newcomer
// pastes them: in a scratch copy of the repository root that holds the example inputs and links
// to the build folder and the Python module's folder, so that nothing they write reaches the
// source tree or another test.
#include "scripts/repository.h"
#include "support/dxf_reader.h"
#include "support/library_host.h"
#include "support/temp_dir.h"
#include "support/workbook_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kConfiguration = u8"出图配置文件.ini";
const fs::path kParameters = u8"基本数据.tcl";
const fs::path kSlabParameters = u8"板桥数据.ini";
// The label and value lines of the section step in the example's parameter file, as UTF-8.
const std::string kStepLines = u8"截面间距（cm）：坐标表各截面的水平间距\n500\n";

// Makes `root` a repository root as the README's commands see it after the run command, and
// the current directory.
void MakeScratchRoot(const fs::path& root) {
    fs::create_directories(root / "example");
    for (const fs::path& input : {kConfiguration, kParameters, kSlabParameters}) {
        fs::copy_file(test::kSourceRoot / "example" / input, root / "example" / input);
    }
    fs::create_directory_symlink(BRIDGEDRAW_BINARY_DIR, root / "build");
    fs::create_directory_symlink(test::kSourceRoot / "python", root / "python");
    fs::current_path(root);
}

// The names in a folder, as they are on disk (UTF-8).
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string Path() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "";
}

// The README's Python one-liners that use the build folder; the C program and its commands stand
// in blocks of their own.
std::vector<std::string> PythonCommands() {
    std::vector<std::string> commands;
    for (const std::string& command : test::SectionCommands(test::kReadme, "Calling the library")) {
        if (command.find("python3 -c") != std::string::npos && command.find("../build/") != std::string::npos) {
            commands.push_back(command);
        }
    }
    return commands;
}

// The first block of a section that holds `marker`, or the empty text.
std::string BlockHolding(const fs::path& page, const std::string& heading,
                         const std::string& marker) {
    for (const std::string& block : test::SectionBlocks(page, heading)) {
        if (block.find(marker) != std::string::npos) return block;
    }
    return "";
}

// The source file a compile command names (its one word ending in ".c" or ".cpp").
std::string CompiledSource(const std::string& command) {
    std::istringstream words(command);
    for (std::string word; words >> word;) {
        const std::string extension = fs::path(word).extension().string();
        if (extension == ".c" || extension == ".cpp") return word;
    }
    return "";
}

// What a command wrote on standard error, less the linker's warnings about the sanitizer runtime
// that the sanitizer build's library links in (it holds tmpnam and the like).
std::string WithoutSanitizerLinkWarnings(const std::string& err) {
#ifdef __SANITIZE_ADDRESS__
    std::string kept;
    for (const std::string& line : test::Lines(err)) {
        if (line.rfind("/usr/bin/ld: ", 0) == 0 && line.find("libasan") != std::string::npos) continue;
        kept += line + "\n";
    }
    return kept;
#else
    return err;
#endif
}

TEST(ReadmeLibraryExample, EveryCallRunsAsPastedFromTheRootAndWritesItsFiles) {
    const std::vector<std::string> commands = PythonCommands();
    ASSERT_EQ(commands.size(), 6u) << "one call of each routine";
    // The python3 that comes first on PATH, which need not be Debian's, and Debian's own.
    const std::string debianPython = BRIDGEDRAW_PYTHON3;
    for (const bool debianFirst : {false, true}) {
        SCOPED_TRACE(debianFirst ? "Debian's python3 first on PATH" : "the python3 on PATH");
        test::ScopedTempDir dir;
        const fs::path root = dir.Path() / "root";
        MakeScratchRoot(root);
        const fs::path bin = dir.Path() / "bin";
        fs::create_directory(bin);
        fs::create_symlink(debianPython, bin / "python3");
        std::vector<std::string> environment = test::LibraryHostEnvironment();
        environment.push_back("PATH=" + (debianFirst ? bin.string() + ":" : "") + Path());

        for (const std::string& command : commands) {
            const test::ProcessResult run = test::RunCommandLine(command, environment);
            EXPECT_EQ(run.exitStatus, 0) << command << "\n" << run.err;
            EXPECT_EQ(run.err, "") << command;
            // It ran beside the inputs: the configuration was found.
            EXPECT_EQ(run.out.find(u8"数据文件读取失败"), std::string::npos) << command;
            // The slab comes from the example's parameter file, which leaves three keys derived.
            if (command.find("DrawSlabBridge") != std::string::npos) {
                EXPECT_NE(run.out.find(u8"板桥数据.ini 未给出的项按固定值或推算值出图：[尺寸(mm)] 板长=5960（推算）"),
                          std::string::npos)
                    << run.out;
            }
        }

        // Everything lands in example/, under the names the commands gave; nothing in the root.
        EXPECT_EQ(Names(root), (std::set<std::string>{"build", "example", "python"}));
        const fs::path drawings = root / "example" / "Drawing";
        ASSERT_TRUE(fs::is_directory(drawings));
        const std::set<std::string> written = {u8"拱轴线.dxf", u8"板桥.dxf", u8"钢箱梁.dxf",
                                               u8"测试.dxf",   u8"测试1.dxf", "Polyline.dxf"};
        EXPECT_EQ(Names(drawings), written);
        for (const std::string& name : Names(drawings)) {
            EXPECT_TRUE(test::ReadDxf(drawings / name).endsWithEof) << name;
        }
        const test::WorkbookDump book =
            test::ReadWorkbook(root / "example" / "Doc" / u8"拱轴线坐标表.xlsx");
        EXPECT_EQ(book.sheets, std::vector<std::string>{u8"拱轴线数据"}) << book.error;

        // ReadPolyLine took a polyline of the steel box drawing: one, starting at the origin.
        const std::vector<test::Record> taken =
            test::ReadDxf(drawings / "Polyline.dxf").Entities("LWPOLYLINE");
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].Real(10), 0.0);
        EXPECT_EQ(taken[0].Real(20), 0.0);
    }
}

// The C program of the README and the C++ program of docs/library.md, each saved where its page
// says, then built and run by its command as pasted: the command must find the header and the
// library, the program must find the library when it starts, and its string literals must reach
// the routines as GBK.
TEST(ReadmeLibraryExample, CAndCppProgramsBuildAndRunAsPastedFromTheRoot) {
    struct Case {
        const char* name;
        fs::path page;
        const char* heading;
    };
    const Case cases[] = {
        {"the C program", test::kReadme, "Calling the library"},
        {"the C++ program", test::kSourceRoot / "docs" / "library.md", "From C++"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string program = BlockHolding(c.page, c.heading, "int main");
        const std::string command = BlockHolding(c.page, c.heading, "-lbridgedraw");
        ASSERT_NE(program, "") << "a program in the section";
        ASSERT_NE(command, "") << "the command that builds and runs it";
        const std::string source = CompiledSource(command);
        ASSERT_NE(source, "") << command;

        test::ScopedTempDir dir;
        const fs::path root = dir.Path() / "root";
        MakeScratchRoot(root);
        fs::create_directory_symlink(test::kSourceRoot / "include", root / "include");
        std::ofstream(root / source, std::ios::binary) << program;

        const test::ProcessResult run =
            test::RunCommandLine(command, test::LibraryHostEnvironment());
        EXPECT_EQ(run.exitStatus, 0) << command << "\n" << run.err;
        EXPECT_EQ(WithoutSanitizerLinkWarnings(run.err), "") << command;
        EXPECT_EQ(run.out.find(u8"数据文件读取失败"), std::string::npos) << run.out;

        // The names as the program spells them, and no misread name beside them.
        const fs::path drawings = root / "example" / "Drawing";
        ASSERT_TRUE(fs::is_directory(drawings)) << run.out;
        EXPECT_EQ(Names(drawings), (std::set<std::string>{u8"拱轴线.dxf", u8"板桥.dxf"}));
        for (const std::string& name : Names(drawings)) {
            EXPECT_TRUE(test::ReadDxf(drawings / name).endsWithEof) << name;
        }
        const test::WorkbookDump book =
            test::ReadWorkbook(root / "example" / "Doc" / u8"拱轴线坐标表.xlsx");
        EXPECT_EQ(book.sheets, std::vector<std::string>{u8"拱轴线数据"}) << book.error;
    }
}

// The program's commands of the run section, as pasted from the root once the run command has
// built it, and the help the section shows, which is what the program prints.
TEST(ReadmeRun, TheCommandsRunAsPastedAndTheHelpShownIsWhatTheProgramPrints) {
    const std::string heading = "Run it on the example";
    std::vector<std::string> commands;
    for (const std::string& command : test::SectionCommands(test::kReadme, heading)) {
        if (command.rfind("build/bridgedraw ", 0) == 0) commands.push_back(command);
    }
    ASSERT_EQ(commands.size(), 5u) << "slab, steelbox, sample, sample1, read";

    const test::ProcessResult help = test::RunProgram(BRIDGEDRAW_EXE, {"--help"}, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(help.exitStatus, 0);
    const std::vector<std::string> blocks = test::SectionBlocks(test::kReadme, heading);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), help.out), blocks.end())
        << "the section shows, as a block of its own:\n" << help.out;

    test::ScopedTempDir dir;
    const fs::path root = dir.Path() / "root";
    MakeScratchRoot(root);
    for (const std::string& command : commands) {
        const test::ProcessResult run = test::RunCommandLine(command, test::LibraryHostEnvironment());
        EXPECT_EQ(run.exitStatus, 0) << command << "\n" << run.err;
        EXPECT_EQ(run.err, "") << command;
        EXPECT_EQ(run.out.find(u8"数据文件读取失败"), std::string::npos) << command;
    }
    const fs::path drawings = root / "example" / "Drawing";
    EXPECT_EQ(Names(drawings), (std::set<std::string>{u8"板桥.dxf", u8"钢箱梁.dxf", u8"测试.dxf",
                                                      u8"测试1.dxf", "Polyline.dxf"}));
    EXPECT_EQ(test::ReadDxf(drawings / "Polyline.dxf").Entities("LWPOLYLINE").size(), 1u);
}

TEST(ReadmeInputs, IconvCommandsShowTheInputsAndBringAnEditBackAsGbk) {
    const std::vector<std::string> commands = test::SectionCommands(test::kReadme, "Inputs");
    ASSERT_EQ(commands.size(), 4u) << "show both inputs, then convert one to a copy and back";
    test::ScopedTempDir dir;
    const fs::path root = dir.Path() / "root";
    MakeScratchRoot(root);
    const fs::path example = root / "example";
    const std::string parameters = test::ReadText(example / kParameters);

    // Shown as UTF-8 on the terminal.
    const test::ProcessResult configuration = test::RunCommandLine(commands[0]);
    EXPECT_EQ(configuration.exitStatus, 0) << configuration.err;
    EXPECT_NE(configuration.out.find(u8"\n一般构造(断面)=50\n"), std::string::npos)
        << configuration.out;
    const test::ProcessResult shown = test::RunCommandLine(commands[1]);
    EXPECT_EQ(shown.exitStatus, 0) << shown.err;
    EXPECT_NE(shown.out.find(kStepLines), std::string::npos) << shown.out;

    // The copy to edit is the one new file; the edit sets the section step to 400.
    const std::set<std::string> before = Names(root);
    const test::ProcessResult toCopy = test::RunCommandLine(commands[2]);
    ASSERT_EQ(toCopy.exitStatus, 0) << toCopy.err;
    std::set<std::string> added;
    for (const std::string& name : Names(root)) {
        if (before.count(name) == 0) added.insert(name);
    }
    ASSERT_EQ(added.size(), 1u);
    const fs::path copy = root / *added.begin();
    std::string text = test::ReadText(copy);
    ASSERT_NE(text.find(kStepLines), std::string::npos) << text;
    text.replace(text.find(kStepLines) + kStepLines.size() - 4, 3, "400");
    std::ofstream(copy, std::ios::binary) << text;

    // An edit with a character that GBK does not have: iconv stops, the input stays as it was
    // and the copy stays in place to be mended.
    const std::string mended = text;
    std::ofstream(copy, std::ios::binary) << text + u8"备注 😀\n";
    const test::ProcessResult refused = test::RunCommandLine(commands[3]);
    EXPECT_NE(refused.exitStatus, 0);
    EXPECT_EQ(test::ReadText(example / kParameters), parameters);
    EXPECT_TRUE(fs::exists(copy));
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << mended;

    const test::ProcessResult back = test::RunCommandLine(commands[3]);
    EXPECT_EQ(back.exitStatus, 0) << back.err;
    std::string edited = parameters;
    edited.replace(edited.find("\n500\n") + 1, 3, "400");
    EXPECT_EQ(test::ReadText(example / kParameters), edited);
    EXPECT_EQ(Names(root), before) << "the copy and the converted file are gone";
}

}  // namespace
}  // namespace bridge
