// The boundary between an exported routine and its C caller, which cannot take a C++
// exception.
#pragma once

#include <functional>
#include <string>

namespace bridge::platform {

// Waits until no other thread runs an exported routine (one runs at a time in the process), then
// occupies the closed standard descriptors (OccupyClosedStandardDescriptors), gives the calling
// thread the C locale's numbers (ThreadNumbersInCLocale) and the console layer (ConsoleSession)
// and runs `body` on the caller's file name (a null name is the empty one); the thread's locale
// and the standard streams are the caller's again when it returns, on every path. An
// exception that reaches here is reported on standard error with the routine's name and goes
// no further; false when one did. Whatever the routine had started is undone by the unwinding
// (an unfinished drawing is removed). A call from inside a routine on the same thread does
// nothing and returns false.
bool RunExportedRoutine(const char* routine, const char* fileName,
                        const std::function<void(const std::string&)>& body);

}  // namespace bridge::platform
