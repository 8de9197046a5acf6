// The streams the system writes its console text to: progress, quantities and messages on its
// inputs to standard output, errors of writing and reading drawings to standard error.
#pragma once

#include <ostream>

namespace bridge::platform {

std::ostream& Out() noexcept;
std::ostream& Err() noexcept;

}  // namespace bridge::platform
