// Captures what code writes to std::cout, as the bytes it writes (GBK texts stay GBK): the
// stream's buffer is swapped for a string buffer while the capture lives.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

namespace bridge::test {

class StdoutCapture {
public:
    StdoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
    ~StdoutCapture() { std::cout.rdbuf(previous_); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string Text() const { return captured_.str(); }

private:
    std::ostringstream captured_;
    std::streambuf* previous_;
};

}  // namespace bridge::test
