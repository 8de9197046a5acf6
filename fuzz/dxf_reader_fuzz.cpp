// libFuzzer target: the polyline reader given any bytes as the file to read, through the check
// and the library's reader into the callback object, as ReadPolyLine reads a user's file. It
// also holds the check to what it promises of the bytes it hands over: lines that the library
// takes whole, so that those bytes pass the check again unchanged (over-long values cut once);
// and the same result when the file comes in pieces, as reads give it, of sizes drawn from the
// bytes themselves. Built and run by scripts/fuzz.sh, not by the tests.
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
    const std::optional<std::string> checked = bridge::ReadablePart(bytes);
    if (checked && bridge::ReadablePart(*checked) != checked) __builtin_trap();
    bridge::ReadableCheck pieces;
    for (size_t at = 0, piece = 1; at < size; at += piece) {
        piece = 1 + (static_cast<unsigned char>(bytes[at]) * 7 + at) % 1100;
        if (!pieces.Take(bytes.substr(at, piece))) break;
    }
    if (pieces.Finish() != checked) __builtin_trap();
    DL_Dxf reader;
    bridge::DL_CreationClass creation(reader);
    bridge::ReadDxfBytes(bytes, reader, creation);
    return 0;
}
