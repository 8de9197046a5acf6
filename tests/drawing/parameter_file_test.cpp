/*
 * Checks how parameter text in GBK becomes values, and what is printed about it. ParameterFile
 * holds the sections and keys and is absent, read or refused as a whole; ParameterReads wraps one
 * and answers queries with the file's value or the caller's fallback, remembering what it refused
 * or had to take. The reports therefore depend on the queries made before them, so the tests query
 * first and print afterwards. Printed text is compared whole, so wording, order and line numbers
 * are all fixed here.
 */
#include "drawing/parameter_file.h"

#include "platform/text_encoding.h"
#include "support/capture_stream.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <numeric>
#include <string>

namespace bridge {
namespace {

// A plain literal carries GBK bytes here, the form ParameterFile::Read is given; the entry on disk
// has the UTF-8 name, which the refusal cases spell with u8.
constexpr char kName[] = "板桥数据.ini";

// The 0.0 start makes the sum a double; an int 0 would cut 350.5 down to 350.
double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// Count and total together pin the expansion. The first row gives 13 + 1 + 20 + 1 + 13 = 48
// values, summing to 1300 + 130 + 3000 + 130 + 1300 = 5860.
TEST(WholeSpacingNotation, TakesCountsAndSpacingsAndNothingElse) {
    const struct {
        const char* text;
        bool parses;
        size_t count;
        double total;
    } cases[] = {
        {"13*100+130+20*150+130+13*100", true, 48, 5860.0},
        {"500+8*400+500", true, 10, 4200.0},
        {"3x100", true, 3, 300.0},
        {" 3 * 100 + 50.5 ", true, 4, 350.5},
        {".5+1.", true, 2, 1.5},
        {"100", true, 1, 100.0},
        {"100mm", false, 0, 0.0},
        {"", false, 0, 0.0},
        {"+100", false, 0, 0.0},
        {"100+", false, 0, 0.0},
        {"100++100", false, 0, 0.0},
        {"2.5*100", false, 0, 0.0},  // a count is whole
        {"0*100", false, 0, 0.0},    // and at least 1
        {"3*0", false, 0, 0.0},      // a spacing is positive
        {"-100", false, 0, 0.0},
        {"1e3", false, 0, 0.0},
        {"3*", false, 0, 0.0},
        {"*100", false, 0, 0.0},
        {"3*100*2", false, 0, 0.0},
        {"1000001*1", false, 0, 0.0},  // more values than a row can hold
        {"100 200", false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::vector<double>> values = ParseWholeSpacingNotation(c.text);
        ASSERT_EQ(values.has_value(), c.parses);
        // Rows that must not parse end here, so their zero count and total are placeholders that
        // nothing compares.
        if (!values) continue;
        EXPECT_EQ(values->size(), c.count);
        EXPECT_DOUBLE_EQ(Sum(*values), c.total);
    }
}

TEST(ParameterNumberText, IsTheShortestTextThatReadsBack) {
    EXPECT_EQ(ParameterNumberText(5960.0), "5960");
    EXPECT_EQ(ParameterNumberText(0.5), "0.5");
    EXPECT_EQ(ParameterNumberText(-20.25), "-20.25");
    // The sum is not the double nearest 0.3, so "0.3" would read back as another value; all 17
    // digits are needed.
    EXPECT_EQ(ParameterNumberText(0.1 + 0.2), "0.30000000000000004");
    // Plain digits are kept here although "1e+05" is a character shorter; the exponent form is
    // expected for 1e20 and 1e-9 below.
    EXPECT_EQ(ParameterNumberText(100000.0), "100000");
    EXPECT_EQ(ParameterNumberText(0.0), "0");
    EXPECT_EQ(ParameterNumberText(0.000125), "0.000125");
    EXPECT_EQ(ParameterNumberText(1e20), "1e+20");
    EXPECT_EQ(ParameterNumberText(1e-9), "1e-09");
}

// The lines cover a clean value, one with blanks around it, a number with a unit, a key behind
// ";", a valid notation, and a notation spoilt by its last term alone.
const std::string kText =
    "[尺寸(mm)]\n"
    "跨径=6000\n"
    "桥宽 = 5000.5 \n"
    "板厚=350mm\n"
    "; 板长=5960\n"
    "[钢筋布置(mm)]\n"
    "箍筋布置=500+8*400+500\n"
    "横向钢筋布置=13*100+130+20*150+130+100mm\n";

TEST(ParameterReads, TakeWholeValuesAndReportEveryOtherOneWithItsKey) {
    const ParameterFile file = ParameterFile::FromText(kName, kText);
    ASSERT_EQ(file.GetState(), ParameterFile::State::kRead);
    ParameterReads reads(file);
    EXPECT_EQ(reads.Number("尺寸(mm)", "跨径", 1.0), 6000.0);
    EXPECT_EQ(reads.Number("尺寸(MM)", "桥宽", 1.0), 5000.5);  // Latin letters in either case
    // The fallback equals the digits in "350mm", so the result cannot tell a refusal from a
    // lenient read; the printed refusal below does.
    EXPECT_EQ(reads.Number("尺寸(mm)", "板厚", 350.0), 350.0);
    EXPECT_FALSE(reads.Given("尺寸(mm)", "板长"));
    EXPECT_EQ(reads.Number("尺寸(mm)", "端部间隙", 20.0), 20.0);
    EXPECT_EQ(reads.Notation("钢筋布置(mm)", "箍筋布置", "x"), "500+8*400+500");
    // One bad term refuses the whole notation: the fallback comes back, not the terms that would
    // parse.
    EXPECT_EQ(reads.Notation("钢筋布置(mm)", "横向钢筋布置", "13*100"), "13*100");
    // The file gives no live value for this key, so the 5960 shown in the refusal below is the one
    // recorded here. Taking the value before refusing it lets the message name it.
    reads.TakeDerived("尺寸(mm)", "板长", "5960");
    reads.Refuse("尺寸(mm)", "板长", "板长 + 2 × 端部间隙须等于跨径");
    EXPECT_EQ(reads.Text("钢筋等级", "箍筋", "HPB300"), "HPB300");
    ASSERT_TRUE(reads.Refused());

    test::CaptureStream out(std::cout);
    reads.PrintRefusals();
    reads.PrintTakenValues();
    // Refusals come first, in the order they arose, then one line of taken values in the order of
    // the queries. The two values that failed to parse also fell back, yet are listed just as
    // refusals; the derived one appears in both parts.
    EXPECT_EQ(out.Text(),
              "板桥数据.ini [尺寸(mm)] 板厚=350mm：不是数值\n"
              "板桥数据.ini [钢筋布置(mm)] 横向钢筋布置=13*100+130+20*150+130+100mm：不是间距记法"
              "（各段以 + 相连，每段为间距或“根数*间距”，如 13*100+130+13*100）\n"
              "板桥数据.ini [尺寸(mm)] 板长=5960：板长 + 2 × 端部间隙须等于跨径\n"
              "板桥数据.ini 未给出的项按固定值或推算值出图：[尺寸(mm)] 端部间隙=20，"
              "[尺寸(mm)] 板长=5960（推算），[钢筋等级] 箍筋=HPB300\n");
}

TEST(ParameterFile, ReportsItsLinesByTheConfigurationsRules) {
    const ParameterFile file = ParameterFile::FromText(kName,
                                                       "[尺寸(mm)]\n"
                                                       "桥宽=5000\n"
                                                       "桥宽=4000\n"
                                                       "跨径 6000\n");
    test::CaptureStream out(std::cout);
    // The result counts the lines reported: one for the repeated key and one for the line without
    // "=".
    EXPECT_EQ(file.Report(), 2);
    EXPECT_EQ(out.Text(),
              "板桥数据.ini [尺寸(mm)] 桥宽=4000：该项在第2、3行重复设置，按第3行出图\n"
              "板桥数据.ini 第4行无法识别：跨径 6000\n");
    EXPECT_EQ(*file.Value("尺寸(mm)", "桥宽"), "4000");
}

// A note whose ";" was lost costs no value: the keys below it are read in their section. Below a
// line meant as a header the keys count in no section: each is reported as standing there, and
// the drawing set takes its fixed value, listed as for a key left out.
TEST(ParameterFile, AStrayLineCostsNoValueAndKeysBelowAStrayHeaderTakeTheirFixedValues) {
    const ParameterFile file = ParameterFile::FromText(kName,
                                                       "\x84\x31\x95\x33[尺寸(mm)]\n"
                                                       "注：以下长度单位为毫米\n"
                                                       "跨径=8000\n"
                                                       "\f\n"
                                                       "［钢筋布置(mm)］\n"
                                                       "箍筋布置=500+8*400+500\n"
                                                       "[钢筋等级]\n"
                                                       "箍筋=HRB400\n\x1A");
    ASSERT_EQ(file.GetState(), ParameterFile::State::kRead);
    test::CaptureStream out(std::cout);
    EXPECT_EQ(file.Report(), 3);
    ParameterReads reads(file);
    EXPECT_EQ(reads.Number("尺寸(mm)", "跨径", 6000.0), 8000.0);
    EXPECT_FALSE(reads.Given("钢筋布置(mm)", "箍筋布置"));
    EXPECT_EQ(reads.Notation("钢筋布置(mm)", "箍筋布置", "10*400"), "10*400");
    // The next valid header ends the effect of the stray one, so this key is read normally.
    EXPECT_EQ(reads.Text("钢筋等级", "箍筋", "HPB300"), "HRB400");
    EXPECT_FALSE(reads.Refused());
    reads.PrintTakenValues();
    EXPECT_EQ(out.Text(),
              "板桥数据.ini 第2行无法识别：注：以下长度单位为毫米\n"
              "板桥数据.ini 第5行无法识别：［钢筋布置(mm)］\n"
              "板桥数据.ini 第6行 箍筋布置=500+8*400+500：第5行的节名无法识别，该项未读到\n"
              "板桥数据.ini 未给出的项按固定值或推算值出图：[钢筋布置(mm)] 箍筋布置=10*400\n");
}

TEST(ParameterFile, WithoutAFileEveryKeyTakesItsFixedValueSilently) {
    test::RunInTempDir([](const std::filesystem::path&) {
        const ParameterFile file = ParameterFile::Read(kName);
        EXPECT_EQ(file.GetState(), ParameterFile::State::kAbsent);
        ParameterReads reads(file);
        EXPECT_EQ(reads.Number("尺寸(mm)", "跨径", 6000.0), 6000.0);
        test::CaptureStream out(std::cout);
        EXPECT_EQ(file.Report(), 0);
        // The fallback of 6000 was taken above, but an absent file means nothing is listed, unlike
        // a file that was read and lacks the key.
        reads.PrintTakenValues();
        EXPECT_EQ(out.Text(), "");
    });
}

TEST(ParameterFile, IsRefusedWhenItIsThereButCannotBeUsed) {
    // Here something stands at the name, so the state must be refused, not absent. The dangling
    // link shows the difference: its open fails with "No such file or directory", yet it may not
    // pass for a missing file.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* failure;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "无法打开参数文件“板桥数据.ini”（不是普通文件），未出图。"},
        {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone.ini", p); },
         "无法打开参数文件“板桥数据.ini”（No such file or directory），未出图。"},
        {"UTF-8", [](const std::filesystem::path&) { test::WriteFile(kName, u8"[尺寸(mm)]\n跨径=6000\n"); },
         "参数文件“板桥数据.ini”是 UTF-8 编码，其中的数值均未采用，未出图：须存为 GBK 编码，例如 iconv -f UTF-8 "
         "-t GBK 板桥数据.ini > gbk.ini && mv gbk.ini 板桥数据.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RunInTempDir([&](const std::filesystem::path& dir) {
            c.make(dir / u8"板桥数据.ini");
            const ParameterFile file = ParameterFile::Read(kName);
            EXPECT_EQ(file.GetState(), ParameterFile::State::kRefused);
            EXPECT_EQ(file.Failure(), c.failure);
            // A refused file yields no values, even in the UTF-8 case, where the key is there in
            // the text.
            EXPECT_FALSE(file.Value("尺寸(mm)", "跨径").has_value());
            test::CaptureStream out(std::cout);
            file.Report();
            EXPECT_EQ(out.Text(), std::string(c.failure) + "\n");
        });
    }
}

// The reason is the one of the open that failed, not found again by a second open.
TEST(ParameterFile, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
    test::RunInTempDir([](const std::filesystem::path&) {
        test::WriteFile(kName, "[尺寸(mm)]\n跨径=8000\n");
        // Declared outside the block so that the result outlives the descriptor limit and the
        // checks run after it has ended.
        std::optional<ParameterFile> file;
        {
            // Keeps the converter's module loaded: the name is converted with no descriptor left.
            const platform::GbkToUtf8Converter held;
            // Must follow both the writing of the file and the converter, which need descriptors
            // themselves. Being declared last, it is also destroyed first.
            const test::OpenFileLimit noneLeft(0);
            file.emplace(ParameterFile::Read(kName));
        }
        EXPECT_EQ(file->GetState(), ParameterFile::State::kRefused);
        EXPECT_EQ(file->Failure(), "无法打开参数文件“板桥数据.ini”（Too many open files），未出图。");
    });
}

TEST(ParameterFile, IsReadFromTheCurrentDirectoryByItsGbkName) {
    test::RunInTempDir([](const std::filesystem::path&) {
        test::WriteFile(kName, "[尺寸(mm)]\r\n跨径=8000\r\n");
        const ParameterFile file = ParameterFile::Read(kName);
        ASSERT_EQ(file.GetState(), ParameterFile::State::kRead);
        ParameterReads reads(file);
        // The fallback differs from the file's value, so 8000 proves the file was found, and that
        // the carriage return did not spoil the number.
        EXPECT_EQ(reads.Number("尺寸(mm)", "跨径", 6000.0), 8000.0);
    });
}

}  // namespace
}  // namespace bridge
