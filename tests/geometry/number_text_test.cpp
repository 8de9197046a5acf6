#include "geometry/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <vector>

namespace bridge {
namespace {

TEST(NumberText, FixedFormats) {
    EXPECT_EQ(FormatOneDecimal(12.34), "12.3");
    EXPECT_EQ(FormatOneDecimal(-0.04), "-0.0");
    EXPECT_EQ(FormatOneDecimal(0.26), "0.3");
    EXPECT_EQ(FormatTwoDecimals(2.005001), "2.01");
    EXPECT_EQ(FormatTwoDecimals(1.5), "1.50");
    EXPECT_EQ(FormatThreeDecimals(1021.5714), "1021.571");
    EXPECT_EQ(FormatThreeDecimals(1e20), "100000000000000000000.000");
}

TEST(NumberText, StreamFormatsAndReads) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{100.0, "100"}, {2.5, "2.5"}, {1234567, "1.23457e+06"},
                          {0.1 + 0.2, "0.3"}, {-0.0001234, "-0.0001234"}, {1e-5, "1e-05"}};
    for (const Case& c : cases) EXPECT_EQ(NumberToString(c.value), c.text) << c.value;

    EXPECT_EQ(StringToNumber("12.5abc"), 12.5);
    EXPECT_EQ(StringToNumber("  -3e2"), -300.0);
    EXPECT_EQ(StringToNumber("abc"), 0.0);
    EXPECT_EQ(StringToNumber(""), 0.0);
}

// What a standard output stream in the classic locale writes for the value.
std::string StreamText(double v) {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << v;
    return stream.str();
}

TEST(NumberText, NumberToStringWritesWhatTheStreamWrites) {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1e-5, 1e-4, 9.999995e-5,
                                  999999.0, 999999.5, 1e6, 9999995.0, 1e15, 1e16, 1e-300,
                                  5e-324, 1.7976931348623157e308, std::nan(""), -std::nan(""),
                                  HUGE_VAL, -HUGE_VAL};
    std::mt19937_64 random(20240602);
    // Section numbers and other integers, small and past six digits (ties at the seventh).
    for (int n = -2000; n <= 12000; ++n) values.push_back(n);
    for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(random() % 100000000));
    // Ties at the seventh significant digit: n + 0.5 for six-digit n, exactly representable.
    for (int i = 0; i < 20000; ++i) values.push_back(100000 + static_cast<double>(random() % 900000) + 0.5);
    // Random mantissas over all the magnitudes where the format turns from fixed to exponent.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int exponent = -320; exponent <= 308; ++exponent) {
        for (int i = 0; i < 100; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent));
    }
    // Random bit patterns.
    for (int i = 0; i < 50000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    int differences = 0;
    for (double v : values) {
        if (NumberToString(v) != StreamText(v) && ++differences <= 10) {
            ADD_FAILURE() << StreamText(v) << " written as " << NumberToString(v);
        }
    }
    EXPECT_EQ(differences, 0);
}

// A process locale that writes and reads numbers the continental way: decimal comma,
// thousands grouped by points. Installed as the global C++ locale while in scope.
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~ScopedGlobalLocale() { std::locale::global(previous_); }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

private:
    std::locale previous_;
};

TEST(NumberText, TextsAreClassicWhateverTheProcessLocale) {
    ScopedGlobalLocale comma(std::locale(std::locale::classic(), new CommaDecimals));
    {
        // The locale is in force: a plain stream would write "1.234,5" and read "12.5" as 12.
        std::ostringstream plain;
        plain << 1234.5;
        ASSERT_EQ(plain.str(), "1.234,5");
    }
    EXPECT_EQ(NumberToString(1234.5), "1234.5");
    EXPECT_EQ(NumberToString(1234567), "1.23457e+06");
    EXPECT_EQ(FormatOneDecimal(1234.56), "1234.6");
    EXPECT_EQ(FormatTwoDecimals(-0.125001), "-0.13");
    EXPECT_EQ(FormatThreeDecimals(21234.0), "21234.000");
    EXPECT_EQ(StringToNumber("12.5"), 12.5);
    EXPECT_EQ(StringToNumber("1.234,5"), 1.234);  // a point is the decimal point, a comma ends it
    EXPECT_EQ(StringToNumber("1,5"), 1.0);
}

