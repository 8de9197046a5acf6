// libFuzzer target: the polyline reader given any bytes as the file to read, through the check
// and the library's reader into the callback object, as ReadPolyLine reads a user's file. It
// also holds the check to what it promises of the bytes it hands over: lines that the library
// takes whole, so that those bytes pass the check again unchanged (over-long values cut once).
// Built and run by scripts/fuzz.sh, not by the tests.
#include "samples/dxf_file_check.h"
#include "samples/dxf_reading.h"

#include <dl_dxf.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's reports ("Do not Find", the 3DFACE listing) would drown the fuzzer's own.
    static const bool silenced = [] {
        std::cout.rdbuf(nullptr);
        std::cerr.rdbuf(nullptr);
        return true;
    }();
    (void)silenced;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> checked = bridge::ReadablePart(bytes)) {
        if (bridge::ReadablePart(*checked) != checked) __builtin_trap();
    }
    DL_Dxf reader;
    bridge::DL_CreationClass creation(reader);
    bridge::ReadDxfBytes(bytes, reader, creation);
    return 0;
}
