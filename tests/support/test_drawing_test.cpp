/*
 * Feeds small hand-written DXF texts to the number check: one that must pass, with "infinite nan"
 * as a text value, and five that must fail.
 */
#include "support/test_drawing.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace bridge::test {
namespace {

TEST(TestDrawing, NonFiniteNumbersAreCaughtAndTextsAreLeftAlone) {
    const DxfFile finite = ParseDxf(
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\ninfinite nan\n 10\n-1.5\n 40\n1e3\n  0\nENDSEC\n  0\nEOF\n");
    ExpectOnlyFiniteNumbers(finite);
    // The failure checks may only see statics.
    static DxfFile file;
    // Each text has a single real group, code 20, because the macro demands exactly one failure.
    for (const char* bad : {"nan", "-inf", "inf", "", "x"}) {
        SCOPED_TRACE(bad);
        file = ParseDxf(std::string("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 20\n") + bad +
                        "\n  0\nENDSEC\n  0\nEOF\n");
        EXPECT_NONFATAL_FAILURE(ExpectOnlyFiniteNumbers(file), "group 20");
    }
}

}  // namespace
}  // namespace bridge::test
