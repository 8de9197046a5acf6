#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace bridge::platform {
namespace {

struct EncodingCase {
    const char* name;
    std::string gbk;
    std::string utf8;
    std::u16string utf16;
};

TEST(TextEncoding, ConvertsGbkToUtf8AndUtf16) {
    const EncodingCase cases[] = {
        {"ascii", "C40 (m)", "C40 (m)", u"C40 (m)"},
        {"chinese", "\xD6\xD0\xB9\xFA", "\xE4\xB8\xAD\xE5\x9B\xBD", u"\u4E2D\u56FD"},
        {"times sign", "\xA1\xC1", "\xC3\x97", u"\u00D7"},
        // The bar-grade symbols live in the user area; they map to private-use code points.
        {"grade HPB300", "\xAA\xA1" "8", "\xEE\x80\x80" "8", u"\uE000" "8"},
        {"grade HRB400", "\xAA\xA3" "16", "\xEE\x80\x82" "16", u"\uE002" "16"},
        {"empty", "", "", u""},
    };
    for (const EncodingCase& c : cases) {
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.name;
        EXPECT_EQ(GbkToUtf16(c.gbk), c.utf16) << c.name;
    }
}

TEST(TextEncoding, CompilesLiteralsToGbk) {
    // The build turns UTF-8 sources into GBK literals; everything else relies on it.
    EXPECT_EQ(std::string("拱轴线"), "\xB9\xB0\xD6\xE1\xCF\xDF");
    EXPECT_EQ(std::string("×"), "\xA1\xC1");
}

TEST(TextEncoding, NeverFailsOnBrokenBytes) {
    // A lone lead byte at the end and an invalid pair each become U+FFFD; the rest survives.
    EXPECT_EQ(GbkToUtf8("a\xD6"), "a\xEF\xBF\xBD");
    EXPECT_EQ(GbkToUtf16("\xFF" "b"), u"\uFFFD" "b");
}

// Names on disk are converted whole or not at all: where the lenient conversion puts U+FFFD, the
// exact one gives nothing.
TEST(TextEncoding, ExactConversionGivesNothingForWhatDoesNotDecode) {
    EXPECT_EQ(GbkToUtf8Exactly("\xB9\xB0" ".dxf"), std::optional<std::string>("\xE6\x8B\xB1.dxf"));
    EXPECT_EQ(GbkToUtf8Exactly("\xAA\xA1"), std::optional<std::string>("\xEE\x80\x80"));
    EXPECT_EQ(GbkToUtf8Exactly(""), std::optional<std::string>(""));
    for (const char* broken : {"a\xD6", "\xFF" "b", "\x80", "\xB9\xB0\xFE"}) {
        EXPECT_EQ(GbkToUtf8Exactly(broken), std::nullopt) << broken;
    }
}

// While it lives, every iconv_open in this process fails with `error`: the fault library is part
// of the tests (support/iconv_open_fault.c).
class IconvOpenFailing {
public:
    explicit IconvOpenFailing(int error) {
        setenv("BRIDGEDRAW_ICONV_OPEN_ERROR", std::to_string(error).c_str(), 1);
        setenv("BRIDGEDRAW_ICONV_OPEN_FAILS_FROM", "1", 1);
    }
    ~IconvOpenFailing() {
        unsetenv("BRIDGEDRAW_ICONV_OPEN_FAILS_FROM");
        unsetenv("BRIDGEDRAW_ICONV_OPEN_ERROR");
    }
};

// Only EINVAL says that the system lacks the conversion: a converter module that cannot be
// loaded (no descriptor left) was reported as such, and is now named as it is. Memory running
// out is reported as every other allocation is.
TEST(TextEncoding, AConverterThatCannotBeHadIsReportedWithItsReason) {
    const struct {
        int error;
        const char* message;
    } cases[] = {
        {EINVAL, "iconv cannot convert GB18030 to UTF-8"},
        {EMFILE, "iconv cannot open its converter from GB18030 to UTF-8 (Too many open files)"},
        {ENFILE, "iconv cannot open its converter from GB18030 to UTF-8 (Too many open files in system)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string message;
        {
            const IconvOpenFailing failing(c.error);
            try {
                GbkToUtf8("a");
            } catch (const std::runtime_error& error) {
                message = error.what();
            }
        }
        EXPECT_EQ(message, c.message);
    }
    const IconvOpenFailing noMemory(ENOMEM);
    EXPECT_THROW(GbkToUtf8("a"), std::bad_alloc);
}

}  // namespace
}  // namespace bridge::platform
