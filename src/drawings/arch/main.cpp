// The console program: draws the arch axis from "基本数据.tcl" in the current directory.
#include "drawings/arch/draw_arch_axis.h"
#include "platform/console.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/memory_headroom.h"
#include "platform/standard_descriptors.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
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

}  // namespace

// Exits with 1 unless the drawing and the workbook were both made whole from a configuration
// that was read and everything printed was written, so that a script can tell.
int main() {
    bridge::platform::OccupyClosedStandardDescriptors();
    if (!bridge::platform::MemoryAvailable(kMemoryToStart)) {
        ReportMemoryShortage();
        return 1;
    }
    const bridge::platform::ConsoleSession console;
    const bool complete = bridge::DrawArchAxisCompletely(bridge::kArchDrawingFileName);
    bridge::platform::Pause();
    const bool consoleWritten = ConsoleWrittenWhole(console);
    return complete && consoleWritten ? 0 : 1;
}
