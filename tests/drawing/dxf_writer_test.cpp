#include "drawing/dxf_writer.h"

#include "drawing/document.h"
#include "drawing/writers.h"
#include "support/dxf_reader.h"
#include "support/fixture_configuration.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace bridge {
namespace {

namespace fs = std::filesystem;

// Runs `write` once on the library's writer and once on the system's, each with a fresh
// document, and returns both files' bytes.
// A writer whose stream failed reports it at Finish: `complete` says which to expect.
template <typename Write>
std::pair<std::string, std::string> WriteWithBoth(Write write,
                                                  DL_Codes::version version = DL_Codes::AC1015,
                                                  bool complete = true) {
    test::ScopedTempDir dir;
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> stock(dxf.out("stock.dxf", version));
        EXPECT_TRUE(stock);
        if (!stock) return {};
        write(dxf, *stock);
        stock->close();
    }
    {
        DL_Dxf dxf;
        dxf.out("", version);  // sets the document's version only: the empty name opens nothing
        DxfWriter own(dir.Path() / "own.dxf", version);
        EXPECT_FALSE(own.openFailed());
        write(dxf, own);
        EXPECT_EQ(own.Finish(), complete);
    }
    return {test::ReadFileBytes(dir.Path() / "stock.dxf"), test::ReadFileBytes(dir.Path() / "own.dxf")};
}

// Values of every kind a drawing could hold, and the awkward ones of decimal formatting.
std::vector<double> SampleReals() {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.5, 0.1, 0.2, 0.3,
                                  6.35, 12.7, 286.3055555555555, 1.92798353909465,
                                  0.03937007874016, M_PI, 2 * M_PI, 1e-16, 5e-17, 4.9e-17,
                                  1e-17, 5e-324, 2.2250738585072014e-308, 1e-310, 1e200,
                                  9.9e236, -9.9e236, 9007199254740993.0, 4503599627370496.5,
                                  123456789012345678.0, 0.00000762939453125, 1.00000762939453125};
    std::mt19937_64 random(20240601);
    // Ties at the 17th decimal: odd multiples of 2^-17 have exactly 17 decimals ending in 5.
    for (int i = 0; i < 2000; ++i) {
        const double odd = static_cast<double>(2 * (random() % 4000000) + 1);
        values.push_back(odd / 131072.0);
        values.push_back(-odd / 131072.0);
    }
    // Integers and halves, small and large.
    for (int i = 0; i < 4000; ++i) {
        const double n = static_cast<double>(static_cast<int64_t>(random() % 20000001) - 10000000);
        values.push_back(n);
        values.push_back(n + 0.5);
        values.push_back(n * 1e6);
    }
    // Random mantissas over many magnitudes.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int exponent = -30; exponent <= 230; ++exponent) {
        for (int i = 0; i < 200; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent));
    }
    // Random bit patterns: finite doubles that fit the library's 256-byte text (below 1e237).
    while (values.size() < 150000) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && std::fabs(v) < 1e237) values.push_back(v);
    }
    return values;
}

TEST(DxfWriter, RealsIntegersHandlesAndTextsAreByteIdentical) {
    const std::vector<double> reals = SampleReals();
    std::mt19937 random(7);
    std::vector<int> ints = {0, 1, -1, 9, 10, 99, 100, 1000, 65535, INT_MAX, INT_MIN};
    for (int i = 0; i < 2000; ++i) ints.push_back(static_cast<int>(random()));
    // Every handle of a large drawing, and a stretch below 0.
    for (int v = -1000; v <= 0x30000; ++v) ints.push_back(v);
    const auto write = [&](DL_Dxf&, DL_WriterA& dw) {
        for (size_t i = 0; i < reals.size(); ++i) dw.dxfReal(static_cast<int>(i % 1100), reals[i]);
        for (int v : ints) {
            dw.dxfInt(static_cast<int>(static_cast<unsigned>(v) % 1100), v);
            dw.dxfHex(5, v);
            dw.dxfBool(290, v % 2 != 0);
        }
        dw.dxfString(1, std::string("钢筋点 ×\xAA\xA1" "8 a\tb"));
        dw.dxfString(3, "");
        dw.dxfString(-1, "negative code");
        dw.dxfString(1071, static_cast<const char*>("x"));
        // Texts longer than the system writer's buffer, between short groups.
        dw.dxfString(1, std::string(200000, 'a'));
        dw.dxfInt(70, 1);
        dw.dxfString(1, std::string(70000, 'b').c_str());
        dw.dxfReal(10, 0.5);
    };
    const auto [stock, own] = WriteWithBoth(write);
    ASSERT_GT(stock.size(), reals.size() * 4);
    EXPECT_TRUE(stock == own) << "first difference at byte "
                              << std::mismatch(stock.begin(), stock.end(), own.begin(), own.end()).first - stock.begin();
}

