// The console program: draws the arch axis from "基本数据.tcl" in the current directory, or the
// drawing its command line names.
#include "bridgedraw.h"
#include "drawing/document.h"
#include "drawings/arch/command_line.h"
#include "platform/console.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/memory_headroom.h"
#include "platform/standard_descriptors.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// The C++ runtime sets memory aside for exceptions while the program loads: 71 KB, the first
// malloc of the process, for which the heap grows by about 300 KB, or takes a 1 MB mapping
// where it cannot grow. Without it, the first exception thrown once memory has run out ends the
// program ("terminate called"). Whether the runtime has it cannot be asked, but nothing gives
// memory back between loading and main: where this much can be had now, it could be then.
constexpr std::size_t kMemoryToStart = (1u << 20) + (128u << 10);

// Without memory the console's converter cannot be had: the text goes out as its GBK bytes,
// as every console text does then, in one plain write.
void ReportMemoryShortage() {
    const char message[] = "内存不足，程序无法运行。\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
}

// The error number of a failed write of a C stream, flushed first; 0 when all went out. The
// spreadsheet library prints its error lines through the C stream stderr.
int CStreamFailure(std::FILE* stream) {
    if (bridge::platform::IsDiscardingStandIn(fileno(stream))) return 0;  // a closed stream
    errno = 0;
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    return std::ferror(stream) ? EIO : 0;
}

// As the standard command-line tools do: text that could not be written is reported once,
// after the last flush, on standard error where that can still be written. False when any was
// lost.
bool ConsoleWrittenWhole(const bridge::platform::ConsoleSession& console) {
    bridge::platform::FlushConsole();
    int failure = console.WriteFailure();
    if (failure == 0) failure = CStreamFailure(stdout);
    if (failure == 0) failure = CStreamFailure(stderr);
    if (failure == 0) return true;
    bridge::platform::Err() << "控制台输出失败：" << bridge::platform::SystemErrorText(failure) << std::endl;
    return false;
}

// The exit status of a command line that made no drawing.
constexpr int kUsageStatus = 2;

int UsageError(const std::string& error) {
    bridge::platform::Err() << "bridgedraw: " << error << '\n' << bridge::UsageText() << std::flush;
    return kUsageStatus;
}

// The text asked for on standard output: 0 when it was written whole, else reported and 1.
int Print(const bridge::platform::ConsoleSession& console, const std::string& text) {
    bridge::platform::Out() << text << std::flush;
    return ConsoleWrittenWhole(console) ? 0 : 1;
}

// Each -C DIR, the one after the one before; a message when one cannot be entered.
std::optional<std::string> EnterFolders(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (chdir(folder.c_str()) != 0) {
            const std::string reason = bridge::platform::SystemErrorText(errno);
            return "cannot enter '" + bridge::ShownArgument(folder) + "': " + reason;
        }
    }
    return std::nullopt;
}

// The argument that names the routine's file, as GBK, or what is wrong with it. A NAME must also
// be a drawing file name that the routine takes.
struct RoutineArgument {
    std::string gbk;
    std::optional<std::string> error;
};

RoutineArgument ArgumentOf(const bridge::CommandLine& line) {
    if (!line.argument) return {line.command->defaultName, std::nullopt};
    const bool isName = line.command->defaultName != nullptr;
    std::optional<std::string> gbk;
    try {
        gbk = bridge::platform::GbkFromConsoleText(*line.argument);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // iconv lacks the console's charset: the argument cannot be converted.
    }
    if (!gbk) {
        return {"", std::string(isName ? "NAME" : "FILE") + " is not " +
                        bridge::platform::ConsoleInputCharset() + " text that GBK can hold"};
    }
    if (isName) {
        if (std::optional<std::string> refusal = bridge::DrawingFileNameRefusal(*gbk)) return {"", refusal};
    }
    return {*gbk, std::nullopt};
}

// Runs what the command line asks for: a drawing (with the pause after it), the help or the
// version, or a usage error.
int Run(const bridge::platform::ConsoleSession& console, const bridge::CommandLine& line) {
    using Action = bridge::CommandLine::Action;
    switch (line.action) {
        case Action::kHelp: return Print(console, bridge::UsageText());
        case Action::kVersion: return Print(console, "bridgedraw " BRIDGEDRAW_VERSION "\n");
        case Action::kUsageError: return UsageError(line.error);
        case Action::kDraw: break;
    }
    if (const std::optional<std::string> error = EnterFolders(line.folders)) {
        bridge::platform::Err() << "bridgedraw: " << *error << std::endl;
        return kUsageStatus;
    }
    const RoutineArgument argument = ArgumentOf(line);
    if (argument.error) return UsageError(*argument.error);
    line.command->routine(argument.gbk.c_str());
    bridge::platform::Pause();
    const bool consoleWritten = ConsoleWrittenWhole(console);
    return LastDrawingOutcome() == BRIDGEDRAW_WRITTEN_WHOLE && consoleWritten ? 0 : 1;
}

}  // namespace

// Exits with 0 only when the drawing (and for the arch the workbook) was made whole from inputs
// read clean and everything printed was written, so that a script can tell; 2 for a command
// line that made no drawing.
int main(int argc, char** argv) {
    bridge::platform::OccupyClosedStandardDescriptors();
    if (!bridge::platform::MemoryAvailable(kMemoryToStart)) {
        ReportMemoryShortage();
        return 1;
    }
    const bridge::platform::ConsoleSession console;
    try {
        return Run(console, bridge::ParseCommandLine(argc, argv));
    } catch (const std::bad_alloc&) {
        ReportMemoryShortage();
        return 1;
    }
}
