#include "drawings/arch/arch_parameters.h"

#include "drawings/arch/arch_sections.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace bridge {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Net values of the L 6000 / f 1200 / m 2.24 / d 120 arch, as solved in double precision.
constexpr double kNetSpan = 5918.058066509151;
constexpr double kNetRise = 1183.8335474716037;

// Expected values below were worked out independently (50-digit arithmetic, then the
// double evaluation of the same formulas for the iteration's stop point).
TEST(ArchAxisParams, SolvesNetValuesFromCalculationValues) {
    const ArchAxisParams p(kCalculationValues, 6000, 1200, 2.24, 120, 6, 500, 8, 9);
    EXPECT_NEAR(p.CatenaryConstant(), 1.4455993291924137, 1e-13);
    EXPECT_NEAR(p.SpringingAngle(), 0.75165592356775441, 1e-13);
    EXPECT_NEAR(p.SpringingAngle() * 180 / 3.141592653589793, 43.066712066440314, 1e-11);
    EXPECT_NEAR(p.NetSpan(), 5918.0580665091515, 1e-8);
    EXPECT_NEAR(p.NetRise(), 1183.8335474716037, 1e-8);
    EXPECT_DOUBLE_EQ(p.Span(), 6000);
    EXPECT_DOUBLE_EQ(p.Rise(), 1200);
    EXPECT_DOUBLE_EQ(p.RiseToSpan(), 0.2);
    EXPECT_NEAR(p.NetRiseToSpan(), 0.20003750118151584, 1e-12);
    EXPECT_TRUE(p.Converged());
    // Stored as given, used by nothing.
    EXPECT_EQ(p.AxisCoefficient(), 2.24);
    EXPECT_EQ(p.Depth(), 120);
    EXPECT_EQ(p.SixthValue(), 6);
    EXPECT_EQ(p.SectionStep(), 500);
    EXPECT_EQ(p.EighthValue(), 8);
    EXPECT_EQ(p.NinthValue(), 9);
}

// The iteration keeps the last accepted estimate: that leaves L 7.8e-7 above 6000. Taking the
// final update instead gives 6000.0000000076, stopping one pass early about 1e-4 off.
TEST(ArchAxisParams, SolvesCalculationValuesFromNetValuesByTheStopRule) {
    const ArchAxisParams p(kNetValues, kNetSpan, kNetRise, 2.24, 120, 0, 500, 0, 0);
    EXPECT_NEAR(p.SpringingAngle(), 0.7516559324481342, 1e-14);
    EXPECT_NEAR(p.Span(), 6000.000000778517, 1e-8);
    EXPECT_NEAR(p.Rise(), 1200.0000003638377, 1e-8);
    EXPECT_EQ(p.NetSpan(), kNetSpan);
    EXPECT_EQ(p.NetRise(), kNetRise);
    EXPECT_NEAR(p.RiseToSpan(), 1200.0000003638377 / 6000.000000778517, 1e-15);
    EXPECT_NEAR(p.CatenaryConstant(), 1.4455993291924137, 1e-13);
    EXPECT_TRUE(p.Converged());
}

TEST(ArchAxisParams, ZeroDepthMakesNetAndCalculationValuesEqual) {
    for (int mode : {int{kCalculationValues}, int{kNetValues}, -1}) {
        const ArchAxisParams p(mode, 6000, 1200, 2.24, 0, 0, 500, 0, 0);
        EXPECT_NEAR(p.SpringingAngle(), 0.75165592356775441, 1e-13) << mode;
        EXPECT_DOUBLE_EQ(p.Span(), 6000) << mode;
        EXPECT_DOUBLE_EQ(p.NetSpan(), 6000) << mode;
        EXPECT_DOUBLE_EQ(p.Rise(), 1200) << mode;
        EXPECT_DOUBLE_EQ(p.NetRise(), 1200) << mode;
        EXPECT_TRUE(p.Converged()) << mode;
    }
}

