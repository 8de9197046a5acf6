// Captures what code writes to std::cout, as the bytes it writes (GBK texts stay GBK): the
// stream's buffer is swapped for a string buffer while the capture lives. The system's text
// is taken from its stream whenever the text is read.
#pragma once

#include "platform/console_streams.h"

#include <iostream>
#include <sstream>
#include <string>

namespace bridge::test {

class StdoutCapture {
public:
    StdoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~StdoutCapture() {
        platform::Out().flush();
        std::cout.rdbuf(previous_);
    }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string Text() const {
        platform::Out().flush();
        return captured_.str();
    }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

}  // namespace bridge::test
