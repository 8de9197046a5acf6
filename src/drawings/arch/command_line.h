// The console program's command line: which drawing it makes, under which name, in which folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bridge {

// One drawing the program makes: the word that asks for it, the exported routine that makes it,
// and the name it is written under when none is given (GBK). The reader has no default: its
// argument is the file it reads, which must be given.
struct DrawingCommand {
    const char* word;
    void (*routine)(const char* gbkFileName);
    const char* defaultName;  // nullptr for the reader
};

// What a command line asks for.
struct CommandLine {
    enum class Action {
        kDraw,        // run `command`
        kHelp,        // print the usage on standard output
        kVersion,     // print the version on standard output
        kUsageError,  // print `error` and the usage on standard error
    };
    Action action = Action::kDraw;
    std::vector<std::string> folders;     // each -C DIR, in order, as given
    const DrawingCommand* command = nullptr;  // the arch when no command is given
    std::optional<std::string> argument;  // NAME or FILE, as given (the console's charset)
    std::string error;                    // kUsageError: what is wrong, one line (GBK)
};

// Options may stand anywhere before "--"; --help and --version take effect where they stand,
// ahead of what a later argument gets wrong.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The text of --help (GBK), which the README shows.
const char* UsageText();

// An argument as the console shows it in a message (GBK): converted where it can be, else its
// ASCII bytes with "?" for each other byte.
std::string ShownArgument(const std::string& argument);

}  // namespace bridge