TEST(DxfWriter, NullTextEndsTheOutputAsTheLibrarysStreamDoes) {
    const auto [stock, own] = WriteWithBoth(
        [](DL_Dxf&, DL_WriterA& dw) {
            dw.dxfInt(70, 1);
            dw.dxfString(7, static_cast<const char*>(nullptr));
            dw.dxfReal(10, 1.0);
        },
        DL_Codes::AC1015, false);
    EXPECT_EQ(stock, " 70\n1\n  7\n");
    EXPECT_EQ(own, stock);
}

TEST(DxfWriter, MinimalR12RealsAreByteIdentical) {
    std::vector<double> reals = SampleReals();
    reals.resize(20000);
    // Ties at the 7th decimal: odd multiples of 2^-7.
    for (int n = 1; n < 2000; n += 2) reals.push_back(n / 128.0);
    const auto [stock, own] = WriteWithBoth(
        [&](DL_Dxf&, DL_WriterA& dw) {
            for (double v : reals) dw.dxfReal(10, v);
        },
        DL_Codes::AC1009_MIN);
    EXPECT_TRUE(stock == own);
    EXPECT_NE(stock.find("\n0.007812\n"), std::string::npos);  // "%.6f" of 1/128, half to even
}

TEST(DxfWriter, FormatsRealsAsTheLibraryTrimsThem) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1.0, "1.0"}, {-0.0, "-0.0"}, {0.5, "0.5"}, {6.35, "6.3499999999999996"},
                          {100.25, "100.25"}, {1e-17, "0.0"}, {1e20, "100000000000000000000.0"},
                          {std::nan(""), "nan"}, {-HUGE_VAL, "-inf"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DxfWriter::FormatReal(c.value, DL_Codes::AC1015), c.text) << c.value;
    }
    EXPECT_EQ(DxfWriter::FormatReal(2.0000004, DL_Codes::AC1009_MIN), "2.0");
}

