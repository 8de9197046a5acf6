// The streams the system writes its console text to: progress, quantities and messages on its
// inputs to standard output, errors of writing and reading drawings to standard error.
//
// They are the system's own, in the classic locale with the default format, so that what a host
// has set on std::cout and std::cerr (a locale, std::fixed, a precision, an exception mask) or as
// its global C++ locale changes nothing of the text and never throws inside a routine. Their
// text goes on to the buffer that std::cout or std::cerr holds at that moment (the console
// layer's during a routine, or a host's own that captures it), each line in one piece with its
// line end as it ends, and the rest at a flush. Err() is tied to Out(). Not for two threads at
// once, as the routines are not.
#pragma once

#include <ostream>

namespace bridge::platform {

std::ostream& Out() noexcept;
std::ostream& Err() noexcept;

}  // namespace bridge::platform