TEST(NumberText, RoundToIsHalfUpAndNeverOverflows) {
    EXPECT_DOUBLE_EQ(RoundTo(2.0005, 3), 2.001);
    EXPECT_DOUBLE_EQ(RoundTo(1.23449, 3), 1.234);
    EXPECT_DOUBLE_EQ(RoundTo(-1.2344, 3), -1.233);  // not symmetric, as the comparisons expect
    EXPECT_DOUBLE_EQ(RoundTo(3e6 + 0.0004, 3), 3e6);  // beyond a 32-bit integer at n = 3
    EXPECT_DOUBLE_EQ(RoundTo(-5e9, 3), -4999999999.999);  // trunc(-5e12 + 0.5) / 1000
    EXPECT_DOUBLE_EQ(RoundTo(7.45, 1), 7.5);
    // Scaling by 1000 would overflow: such values are whole numbers already and stay finite.
    EXPECT_EQ(RoundTo(1e306, 3), 1e306);
    EXPECT_EQ(RoundTo(-1.7e308, 3), -1.7e308);
    EXPECT_EQ(RoundTo(2.5, 400), 2.5);
}

TEST(NumberText, EstimatesWidthByBytes) {
    // "C40混凝土(m\U+00B3)" is 19 bytes; the code prefix's six bytes are not counted.
    const std::string concrete = "C40混凝土(m\\U+00B3)";
    ASSERT_EQ(concrete.size(), 19u);
    EXPECT_DOUBLE_EQ(EstimateTextWidth(concrete, 1, 1, 1), 13 * 0.7142857142857143);
    // Twice the code still subtracts six once.
    EXPECT_DOUBLE_EQ(EstimateTextWidth("\\U+00B2\\U+00B3", 1, 1, 1), 8 * 0.7142857142857143);
    // "立面图" is six bytes: (6) × 3.5 × 5/7 × 0.7 × 100.
    EXPECT_DOUBLE_EQ(EstimateTextWidth("立面图", 3.5, 0.7, 100),
                     6 * 3.5 * 0.7142857142857143 * 0.7 * 100);
    EXPECT_EQ(EstimateTextWidth("", 3, 1, 1), 0.0);
}

TEST(NumberText, EscapesDoubleByteCharacters) {
    EXPECT_EQ(UnicodeEscape("\xD6\xD0"), "\\U+4E2D");  // 中
    EXPECT_EQ(UnicodeEscape("\xA1\xC1"), "\\U+00D7");  // × keeps four digits
    EXPECT_EQ(EscapeDoubleByteText("\xD7\xA2\xA3\xBA" "1"), "\\U+6CE8\\U+FF1A1");  // 注：1
    EXPECT_EQ(EscapeDoubleByteText("2\xA1\xC1" "100"), "2\\U+00D7100");
    EXPECT_EQ(EscapeDoubleByteText("ab\xD6"), "ab\xD6");  // a lone lead byte at the end stays
    EXPECT_EQ(EscapeDoubleByteText("\xAA\xA3" "16"), "\\U+E002" "16");
    EXPECT_EQ(EscapeDoubleByteText("plain \\P text"), "plain \\P text");
    EXPECT_EQ(JoinAndEscape("{\\fSimSun;", "注：", "\\P", "}", {"1.", "2.尺寸"}),
              "{\\fSimSun;\\U+6CE8\\U+FF1A\\P1.\\P2.\\U+5C3A\\U+5BF8}");
}

TEST(NumberText, WideTextIsUtf16) {
    EXPECT_EQ(ToWide("拱轴线坐标表"), u"拱轴线坐标表");
    EXPECT_EQ(ToWide("\xAA\xA1"), u"\uE000");
}

}  // namespace
}  // namespace bridge
