/*
 * Turns the argument vector into a CommandLine that says what to run, without running anything or
 * touching a folder. ParseCommandLine sorts the arguments into options, folders and plain words,
 * and FromWords then matches the words against the command table. A problem comes back as a
 * usage-error value rather than an exception, with the offending argument passed through
 * ShownArgument so that it can be printed. The command pointer in the result refers to the static
 * table, so it stays valid for the whole run.
 */
#include "drawings/arch/command_line.h"

#include "bridgedraw.h"
#include "drawings/arch/draw_arch_axis.h"
#include "platform/console.h"

#include <exception>
#include <new>

namespace bridge {
namespace {

// The arch entry must stay first, because ArchCommand picks it by index as the default. A null
// default name marks a command whose argument is mandatory. The default names are repeated by hand
// in UsageText, so a change here needs the same change there.
const DrawingCommand kCommands[] = {
    {"arch", DrawArchAxis, kArchDrawingFileName},
    {"slab", DrawSlabBridge, "板桥.dxf"},
    {"steelbox", DrawSteelBox, "钢箱梁.dxf"},
    {"sample", DrawTest, "测试.dxf"},
    {"sample1", DrawTest1, "测试1.dxf"},
    {"read", ReadPolyLine, nullptr},
};

const DrawingCommand& ArchCommand() { return kCommands[0]; }

// The match is exact and case-sensitive; null means that no entry has this word.
const DrawingCommand* CommandNamed(const std::string& word) {
    for (const DrawingCommand& command : kCommands) {
        if (word == command.word) return &command;
    }
    return nullptr;
}

CommandLine UsageError(const std::string& error) {
    CommandLine line;
    line.action = CommandLine::Action::kUsageError;
    line.error = error;
    return line;
}

// For results that need no command: the command pointer stays null, so a caller must look at the
// action before using it.
CommandLine Only(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// A lone "-" and an empty argument are not options and so count as words.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// The words after the options: a command and its argument.
CommandLine FromWords(const std::vector<std::string>& words) {
    CommandLine line;
    line.command = &ArchCommand();
    if (words.empty()) return line;
    // The first word is always taken as a command, so a file name given alone is refused as an
    // unknown command rather than drawn as the arch.
    line.command = CommandNamed(words[0]);
    if (line.command == nullptr) return UsageError("unknown command '" + ShownArgument(words[0]) + "'");
    if (words.size() > 2) return UsageError("unexpected argument '" + ShownArgument(words[2]) + "'");
    if (words.size() == 2) line.argument = words[1];
    // Reached by "read" alone; the drawing commands pass without an argument because they have a
    // default name.
    if (line.command->defaultName == nullptr && !line.argument) {
        return UsageError(std::string(line.command->word) + " needs the FILE to read");
    }
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> folders;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Once "--" has been seen, even "--help" or a second "--" is a plain word.
        if (optionsEnded || !IsOption(argument)) {
            words.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            // Returns at once, so "--help --bad" shows the help while "--bad --help" is a usage
            // error. Words are judged after the loop, so "nosuch --help" shows the help as well.
            return Only(CommandLine::Action::kHelp);
        } else if (argument == "--version") {
            return Only(CommandLine::Action::kVersion);
        } else if (argument == "-C") {
            if (i + 1 == argc) return UsageError("-C needs a folder: -C DIR");
            // Takes the next argument whatever it looks like and steps over it: "-C --help" names
            // a folder called "--help".
            folders.push_back(argv[++i]);
        } else {
            return UsageError("unknown option '" + ShownArgument(argument) + "'");
        }
    }
    CommandLine line = FromWords(words);
    // Folders are handed over just for a drawing; in a usage error found by FromWords the list
    // stays empty.
    if (line.action == CommandLine::Action::kDraw) line.folders = std::move(folders);
    return line;
}

std::string ShownArgument(const std::string& argument) {
    try {
        // An empty result, like a caught conversion exception, falls through to the ASCII form
        // below.
        if (std::optional<std::string> gbk = platform::GbkFromConsoleText(argument)) return *gbk;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so it has to be caught first and rethrown;
        // otherwise the handler below would swallow a memory shortage that main reports.
        throw;
    } catch (const std::exception&) {
        // iconv lacks the console's charset: shown as its ASCII bytes.
    }
    std::string shown = argument;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return shown;
}

const char* UsageText() {
    return "Usage: bridgedraw [-C DIR]... [COMMAND [NAME | FILE]]\n"
           "\n"
           "Computes bridge construction drawings and writes them as DXF files. Without a\n"
           "command it draws the arch axis, as \"arch\" does.\n"
           "\n"
           "Commands:\n"
           "  arch [NAME]      the catenary arch axis into Drawing/NAME (拱轴线.dxf), and its\n"
           "                   coordinate table into Doc/拱轴线坐标表.xlsx\n"
           "  slab [NAME]      the reinforced-concrete slab bridge into Drawing/NAME (板桥.dxf)\n"
           "  steelbox [NAME]  the steel box girder into Drawing/NAME (钢箱梁.dxf)\n"
           "  sample [NAME]    the sample sheet of the annotation objects into Drawing/NAME\n"
           "                   (测试.dxf)\n"
           "  sample1 [NAME]   the sheet of the header, tables and blocks into Drawing/NAME\n"
           "                   (测试1.dxf)\n"
           "  read FILE        the last polyline of colour 6 of the DXF file FILE into\n"
           "                   Drawing/Polyline.dxf\n"
           "\n"
           "NAME is a plain file name, without a folder. NAME and FILE are taken in the\n"
           "terminal's charset (UTF-8 in the C locale) and must be text that GBK can hold.\n"
           "\n"
           "Options:\n"
           "  -C DIR     run in DIR, as make and git do; a second -C is taken from the first\n"
           "  --         what follows is no option (a NAME or FILE that starts with -)\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "Inputs, read from the current directory, GBK text:\n"
           "  出图配置文件.ini  the drawing settings, for every command\n"
           "  基本数据.tcl      the arch parameters, for arch\n"
           "  板桥数据.ini      the slab's sizes, covers and bars, for slab (a fixed slab\n"
           "                    without it)\n"
           "  钢箱梁数据.ini    the girder's spans, plan, section and plates, for steelbox\n"
           "                    (a fixed girder without it)\n"           "\n"
           "Outputs go into the folders Drawing/ and Doc/ of the current directory, made when\n"
           "missing; progress and messages go to the console. After a drawing the program\n"
           "waits for a key when standard input is a terminal.\n"
           "\n"
           "Exit status:\n"
           "  0  every input was read clean, every output written whole and everything\n"
           "     printed could be written\n"
           "  1  otherwise: an input was reported (a setting missing, parameters refused, a\n"
           "     FILE that could not be read or gave no polyline), or an output was not\n"
           "     written whole\n"
           "  2  the command line was wrong or DIR could not be entered: nothing was read or\n"
           "     written\n";
}

}  // namespace bridge
