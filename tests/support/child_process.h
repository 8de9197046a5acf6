// Runs a piece of test code in a forked child whose console charset is UTF-8, so an exported
// routine's console layer converts its GBK output as it would for a user.
#pragma once

#include <functional>
#include <string>

namespace bridge::test {

struct ChildOutput {
    bool exitedCleanly = false;  // the child returned from `body` and exited with status 0
    std::string out;             // standard output, as the console layer passed it on
    std::string err;             // standard error, likewise
};

// `body` runs with LC_ALL=C.UTF-8 in the child; its output to both streams is collected.
ChildOutput RunInChild(const std::function<void()>& body);

}  // namespace bridge::test
