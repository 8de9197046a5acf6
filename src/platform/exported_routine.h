// The boundary between an exported routine and its C caller, which cannot take a C++
// exception.
#pragma once

#include <functional>
#include <string>

namespace bridge::platform {

// Waits until no other thread runs an exported routine (one runs at a time in the process), then
// occupies the closed standard descriptors (OccupyClosedStandardDescriptors), gives the calling
// thread the default floating-point environment (DefaultFloatingPoint), the C locale
// (ThreadNumbersInCLocale) and the console layer (ConsoleSession), holds back its cancellation
// (CancellationHeld) and runs `body` on the caller's file name (a null name is the empty one);
// the thread's environment, locale and cancellation and the standard streams are the caller's
// again when it returns, on every path. A cancellation that came meanwhile is acted on then,
// once all is done: the thread ends there instead of returning. An
// exception that reaches here is reported on standard error with the routine's name and goes
// no further; false when one did. Whatever the routine had started is undone by the unwinding
// (an unfinished drawing is removed). A call from inside a routine on the same thread does
// nothing and returns false.
bool RunExportedRoutine(const char* routine, const char* fileName,
                        const std::function<void(const std::string&)>& body);

}  // namespace bridge::platform
