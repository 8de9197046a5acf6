#include "geometry/spacing_notation.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

std::vector<double> Repeat(double value, size_t count) { return std::vector<double>(count, value); }

std::vector<double> Concat(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(SpacingNotation, Parses) {
    struct Case {
        std::string text;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"13*100+130", Concat({Repeat(100, 13), {130}})},
        {"2x50", {50, 50}},
        {"2*3*4", {3, 3}},
        {"2.9*10", {10, 10}},
        {"+", {0}},
        {"", {}},
        {"100++200", {100, 0, 200}},
        {"100+", {100}},
        {"-3*100", {}},
        {"0*100+5", {5}},
        {" 2 * 7.5", {7.5, 7.5}},
        {"abc", {0}},
        {"1.5e2", {150}},
        {"3*1e", {1, 1, 1}},
        {"0x10", {}},           // count 0, value "10": nothing
        {"inf*5+nan", {0}},     // no decimal number in "inf": count 0; "nan" reads 0
        {"2000000*1", {}},      // above the count limit: nothing rather than a runaway list
        {"1e400*1+7", {7}},     // an infinite count stands for nothing
        {"1e-400", {0}},        // too small for a double: zero, not infinite
        {"2*-1e-400+3", {0, 0, 3}},
        {"1e-400*5+4", {4}},    // a count that reads as zero stands for nothing
        {"2*4.9e-324", {4.9e-324, 4.9e-324}},  // the smallest double still reads as itself
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSpacingNotation(c.text), c.values) << c.text;
}

TEST(SpacingNotation, CountsUpToAMillion) {
    // A million repeats is the most a piece may stand for; one more and the piece is dropped.
    const std::vector<double> million = ParseSpacingNotation("1000000*2.5+7");
    ASSERT_EQ(million.size(), 1000001u);
    EXPECT_EQ(million.front(), 2.5);
    EXPECT_EQ(million[999999], 2.5);
    EXPECT_EQ(million.back(), 7.0);
    EXPECT_EQ(ParseSpacingNotation("1000001*2.5+7"), (std::vector<double>{7}));
    EXPECT_EQ(ParseSpacingNotation("1000000.9*2.5").size(), 1000000u);  // truncated first
}

TEST(SpacingNotation, Writes) {
    struct Case {
        std::vector<double> values;
        std::string text;
    };
    const Case cases[] = {
        {{100, 100, 130}, "2*100+130"}, {{100, 130, 130}, "100+2*130"},
        {{100, 130, 150}, "100+130+150"}, {{100}, "100"},
        {{100, 100}, "2*100"}, {{}, ""},
        {{1234567, 1234567, 0.5}, "2*1.23457e+06+0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToSpacingNotation(c.values, "*"), c.text) << c.text;
    EXPECT_EQ(ToSpacingNotation({150, 150, 150}, "×"), "3\xA1\xC1" "150");
}

TEST(SpacingNotation, RoundTrips) {
    const std::string text = "13*100+130+20*150+130+13*100";
    EXPECT_EQ(ToSpacingNotation(ParseSpacingNotation(text), "*"), text);
}

TEST(SpacingNotation, JoinsWithTheIntegerSum) {
    // s = int(int(0 + 10.6) + 10.6) = 20, so the second list starts at 30 - 20 = 10.
    EXPECT_EQ(JoinSpacingNotation({10.6, 10.6}, {30, 5}, "*"), "2*10.6+10+5");
    EXPECT_EQ(JoinSpacingNotation({10, 10}, {}, "*"), "2*10");
    EXPECT_EQ(JoinSpacingNotation({}, {30, 5}, "*"), "30+5");
}

TEST(SpacingNotation, TrimsBothEnds) {
    EXPECT_EQ(ParseSpacingTrimmed("3*100", 10), (std::vector<double>{90, 100, 90}));
    EXPECT_EQ(ParseSpacingTrimmed("100", 10), (std::vector<double>{80}));
    EXPECT_EQ(ParseSpacingTrimmed("", 10), (std::vector<double>{}));
}

}  // namespace
}  // namespace bridge
