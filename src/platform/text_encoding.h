// Conversions of the system's GBK byte strings at the edges of the system (files, workbook,
// console). GB18030 is used for decoding: it agrees with code page 936 on every two-byte
// character the system writes and, unlike glibc's "GBK", maps the bar-grade user-area pairs
// AA A1 / AA A3 (to private-use code points) instead of failing on them.
#pragma once

#include <string>

namespace bridge::platform {

// GBK bytes to UTF-8. A byte sequence that does not decode becomes U+FFFD; never fails.
std::string GbkToUtf8(const std::string& gbk);

// Whether the bytes decode as GB18030 throughout (what GbkToUtf8 turns into U+FFFD does not).
bool IsDecodableGbk(const std::string& gbk);

// GBK bytes to UTF-16 code units (little-endian order in memory, no byte-order mark).
std::u16string GbkToUtf16(const std::string& gbk);

}  // namespace bridge::platform