// Every writer the system uses, on one document: the frame, each of the system's writers and
// the library's entity writers.
void WriteEveryWriter(DL_Dxf& dxf, DL_WriterA& dw) {
    const DL_Attributes layer("构造", 2, -1, "BYLAYER", 1.0);
    WriteFrameHead(dxf, dw);
    dxf.writeLine(dw, DL_LineData(0.1, 0.2, 0, 1e5 / 3, -7.25, 0), layer);
    dxf.writeArc(dw, DL_ArcData(1, 2, 0, 3.3, 10, 350.5), layer);
    dxf.writeCircle(dw, DL_CircleData(-4, 5.125, 0, 0.7), layer);
    dxf.writeText(dw, DL_TextData(1, 2, 0, 0, 0, 0, 3.5, 0.7, 0, 0, 0, "拱轴线 L=30.000", "标注", 0.5236), layer);
    std::string note;
    for (int i = 0; i < 40; ++i) note += "\\U+6CE8\\U+FF1A";  // longer than one 250-byte chunk
    dxf.writeMText(dw, DL_MTextData(5, 6, 0, 1, 0, 0, 3.5, 200, 1, 1, 1, 1.0, note, "宋体", 0), layer);

    const std::vector<DL_VertexData> outline = {{0, 0, 0, 0}, {100, 0, 0, 0.41421356}, {100, 50, 1e-11, 0},
                                                {0, 50, 2.5, -0.2}};
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(outline.size()), 0, 0, 1), layer);
    for (const DL_VertexData& v : outline) writeVertex(dxf, dw, v);
    dxf.writePolylineEnd(dw);

    HatchEdgeData boundary;
    boundary.defined = true;
    boundary.type = kEdgePolyline;
    boundary.nControl = static_cast<unsigned>(outline.size());
    boundary.polylineVertices = outline;
    const HatchEdgeData circle(DL_PointData(7, 8), 2.5);
    for (const DL_HatchData& hatch : {DL_HatchData(1, false, 2.0, 30.0, "ANSI31", 1, 2),
                                      DL_HatchData(1, false, 0.5, 45.0, "BRICK"),
                                      DL_HatchData(2, true, 1.0, 0.0, "SOLID")}) {
        dxf.writeHatch1(dw, hatch, layer);
        writeHatchLoop1(dxf, dw, DL_HatchLoopData(1), boundary);
        writeHatchEdge(dxf, dw, boundary);
        dxf.writeHatchLoop2(dw, DL_HatchLoopData(1));
        if (hatch.numLoops == 2) {
            writeHatchLoop1(dxf, dw, DL_HatchLoopData(1), circle);
            writeHatchEdge(dxf, dw, circle);
            dxf.writeHatchLoop2(dw, DL_HatchLoopData(1));
        }
        writeHatch2(dxf, dw, hatch, boundary);
    }

    const DimensionData dim(DL_PointData(1, 2.5, 0), DL_PointData(3.75, 4, 0), kDimLinear, 8, 1,
                            0.625, "", "Dim50", 0.0, 1.0, 50.0);
    const DL_PointData a(10, 20), b(30.5, 20), c(30.5, -40.125), d(1.0 / 3, 2.0 / 3);
    writeDimLinear(dxf, dw, dim, DimLinearData{a, b, M_PI / 6, 0}, layer);
    writeDimAligned(dxf, dw, dim, DimAlignedData{a, c}, layer);
    writeDimRadial(dxf, dw, dim, DimRadialData{c, 2.5}, layer);
    writeDimDiametric(dxf, dw, dim, DimDiametricData{d, 0.0}, layer);
    writeDimAngular(dxf, dw, dim, DimAngularData{a, b, c, d}, layer);
    writeDimAngular3P(dxf, dw, dim, DimAngular3PData{a, b, c}, layer);
    dxfUnsignedInt(dw, 70, -1);
    WriteFrameTail(dxf, dw);
}

TEST(DxfWriter, WholeDrawingIsByteIdenticalToTheLibrarysWriter) {
    test::InstallFixtureConfiguration();
    const auto [stock, own] = WriteWithBoth(WriteEveryWriter);
    const test::DxfFile file = test::ParseDxf(stock);
    // The drawing holds what it should, so the comparison covers every writer.
    std::set<std::string> types;
    for (const auto& e : file.Entities()) types.insert(e.type);
    EXPECT_EQ(types, (std::set<std::string>{"LINE", "ARC", "CIRCLE", "TEXT", "MTEXT",
                                            "LWPOLYLINE", "HATCH", "DIMENSION"}));
    EXPECT_EQ(file.Entities("DIMENSION").size(), 6u);
    EXPECT_TRUE(file.endsWithEof);
    EXPECT_TRUE(stock == own);
}

TEST(DxfWriter, OpenDrawingHandsItOutAndFlushesOnlyAtClose) {
    test::InstallFixtureConfiguration();
    test::RunInTempDir([](const fs::path& dir) {
        DL_Dxf dxf;
        DL_WriterA* dw = nullptr;
        ASSERT_TRUE(OpenDrawing(dxf, dw, "a.dxf"));
        ASSERT_NE(dynamic_cast<DxfWriter*>(dw), nullptr);
        EXPECT_FALSE(dynamic_cast<DxfWriter*>(dw)->openFailed());
        // The library's own stream beneath it was given no file: held as the library's type, the
        // writer says so.
        EXPECT_TRUE(dw->openFailed());
        // The frame head is still in the buffer: the temporary file, which becomes the drawing
        // at the close, is empty (and has no name where the file system allows it).
        EXPECT_FALSE(fs::exists(dir / "Drawing" / "a.dxf"));
        const std::vector<fs::path> staged = test::StagedFilesIn(dir / "Drawing");
        ASSERT_EQ(staged.size(), 1u);
        EXPECT_EQ(fs::file_size(staged.back()), 0u);
        ASSERT_TRUE(CloseDrawing(dxf, dw));
        EXPECT_GT(fs::file_size(dir / "Drawing" / "a.dxf"), 10000u);
        EXPECT_EQ(test::FolderEntries(dir / "Drawing"), std::vector<fs::path>{dir / "Drawing" / "a.dxf"});
    });
}

}  // namespace
}  // namespace bridge