// A rib far deeper than the arch is long: the estimate creeps towards its fixed point (about
// 2700 passes), past the pass limit.
TEST(ArchAxisParams, SlowNetIterationStopsAtThePassLimit) {
    const ArchAxisParams p(kNetValues, 10, 0.1, 1.01, 1e5, 0, 1, 0, 0);
    EXPECT_FALSE(p.Converged());
    EXPECT_TRUE(std::isfinite(p.SpringingAngle()));
}

TEST(ArchParameters, ModeIsNonzeroWhenItsTruncationIs) {
    const struct {
        double value;
        int mode;
    } cases[] = {{0.9, kNetValues}, {-0.9, kNetValues}, {0, kNetValues}, {1, kCalculationValues},
                 {-1, kCalculationValues}, {2.5, kCalculationValues}, {1e30, kCalculationValues}};
    for (const auto& c : cases) EXPECT_EQ(ArchModeFromValue(c.value), c.mode) << c.value;
}

// Label and value lines for the values given, with LF line ends.
std::string ParameterText(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += "label " + std::to_string(i + 1) + "\n" + values[i] + "\n";
    return text;
}

bool SameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(ArchParameters, ReaderTakesValueLinesAsAtofDoes) {
    const std::string label63(63, 'a');
    const std::string label64(64, 'a');
    // 31 two-byte GBK characters and one byte: 63 bytes; 32 characters: 64.
    std::string gbk63 = "m";
    std::string gbk64;
    for (int i = 0; i < 31; ++i) gbk63 += "拱";
    for (int i = 0; i < 32; ++i) gbk64 += "拱";

    const struct {
        const char* name;
        std::string text;
        std::vector<double> values;
        int overlongLine;
    } cases[] = {
        {"eleven values: the first nine", ParameterText({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"over-long line after the ninth value is not read",
         ParameterText({"1", "2", "3", "4", "5", "6", "7", "8", "9"}) + label64 + "\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"numeric prefix", "a\n1200abc\n", {1200}, 0},
        {"letters only", "a\nabc\n", {0}, 0},
        {"empty value line", "a\n\nb\n7\n", {0, 7}, 0},
        {"leading space, exponent", "a\n \t42.5e1x\n", {425}, 0},
        {"decimal comma is not a point", "a\n1,5\n", {1}, 0},
        {"hexadecimal", "a\n0x10\n", {16}, 0},
        {"not a number", "a\nnan\n", {kNaN}, 0},
        {"truncating mode", "a\n0.9\nb\n-1\n", {0.9, -1}, 0},
        {"no final line end", "a\n1\nb\n2", {1, 2}, 0},
        {"label without its value", "a\n1\nb", {1}, 0},
        {"empty file", "", {}, 0},
        {"63-byte label", "a\n1\n" + label63 + "\n2\n", {1, 2}, 0},
        {"64-byte label ends reading", "a\n1\n" + label64 + "\n2\n", {1}, 3},
        {"64-byte value line ends reading", "a\n1\nb\n" + std::string(63, ' ') + "2\nc\n3\n", {1}, 4},
        {"63 GBK bytes", "a\n1\n" + gbk63 + "\n2\n", {1, 2}, 0},
        {"64 GBK bytes", "a\n1\n" + gbk64 + "\n2\n", {1}, 3},
        {"CRLF, 63 bytes before it", "a\r\n1200\r\n" + label63 + "\r\n2\r\n", {1200, 2}, 0},
        {"CRLF without final line end", "a\r\n1\r\nb\r\n2", {1, 2}, 0},
        {"only one carriage return is a line end", "a\n1\n" + label63 + "\r\r\n2\n", {1}, 3},
        {"64 bytes without a final line end", "a\n1\n" + label64, {1}, 3},
        {"63 bytes and a carriage return at the end", "a\n1\nb\n" + std::string(62, ' ') + "2\r", {1, 2}, 0},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        const ArchParameterValues read = ReadParameterValues(in);
        ASSERT_EQ(read.values.size(), c.values.size()) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_TRUE(SameValue(read.values[i], c.values[i]))
                << c.name << ": value " << i << " is " << read.values[i];
        }
        EXPECT_EQ(read.overlongLine, c.overlongLine) << c.name;
    }
}

// A stream of `length` bytes 'x' without a line end that counts the bytes taken from it.
class EndlessLine : public std::streambuf {
public:
    explicit EndlessLine(std::size_t length) : left_(length) { std::fill(std::begin(chunk_), std::end(chunk_), 'x'); }
    std::size_t Taken() const { return taken_; }

protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t size = std::min(left_, sizeof chunk_);
        left_ -= size;
        taken_ += size;
        setg(chunk_, chunk_, chunk_ + size);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char chunk_[16];
    std::size_t left_;
    std::size_t taken_ = 0;
};

// A first line of 64 MB (a device or a file without line ends) is judged on its first bytes:
// the reader takes no more than the longest line it could accept and the byte after it.
TEST(ArchParameters, ReaderStopsAtTheFirstByteBeyondTheLongestLine) {
    EndlessLine line(64u << 20);
    std::istream in(&line);
    const ArchParameterValues read = ReadParameterValues(in);
    EXPECT_TRUE(read.values.empty());
    EXPECT_EQ(read.overlongLine, 1);
    EXPECT_LE(line.Taken(), kMaxParameterLineBytes + 2 + 16) << "bytes taken";
}

// A parameter file that never ends (another process keeps appending to it): label/value pairs,
// "label 1" / "1", "label 2" / "2", … served a few bytes at a time. It counts the bytes taken
// from it and ends itself after a megabyte, so that a reader that does not stop still returns.
class EndlessParameterLines : public std::streambuf {
public:
    std::size_t Taken() const { return taken_; }

protected:
    int_type underflow() override {
        if (taken_ >= kEnd) return traits_type::eof();
        while (pending_.size() < sizeof chunk_) {
            ++pairs_;
            pending_ += "label " + std::to_string(pairs_) + "\n" + std::to_string(pairs_) + "\n";
        }
        pending_.copy(chunk_, sizeof chunk_);
        pending_.erase(0, sizeof chunk_);
        taken_ += sizeof chunk_;
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    static constexpr std::size_t kEnd = 1u << 20;
    char chunk_[16];
    std::string pending_;
    int pairs_ = 0;
    std::size_t taken_ = 0;
};

// The nine values are read and nothing after them but what the stream hands over with the last
// one: the nine pairs "label i\n" and "i\n" hold 9 × 10 = 90 bytes, the stream gives 16 at a
// time.
TEST(ArchParameters, ReaderStopsAtTheNinthValueOfAnEndlessFile) {
    EndlessParameterLines lines;
    std::istream in(&lines);
    const ArchParameterValues read = ReadParameterValues(in);
    EXPECT_EQ(read.values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(read.overlongLine, 0);
    EXPECT_LE(lines.Taken(), 90u + 16u) << "bytes taken";
}

TEST(ArchParameters, RecordTakesTheFirstNineValues) {
    std::istringstream in(
        ParameterText({"1", "6000", "1200", "2.24", "120", "6", "500", "8", "9", "10", "11"}));
    const ArchParamsReading reading = ReadArchAxisParams(in, "基本数据.tcl");
    ASSERT_TRUE(reading.params.has_value()) << reading.message;
    EXPECT_EQ(reading.message, "");
    EXPECT_EQ(reading.params->Span(), 6000);
    EXPECT_EQ(reading.params->Rise(), 1200);
    EXPECT_EQ(reading.params->SectionStep(), 500);
    EXPECT_EQ(reading.params->NinthValue(), 9);
}

TEST(ArchParameters, TruncatedModeSelectsNetValues) {
    std::istringstream in(ParameterText({"0.9", "5918.058066509151", "1183.8335474716037", "2.24",
                                         "120", "0", "500", "0", "0"}));
    const ArchParamsReading reading = ReadArchAxisParams(in, "基本数据.tcl");
    ASSERT_TRUE(reading.params.has_value()) << reading.message;
    EXPECT_NEAR(reading.params->Span(), 6000.000000778517, 1e-8);
}

TEST(ArchParameters, MissingOrShortFileIsNamedWithWhatIsMissing) {
    std::ifstream missing("no-such-folder/基本数据.tcl");
    const ArchParamsReading none = ReadArchAxisParams(missing, "基本数据.tcl");
    EXPECT_FALSE(none.params.has_value());
    EXPECT_NE(none.message.find("“基本数据.tcl”"), std::string::npos) << none.message;

    std::istringstream shortFile(ParameterText({"0", "6000", "1200", "2.24", "120"}));
    const ArchParamsReading five = ReadArchAxisParams(shortFile, "基本数据.tcl");
    EXPECT_FALSE(five.params.has_value());
    EXPECT_NE(five.message.find("“基本数据.tcl”只读到5个数值，需要9个"), std::string::npos)
        << five.message;
    EXPECT_NE(five.message.find("缺少：第6个数值（备用值）、第7个数值（截面间距）、"
                                "第8个数值（备用值）、第9个数值（备用值）。"),
              std::string::npos)
        << five.message;

    std::istringstream cut("a\n1\nb\n6000\n" + std::string(70, 'x') + "\n1200\n");
    const ArchParamsReading two = ReadArchAxisParams(cut, "基本数据.tcl");
    EXPECT_FALSE(two.params.has_value());
    EXPECT_NE(two.message.find("第5行超过63字节"), std::string::npos) << two.message;
    EXPECT_NE(two.message.find("缺少：第3个数值（计算矢高f）"), std::string::npos) << two.message;
}

std::string Number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Every refused parameter set ends in a message that names the value and the rule, quickly.
TEST(ArchParameters, ValidationRefusesWithAMessage) {
    using Values = std::array<double, kArchParameterCount>;
    const Values good = {1, 6000, 1200, 2.24, 120, 0, 500, 0, 0};
    auto with = [&good](int index, double value) {
        Values v = good;
        v[index] = value;
        return v;
    };
    const struct {
        const char* name;
        Values values;
        std::vector<std::string> fragments;  // empty: accepted
    } cases[] = {
        {"calculation values", good, {}},
        {"net values", {0, kNetSpan, kNetRise, 2.24, 120, 0, 500, 0, 0}, {}},
        {"zero depth", with(4, 0), {}},
        {"unused values may be anything finite", {1, 6000, 1200, 2.24, 120, -1e300, 500, -7, 1e300}, {}},
        {"step just below L/2", with(6, 2999.9996), {}},
        {"10000 sections", with(6, 0.3), {}},
        {"m = 1", with(3, 1), {"拱轴系数m = 1，须大于1。"}},
        {"m < 1", with(3, 0.5), {"拱轴系数m = 0.5，须大于1。"}},
        {"m not a number", with(3, kNaN), {"第4个数值（拱轴系数m）为nan，须为有限数值。"}},
        {"mode not a number", with(0, kNaN), {"第1个数值（计算模式）为nan，须为有限数值。"}},
        {"unused value infinite", with(7, kInf), {"第8个数值（备用值）为inf，须为有限数值。"}},
        {"span zero", with(1, 0), {"计算跨径L = 0，须大于0。"}},
        {"net span negative", {0, -6000, 1200, 2.24, 120, 0, 500, 0, 0}, {"净跨径L0 = -6000，须大于0。"}},
        {"rise zero", with(2, 0), {"计算矢高f = 0，须大于0。"}},
        {"depth negative", with(4, -1), {"拱圈厚度d = -1，须不小于0。"}},
        {"step zero", with(6, 0), {"截面间距 = 0，须大于0。"}},
        {"step negative", with(6, -1), {"截面间距 = -1，须大于0。"}},
        {"step not a number", with(6, kNaN), {"第7个数值（截面间距）为nan"}},
        {"two rules at once", {1, 6000, 1200, 1, 120, 0, 0, 0, 0},
         {"拱轴系数m = 1，须大于1。\n", "截面间距 = 0，须大于0。"}},
        {"step = L/2", with(6, 3000), {"截面间距 = 3000，须小于计算跨径的一半L/2 = 3000。"}},
        {"step > L/2", with(6, 5000), {"截面间距 = 5000，须小于计算跨径的一半L/2 = 3000。"}},
        {"more than 10000 sections", with(6, 0.2999), {"截面间距 = 0.2999，使截面数超过10000"}},
        {"vanishing step", with(6, 1e-300), {"使截面数超过10000"}},
        {"net iteration does not settle", {0, 10, 0.1, 1.01, 1e5, 0, 1, 0, 0},
         {"求拱脚倾角的迭代在1000步后仍未收敛。"}},
        {"m too large for the catenary constant", with(3, 1e200), {"求得的拱轴常数不是有限数值"}},
        // Lengths beyond 1e8 cm would put numbers into the drawing too long for the DXF
        // writer to hold (from about 1e238 on).
        {"largest lengths", {1, 1e8, 1e8, 2.24, 1e8, 0, 5e6, 0, 0}, {}},
        {"span beyond 1e8 cm", with(1, 1e300), {"计算跨径L = 1e+300，须不大于100000000cm。"}},
        {"net span beyond 1e8 cm", {0, 1.5e8, 1200, 2.24, 120, 0, 500, 0, 0},
         {"净跨径L0 = 1.5e+08，须不大于100000000cm。"}},
        {"rise beyond 1e8 cm", with(2, 2e8), {"计算矢高f = 2e+08，须不大于100000000cm。"}},
        {"depth beyond 1e8 cm", with(4, 1e240), {"拱圈厚度d = 1e+240，须不大于100000000cm。"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (double v : c.values) lines.push_back(Number(v));
        std::istringstream in(ParameterText(lines));
        const auto start = std::chrono::steady_clock::now();
        const ArchParamsReading reading = ReadArchAxisParams(in, "基本数据.tcl");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        if (c.fragments.empty()) {
            EXPECT_TRUE(reading.params.has_value()) << c.name << ": " << reading.message;
            EXPECT_EQ(reading.message, "") << c.name;
            continue;
        }
        EXPECT_FALSE(reading.params.has_value()) << c.name;
        for (const std::string& fragment : c.fragments) {
            EXPECT_NE(reading.message.find(fragment), std::string::npos)
                << c.name << ": " << reading.message;
        }
    }
}

// The bundled example: GBK labels that say what each value is, and an arch that passes every
// check.
TEST(ArchParameters, ExampleFileIsAValidArch) {
    const std::filesystem::path file =
        std::filesystem::path(BRIDGEDRAW_SOURCE_DIR) / "example" / u8"基本数据.tcl";
    std::ifstream in(file);
    ASSERT_TRUE(in.is_open()) << file;
    std::string line;
    for (int number = 1; number <= 2 * kArchParameterCount && std::getline(in, line); number += 2) {
        EXPECT_LE(line.size(), kMaxParameterLineBytes) << number;
        const std::string utf8 = platform::GbkToUtf8(line);
        EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << number << ": not GBK";
        EXPECT_NE(utf8.size(), line.size()) << number << ": a label in words";
        std::getline(in, line);
    }
    in.clear();
    in.seekg(0);
    const ArchParamsReading reading = ReadArchAxisParams(in, "基本数据.tcl");
    ASSERT_TRUE(reading.params.has_value()) << reading.message;
    EXPECT_GE(ArchSections(*reading.params).size(), 3u);
}

}  // namespace
}  // namespace bridge
