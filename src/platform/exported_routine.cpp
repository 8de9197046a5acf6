#include "platform/exported_routine.h"

#include "platform/console.h"
#include "platform/console_streams.h"
#include "platform/host_state.h"
#include "platform/number_locale.h"
#include "platform/standard_descriptors.h"

#include <cxxabi.h>

#include <exception>
#include <mutex>

namespace bridge::platform {
namespace {

void ReportAbort(const char* routine, const char* what) noexcept {
    try {
        platform::Err() << routine << " 出错中止：" << what << std::endl;
    } catch (...) {
        // A console that cannot take the message has nowhere else to put it.
    }
}

// The routines share the configuration, the drawing writer's counters and the console layer:
// one runs at a time in the process.
std::mutex routineLock;

// Set while the thread runs a routine or waits to. A routine entered again on the same thread
// (a signal handler, a host's stream buffer the routine writes through) would wait for itself
// forever or run in the middle of the other's drawing: it is refused.
thread_local bool insideRoutine = false;

class RoutineOfThread {
public:
    RoutineOfThread() noexcept { insideRoutine = true; }
    ~RoutineOfThread() { insideRoutine = false; }
    RoutineOfThread(const RoutineOfThread&) = delete;
    RoutineOfThread& operator=(const RoutineOfThread&) = delete;
};

bool RunInsideTheBoundary(const char* routine, const char* fileName,
                          const std::function<void(const std::string&)>& body) {
    if (insideRoutine) return false;
    // Marked before the wait, so that a signal handler that interrupts the wait is refused too.
    const RoutineOfThread inside;
    const std::lock_guard<std::mutex> oneAtATime(routineLock);
    // Before anything is opened: a closed standard stream would take the first file's number.
    OccupyClosedStandardDescriptors();
    const DefaultFloatingPoint floatingPoint;
    const ThreadNumbersInCLocale numbers;
    const ConsoleSession console;
    // What the routine printed is written out before its caller goes on.
    struct FlushAtTheEnd {
        ~FlushAtTheEnd() { FlushConsole(); }
    } flushAtTheEnd;
    try {
        body(fileName == nullptr ? "" : fileName);
        return true;
    } catch (const abi::__forced_unwind&) {
        throw;  // a cancelled thread must unwind to its end
    } catch (const std::exception& error) {
        ReportAbort(routine, error.what());
    } catch (...) {
        ReportAbort(routine, "未知的异常");
    }
    return false;
}

}  // namespace

bool RunExportedRoutine(const char* routine, const char* fileName,
                        const std::function<void(const std::string&)>& body) {
    CancellationHeld cancellation;
    const bool ended = RunInsideTheBoundary(routine, fileName, body);
    // Only once everything the routine started is done and undone.
    cancellation.ActOnCancellation();
    return ended;
}

}  // namespace bridge::platform
