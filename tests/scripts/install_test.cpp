// The install of the build folder into a prefix, as a user of the library meets it: the layout,
// the README's C program built against it with pkg-config, the CMake project of docs/library.md
// built against it with find_package, the Python module and the program, each run; and the
// Debian package cpack makes of it.
#include "scripts/repository.h"
#include "support/library_host.h"
#include "support/subprocess.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace bridge {
namespace {

namespace fs = std::filesystem;

const fs::path kLibraryPage = test::kSourceRoot / "docs" / "library.md";

// The first block of a section that holds `marker`, or the empty text.
std::string BlockHolding(const fs::path& page, const std::string& heading, const std::string& marker) {
    for (const std::string& block : test::SectionBlocks(page, heading)) {
        if (block.find(marker) != std::string::npos) return block;
    }
    return "";
}

std::string CommandHolding(const fs::path& page, const std::string& heading, const std::string& marker) {
    for (const std::string& command : test::SectionCommands(page, heading)) {
        if (command.find(marker) != std::string::npos) return command;
    }
    return "";
}

// The example's input files; a run of the example leaves its output folders beside them.
void CopyExample(const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& input : fs::directory_iterator(test::kSourceRoot / "example")) {
        if (input.is_regular_file()) fs::copy_file(input.path(), to / input.path().filename());
    }
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// Every path the install is to put under the prefix, and nothing of the tests or the build.
TEST(Install, APrefixHoldsTheProgramAndALibraryThatProgramsBuildAgainst) {
    test::ScopedTempDir dir;
    const fs::path prefix = dir.Path() / "prefix";
    const test::ProcessResult install = test::RunProgram(
        "/usr/bin/cmake", {"--install", BRIDGEDRAW_BINARY_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;

    EXPECT_EQ(Names(prefix / "bin"), std::set<std::string>{"bridgedraw"});
    EXPECT_EQ(Names(prefix / "include"), std::set<std::string>{"bridgedraw.h"});
    EXPECT_EQ(test::ReadText(prefix / "include" / "bridgedraw.h"),
              test::ReadText(test::kSourceRoot / "include" / "bridgedraw.h"));
    const fs::path lib = prefix / "lib";
    EXPECT_EQ(fs::read_symlink(lib / "libbridgedraw.so"), "libbridgedraw.so.1");
    EXPECT_EQ(fs::read_symlink(lib / "libbridgedraw.so.1"),
              std::string("libbridgedraw.so.") + BRIDGEDRAW_PROJECT_VERSION);
    const test::ProcessResult dynamic = test::RunProgram("/usr/bin/readelf", {"-d", (lib / "libbridgedraw.so.1").string()});
    EXPECT_NE(dynamic.out.find("Library soname: [libbridgedraw.so.1]"), std::string::npos) << dynamic.out;
    EXPECT_EQ(Names(lib / "cmake" / "bridgedraw").count("bridgedrawConfigVersion.cmake"), 1u);
    const std::string pc = test::ReadText(lib / "pkgconfig" / "bridgedraw.pc");
    EXPECT_EQ(pc.rfind("prefix=" + prefix.string() + "\n", 0), 0u) << pc;
    EXPECT_NE(pc.find(std::string("\nVersion: ") + BRIDGEDRAW_PROJECT_VERSION + "\n"), std::string::npos) << pc;
    const fs::path doc = prefix / "share" / "doc" / "bridgedraw";
    EXPECT_EQ(Names(doc / "examples"),
              (std::set<std::string>{u8"出图配置文件.ini", u8"基本数据.tcl", u8"板桥数据.ini", u8"钢箱梁数据.ini"}));
    EXPECT_EQ(Names(doc).count("README.md"), 1u);
    EXPECT_EQ(Names(doc / "docs").count("library.md"), 1u);
    std::set<std::string> pythonFolders;
    for (const std::string& name : Names(lib)) {
        if (name.rfind("python3", 0) == 0) pythonFolders.insert(name);
    }
    ASSERT_EQ(pythonFolders.size(), 1u);
    const fs::path modules = lib / *pythonFolders.begin() / "dist-packages";
    EXPECT_EQ(Names(modules), std::set<std::string>{"bridgedraw.py"});

    // The programs find the prefix's library, pkg-config its file, CMake its package, Python its
    // module, as the install section tells a user of another prefix.
    std::vector<std::string> environment = test::LibraryHostEnvironment();
    environment.push_back("LD_LIBRARY_PATH=" + lib.string());
    environment.push_back("PKG_CONFIG_PATH=" + (lib / "pkgconfig").string());
    environment.push_back("PYTHONPATH=" + modules.string());
    const fs::path root = dir.Path() / "root";
    CopyExample(root / "example");
    fs::current_path(root);

    // The README's C program, by its pkg-config command line.
    const std::string program = BlockHolding(test::kReadme, "Calling the library", "int main");
    const std::string withPkgConfig = CommandHolding(test::kReadme, "Calling the library", "pkg-config");
    ASSERT_NE(program, "");
    ASSERT_NE(withPkgConfig, "");
    std::ofstream(root / "example" / "draw.c", std::ios::binary) << program;
    const test::ProcessResult c = test::RunCommandLine(withPkgConfig, environment);
    EXPECT_EQ(c.exitStatus, 0) << withPkgConfig << "\n" << c.err;
    EXPECT_EQ(Names(root / "example" / "Drawing"), (std::set<std::string>{u8"拱轴线.dxf", u8"板桥.dxf"}));

    // The CMake project of the install section, with the same program, in a folder of its own.
    const std::string project = BlockHolding(kLibraryPage, "Installing", "find_package(bridgedraw");
    const std::string build = CommandHolding(kLibraryPage, "Installing", "cmake -S");
    ASSERT_NE(project, "");
    ASSERT_NE(build, "");
    const fs::path consumer = root / "consumer";
    CopyExample(consumer);
    std::ofstream(consumer / "CMakeLists.txt", std::ios::binary) << project;
    std::ofstream(consumer / "draw.c", std::ios::binary) << program;
    std::vector<std::string> cmakeEnvironment = environment;
    cmakeEnvironment.push_back("CMAKE_PREFIX_PATH=" + prefix.string());
    const test::ProcessResult cmake =
        test::RunCommandLine("cd " + Quoted(consumer.string()) + " && " + build, cmakeEnvironment);
    EXPECT_EQ(cmake.exitStatus, 0) << build << "\n" << cmake.out << cmake.err;
    EXPECT_EQ(Names(consumer / "Drawing"), (std::set<std::string>{u8"拱轴线.dxf", u8"板桥.dxf"}));

    // The module, by the README's line for an installed library, and the program itself.
    const std::string python = CommandHolding(test::kReadme, "Calling the library", "bridgedraw.Library()");
    ASSERT_NE(python, "");
    const test::ProcessResult module = test::RunCommandLine(python, environment);
    EXPECT_EQ(module.exitStatus, 0) << python << "\n" << module.err;
    EXPECT_NE(module.out.find("WRITTEN_WHOLE\n"), std::string::npos) << module.out;
    const fs::path run = root / "run";
    CopyExample(run);
    const test::ProcessResult drawn =
        test::RunProgram(prefix / "bin" / "bridgedraw", {"-C", run.string(), "steelbox"}, environment);
    EXPECT_EQ(drawn.exitStatus, 0) << drawn.err;
    EXPECT_EQ(Names(run / "Drawing"), std::set<std::string>{u8"钢箱梁.dxf"});
}

// The package holds the library under /usr and depends on the packages of the libraries it links,
// as dpkg-shlibdeps found them. cpack first builds the build folder's "preinstall" target, which
// builds nothing where the folder was built before its tests ran, as the test command does.
TEST(Install, TheDebianPackageDependsOnThePackagesOfTheLibrariesItLinks) {
    test::ScopedTempDir dir;
    const test::ProcessResult pack = test::RunProgram(
        "/usr/bin/cpack", {"-G", "DEB", "-B", dir.Path().string(), "--config",
                           (fs::path(BRIDGEDRAW_BINARY_DIR) / "CPackConfig.cmake").string()});
    ASSERT_EQ(pack.exitStatus, 0) << pack.out << pack.err;
    const fs::path package = dir.Path() / (std::string("bridgedraw_") + BRIDGEDRAW_PROJECT_VERSION + "_amd64.deb");
    ASSERT_TRUE(fs::is_regular_file(package)) << pack.out;

    const test::ProcessResult depends = test::RunProgram("/usr/bin/dpkg-deb", {"-f", package.string(), "Depends"});
    ASSERT_EQ(depends.exitStatus, 0) << depends.err;
    for (const char* library : {"libc6 ", "libdxflib3 ", "libxlsxwriter4 ", "libminizip1 ", "libexpat1 ", "libstdc++6 "}) {
        EXPECT_NE(depends.out.find(library), std::string::npos) << library << " in " << depends.out;
    }
    const test::ProcessResult contents = test::RunProgram("/usr/bin/dpkg-deb", {"-c", package.string()});
    for (const char* path : {"./usr/bin/bridgedraw\n", "./usr/lib/libbridgedraw.so.1 -> libbridgedraw.so.",
                             "./usr/include/bridgedraw.h\n", "./usr/lib/python3/dist-packages/bridgedraw.py\n",
                             "./usr/lib/cmake/bridgedraw/bridgedrawConfig.cmake\n"}) {
        EXPECT_NE(contents.out.find(path), std::string::npos) << path;
    }
    const test::ProcessResult pc = test::RunCommandLine(
        "dpkg-deb --fsys-tarfile " + Quoted(package.string()) + " | tar -xO ./usr/lib/pkgconfig/bridgedraw.pc");
    EXPECT_EQ(pc.out.rfind("prefix=/usr\n", 0), 0u) << pc.out << pc.err;
}

}  // namespace
}  // namespace bridge
