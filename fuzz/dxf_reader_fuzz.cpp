// libFuzzer target: the polyline reader given any bytes as the file to read, through the check
// and the library's reader into the callback object, as ReadPolyLine reads a user's file.
// Built and run by scripts/fuzz.sh, not by the tests.
#include "samples/dxf_reading.h"

#include <dl_dxf.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's reports ("Do not Find", the 3DFACE listing) would drown the fuzzer's own.
    static const bool silenced = [] {
        std::cout.rdbuf(nullptr);
        std::cerr.rdbuf(nullptr);
        return true;
    }();
    (void)silenced;
    DL_Dxf reader;
    bridge::DL_CreationClass creation(reader);
    bridge::ReadDxfBytes(std::string_view(reinterpret_cast<const char*>(data), size), reader, creation);
    return 0;
}
