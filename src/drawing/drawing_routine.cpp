#include "drawing/drawing_routine.h"

#include "bridgedraw.h"
#include "drawing/configuration.h"
#include "platform/exported_routine.h"

namespace bridge {
namespace {

// Per thread: a host that calls routines from two threads asks each for its own.
thread_local DrawingOutcome lastOutcome = DrawingOutcome::kNotWritten;

// The header's values are the outcome's, so that a C host compares with its names.
static_assert(BRIDGEDRAW_WRITTEN_WHOLE == static_cast<int>(DrawingOutcome::kWrittenWhole));
static_assert(BRIDGEDRAW_WRITTEN_WITH_PROBLEMS == static_cast<int>(DrawingOutcome::kWrittenWithProblems));
static_assert(BRIDGEDRAW_NOT_WRITTEN == static_cast<int>(DrawingOutcome::kNotWritten));

DrawingOutcome WithConfigurationState(DrawingOutcome outcome) {
    return ConfigurationRead(Globals()) ? outcome : Worse(outcome, DrawingOutcome::kWrittenWithProblems);
}

}  // namespace

DrawingOutcome RunDrawingRoutine(const char* routine, const char* fileName,
                                 DrawingOutcome (*run)(const std::string& gbkFileName)) {
    DrawingOutcome outcome = DrawingOutcome::kNotWritten;
    const bool ended = platform::RunExportedRoutine(routine, fileName, [&](const std::string& name) {
        outcome = WithConfigurationState(run(name));
    });
    lastOutcome = ended ? outcome : DrawingOutcome::kNotWritten;
    return lastOutcome;
}

DrawingOutcome LastOutcomeOfThread() noexcept { return lastOutcome; }

}  // namespace bridge

extern "C" int LastDrawingOutcome(void) { return static_cast<int>(bridge::LastOutcomeOfThread()); }
