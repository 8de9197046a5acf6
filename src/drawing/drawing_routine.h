// An exported drawing routine as its C caller runs it, and the outcome that the caller can ask
// for afterwards.
#pragma once

#include "drawing/drawing_outcome.h"

#include <string>

namespace bridge {

// Runs `run` on the caller's file name through the exported routine's boundary
// (platform::RunExportedRoutine: one routine at a time in the process, the console layer, the C
// locale's numbers, no exception past it) and keeps its outcome for the calling thread, made
// worse by what `run` cannot see: a configuration that was not read, or not every setting of
// it (the drawing is still written: kWrittenWithProblems at least), and an exception that ended
// the routine, or a call made from inside another routine on the same thread, which is refused
// (kNotWritten).
DrawingOutcome RunDrawingRoutine(const char* routine, const char* fileName,
                                 DrawingOutcome (*run)(const std::string& gbkFileName));

// The outcome of the last routine that RunDrawingRoutine ran on the calling thread; kNotWritten
// before the thread's first.
DrawingOutcome LastOutcomeOfThread() noexcept;

}  // namespace bridge
