// Captures what is written to a standard stream (GBK bytes as written) while in scope, the
// system's text included: it is taken from the system's streams whenever the text is read.
#pragma once

#include "platform/console_streams.h"

#include <ostream>
#include <sstream>
#include <string>

namespace bridge::test {

class CaptureStream {
public:
    explicit CaptureStream(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
    ~CaptureStream() {
        FlushSystemStreams();
        stream_.rdbuf(saved_);
    }
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    std::string Text() const {
        FlushSystemStreams();
        return text_.str();
    }

private:
    static void FlushSystemStreams() {
        platform::Out().flush();
        platform::Err().flush();
    }

    std::ostream& stream_;
    std::ostringstream text_;
    std::streambuf* saved_;
};

}  // namespace bridge::test
