// A C++ host that sets its global C++ locale before it loads the shared library (as a program
// that loads plug-ins does), so that the C++ runtime's standard streams, made as the library
// loads, take that locale. It uses no standard stream of its own. Run by the tests in a folder
// that holds the configuration:
//
//   late_loading_host LIBRARY    the environment's locale as the global one, then LIBRARY
//                                loaded, every routine called, and whether its locales stayed
//                                as they were printed
#include <clocale>
#include <cstdio>
#include <dlfcn.h>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

using Routine = void (*)(const char*);

int CallEveryRoutine(void* library) {
    const struct {
        const char* name;
        const char* argument;
    } calls[] = {
        {"DrawArchAxis", "\xB9\xB0\xD6\xE1\xCF\xDF.dxf"},  // 拱轴线.dxf
        {"DrawSlabBridge", "slab.dxf"},
        {"DrawSteelBox", "box.dxf"},
        {"DrawTest", "test.dxf"},
        {"DrawTest1", "test1.dxf"},
        {"ReadPolyLine", "Drawing/box.dxf"},
    };
    for (const auto& call : calls) {
        const auto routine = reinterpret_cast<Routine>(dlsym(library, call.name));
        if (routine == nullptr) return 3;
        routine(call.argument);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    try {
        std::locale::global(std::locale(""));  // sets the C locale too
    } catch (const std::runtime_error&) {
        return 2;
    }
    const std::string cBefore = std::setlocale(LC_ALL, nullptr);
    const std::string globalBefore = std::locale().name();
    void* const library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    const int status = CallEveryRoutine(library);
    std::fflush(stdout);
    std::fprintf(stderr, "C locale %s, C++ locale %s, streams kept, floating point kept\n",
                 cBefore == std::setlocale(LC_ALL, nullptr) ? "kept" : "changed",
                 globalBefore == std::locale().name() ? "kept" : "changed");
    return status;
}
