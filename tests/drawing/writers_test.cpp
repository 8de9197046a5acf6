/*
 * Checks the DXF writers for dimensions, hatches and polyline vertices by comparing what they
 * emit, group by group, with sequences written out by hand. Most tests hand a lambda to
 * WrittenGroups, which supplies the DL_Dxf and DL_WriterA and returns the groups the lambda wrote;
 * ExpectGroups then compares them in order. Expected lists are built from G entries, which give a
 * value as text, and R entries, which give it as a number, and Concat joins the shared pieces.
 * Refusals are tested from three sides: the writer returns false, no group comes out, and the
 * exact message appears on std::cerr. Two tests write a real file instead, because they need the
 * raw bytes or a chosen writer version.
 */
#include "drawing/writers.h"

#include "support/capture_stream.h"
#include "support/group_sequence.h"
#include "support/temp_dir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace bridge {
namespace {

using test::ExpectGroups;
using test::G;
using test::R;
using test::WrittenGroups;
using Expected = std::vector<test::ExpectedGroup>;

// These attributes come back in every Head sequence: layer in group 8, colour 3 in 62, width -1 in
// 370, line-type scale 1.0 in 48 and line type in 6. Changing one here means changing Head as
// well.
const DL_Attributes kLayer("标注", 3, -1, "BYLAYER", 1.0);

// Keeps the order of the parts, which matters because the groups are compared as a sequence. An
// empty part adds nothing, which the solid hatch over a circle relies on.
Expected Concat(std::initializer_list<Expected> parts) {
    Expected all;
    for (const Expected& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A dimension record whose every number differs: definition (1, 2, 3), text point (4, 5).
DimensionData Record(int type, const std::string& style) {
    // The text point's z of 99 is a probe: Head expects 0.0 in group 31, so a writer that passed
    // the z through would fail. The last three numbers are the text angle, found in group 53 or
    // 42, and the 1.5 and 25.0 that reappear in kOverrides.
    return DimensionData(DL_PointData(1, 2, 3), DL_PointData(4, 5, 99), type, 8, 1, 0.625,
                         "3×1500", style, 15.0, 1.5, 25.0);
}

// 0 DIMENSION … 3 style, with the point of groups 10/20/30 and the text angle's group.
Expected Head(double x10, double y10, double z10, int type, const std::string& style,
              int angleCode) {
    // The handle is 30 because the dimension is the first entity the fresh writer numbers. The
    // point is a parameter since the two-line angular writer puts a different one in 10/20/30, and
    // angleCode is 53 for the linear, aligned, radial and diametric kinds but 42 for both angular
    // ones.
    return {G(0, "DIMENSION"), G(5, "30"), G(100, "AcDbEntity"), G(8, "标注"), G(62, "3"),
            G(370, "-1"), G(48, "1.0"), G(6, "BYLAYER"), G(100, "AcDbDimension"),
            R(10, x10), R(20, y10), R(30, z10), G(11, "4.0"), G(21, "5.0"), G(31, "0.0"),
            G(70, std::to_string(type)), G(71, "8"), G(72, "1"), G(41, "0.625"),
            G(angleCode, "15.0"), G(1, "3×1500"), G(3, style)};
}

// The extended data that closes the four non-angular dimensions. Inside the braces it runs in
// pairs, a 1070 naming a setting and a 1040 giving its value, so 144 goes with Record's 1.5 and 40
// with its 25.0. Swapping two entries would attach a value to the wrong setting.
const Expected kOverrides = {G(1001, "ACAD"), G(1000, "DSTYLE"), G(1002, "{"), G(1070, "144"),
                             G(1040, "1.5"),  G(1070, "40"),     G(1040, "25.0"), G(1002, "}")};

TEST(DimensionWriters, WriteTheirFullGroupSequences) {
    const DL_PointData p6(6, 7), p8(8, 9), p10(10, 11);
    struct Case {
        const char* name;
        // The writers take different data types, so each row wraps its call in a lambda with one
        // common signature and the loop below can treat them alike.
        std::function<bool(DL_Dxf&, DL_WriterA&)> write;
        Expected expected;
    };
    const Case cases[] = {
        {"linear",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             // The rotation is given in radians and written in degrees: π/2 becomes 90.0 in group
             // 50. The fourth value, 0.3, has no group in the expected sequence. Group 50 stands
             // between the two subclass markers, so the aligned part comes first and the rotated
             // marker last.
             return writeDimLinear(dxf, dw, Record(kDimLinear, "Dim50u"),
                                   DimLinearData{p6, p8, M_PI / 2, 0.3}, kLayer);
         },
         Concat({Head(1, 2, 3, 160, "Dim50u", 53),
                 {G(100, "AcDbAlignedDimension"), G(13, "6.0"), G(23, "7.0"), G(33, "0.0"),
                  G(14, "8.0"), G(24, "9.0"), G(34, "0.0"), G(50, "90.0"),
                  G(100, "AcDbRotatedDimension")},
                 kOverrides})},
        {"aligned",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             return writeDimAligned(dxf, dw, Record(kDimAligned, "Dim100"),
                                    DimAlignedData{p6, p8}, kLayer);
         },
         Concat({Head(1, 2, 3, 161, "Dim100", 53),
                 {G(100, "AcDbAlignedDimension"), G(13, "6.0"), G(23, "7.0"), G(33, "0.0"),
                  G(14, "8.0"), G(24, "9.0"), G(34, "0.0")},
                 kOverrides})},
        {"radial",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             // The type number passes into group 70 unchanged, here 36, where the refusal test
             // below uses 164 with the same writer.
             return writeDimRadial(dxf, dw, Record(kDimRadialPlaced, "Dim50"),
                                   DimRadialData{p6, 2.5}, kLayer);
         },
         Concat({Head(1, 2, 3, 36, "Dim50", 53),
                 {G(100, "AcDbRadialDimension"), G(15, "6.0"), G(25, "7.0"), G(35, "0.0"),
                  G(40, "2.5")},
                 kOverrides})},
        {"diametric",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             return writeDimDiametric(dxf, dw, Record(kDimDiametric, "Dim25"),
                                      DimDiametricData{p8, 0.75}, kLayer);
         },
         Concat({Head(1, 2, 3, 163, "Dim25", 53),
                 {G(100, "AcDbDiametricDimension"), G(15, "8.0"), G(25, "9.0"), G(35, "0.0"),
                  G(40, "0.75")},
                 kOverrides})},
        {"two-line angular",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             // The only row whose Head does not start from Record's definition point (1, 2, 3).
             // That point's z is dropped on the way to 16/26/36: the 3 becomes 0.0, while the
             // fourth point keeps its z of 14 in group 30.
             return writeDimAngular(dxf, dw, Record(kDimAngular, "Dim50"),
                                    DimAngularData{p6, p8, p10, DL_PointData(12, 13, 14)},
                                    kLayer);
         },
         // The fourth point takes 10/20/30; the definition point goes to 16/26; no DSTYLE.
         Concat({Head(12, 13, 14, 162, "Dim50", 42),
                 {G(100, "AcDb2LineAngularDimension"), G(13, "6.0"), G(23, "7.0"),
                  G(33, "0.0"), G(14, "8.0"), G(24, "9.0"), G(34, "0.0"), G(15, "10.0"),
                  G(25, "11.0"), G(35, "0.0"), G(16, "1.0"), G(26, "2.0"), G(36, "0.0")}})},
        {"three-point angular",
         [&](DL_Dxf& dxf, DL_WriterA& dw) {
             // Unlike the two-line kind, this one leaves the definition point in 10/20/30 and has
             // no 16/26/36. It shares the angle code 42 and the absence of the DSTYLE block.
             return writeDimAngular3P(dxf, dw, Record(kDimAngular3P, "Dim50"),
                                      DimAngular3PData{p6, p8, p10}, kLayer);
         },
         Concat({Head(1, 2, 3, 165, "Dim50", 42),
                 {G(100, "AcDb3PointAngularDimension"), G(13, "6.0"), G(23, "7.0"),
                  G(33, "0.0"), G(14, "8.0"), G(24, "9.0"), G(34, "0.0"), G(15, "10.0"),
                  G(25, "11.0"), G(35, "0.0")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false so that the expectation can pass only if the writer itself returned
        // true. The result leaves the lambda through this captured variable, because WrittenGroups
        // returns the groups.
        bool written = false;
        const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) { written = c.write(dxf, dw); });
        EXPECT_TRUE(written);
        ExpectGroups(groups, c.expected);
    }
}

TEST(DimensionWriters, RefuseNonFiniteValuesBeforeTheFirstGroup) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const DL_PointData p(6, 7);
    const DL_Attributes badScale("标注", 3, -1, "BYLAYER", inf);
    // Each damaged record differs from a good one in a single field, so a refusal can be put down
    // to that field.
    DimensionData nanText = Record(kDimLinear, "Dim50");
    nanText.textPoint.y = nan;
    DimensionData infFactor = Record(kDimLinear, "Dim50");
    infFactor.linearFactor = -inf;
    struct Case {
        const char* name;
        std::function<bool(DL_Dxf&, DL_WriterA&)> write;
    };
    // Every row has one bad value, placed in the record, in the data of its kind or in the
    // attributes, so a check that covers just one of the three fails here. For the rotation, 1e308
    // × 180/π is about 5.7e309, beyond the largest double of about 1.8e308: the value has to be
    // tested after conversion to degrees, not before. The fourth point's infinite z counts too,
    // since that z is written.
    const Case cases[] = {
        {"text point", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimLinear(d, w, nanText, {p, p, 0, 0}, kLayer); }},
        {"linear factor", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimAligned(d, w, infFactor, {p, p}, kLayer); }},
        // A finite rotation whose degrees overflow.
        {"rotation", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimLinear(d, w, Record(160, "D"), {p, p, 1e308, 0}, kLayer); }},
        {"line-type scale", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimAligned(d, w, Record(161, "D"), {p, p}, badScale); }},
        {"leader", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimRadial(d, w, Record(164, "D"), {p, nan}, kLayer); }},
        {"diametric point", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimDiametric(d, w, Record(163, "D"), {DL_PointData(nan, 0), 1}, kLayer); }},
        {"fourth point z", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimAngular(d, w, Record(162, "D"), {p, p, p, DL_PointData(0, 0, inf)}, kLayer); }},
        {"third point", [&](DL_Dxf& d, DL_WriterA& w) { return writeDimAngular3P(d, w, Record(165, "D"), {p, p, DL_PointData(0, nan)}, kLayer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CaptureStream err(std::cerr);
        // Starts as true, the opposite of the test above, so that a writer that was never called
        // cannot pass as a refusal.
        bool written = true;
        const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) { written = c.write(dxf, dw); });
        EXPECT_FALSE(written);
        // A DIMENSION cut off halfway would leave a broken entity in the drawing, so the check has
        // to come before the group 0 that opens it.
        EXPECT_TRUE(groups.empty());
        EXPECT_EQ(err.Text(), "DIMENSION not written: a value is not finite or too large\n");
    }
}

TEST(GroupCodeWriter, UnsignedIntPadsLikeIntegers) {
    // The lambda returns nothing, which ASSERT_TRUE needs because it leaves the function with a
    // plain return.
    test::RunInTempDir([](const std::filesystem::path& dir) {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out("u.dxf", DL_Codes::AC1015));
        ASSERT_TRUE(dw);
        dxfUnsignedInt(*dw, 7, 160);
        // The value is written as unsigned: -1 wraps to 2^32 - 1 = 4294967295. The neighbouring
        // calls cover the padding of the code, which is right-aligned to three places: 7 gets two
        // spaces, 70 one, 100 and 1070 none.
        dxfUnsignedInt(*dw, 70, -1);
        dxfUnsignedInt(*dw, 100, 0);
        dxfUnsignedInt(*dw, 1070, 2147483647);
        dw->dxfInt(70, 5);  // the stock padding, for comparison
        // Closing flushes the stream; the file is read back while the writer is still in scope, so
        // without this the bytes might not be there yet.
        dw->close();
        EXPECT_EQ(test::ReadFileBytes(dir / "u.dxf"),
                  "  7\n160\n 70\n4294967295\n100\n0\n1070\n2147483647\n 70\n5\n");
    });
}

// Takes the count apart from the list so that a test can make the two disagree, as two rows of the
// loop test do.
HatchEdgeData PolylineEdge(unsigned count, const std::vector<DL_VertexData>& vertices) {
    HatchEdgeData edge;
    edge.defined = true;
    edge.type = kEdgePolyline;
    edge.nControl = count;
    edge.polylineVertices = vertices;
    return edge;
}

// One vertex alone has a bulge, so a bulge written with the wrong corner shows up. Hatch polylines
// write group 42 for every vertex, zero or not, unlike writeVertex.
const std::vector<DL_VertexData> kSquare = {
    {0, 0, 0, 0}, {10, 0, 0, 0.5}, {10, 10, 0, 0}, {0, 10, 0, 0}};

TEST(HatchWriters, LoopHeadAndEdgeByEdgeType) {
    HatchEdgeData line;
    line.defined = true;
    line.type = kEdgeLine;
    line.x1 = 1, line.y1 = 2, line.x2 = 3, line.y2 = 4;

    struct Case {
        const char* name;
        HatchEdgeData edge;
        int loopEdges;
        Expected expected;
    };
    // Group 93 has two meanings. In edge form it is the edge count handed to the loop, 3 for the
    // line although a single edge is written here; for a polyline it is the number of vertices
    // written, the smaller of nControl and the list size: min(6, 2) = 2 and min(1, 4) = 1. Its
    // place changes as well, since the polyline form puts 72 and 73 before it.
    const Case cases[] = {
        {"full circle", HatchEdgeData(DL_PointData(3, 4), 10), 1,
         {G(92, "1"), G(93, "1"), G(72, "2"), G(10, "3.0"), G(20, "4.0"), G(40, "10.0"),
          G(50, "0.0"), G(51, "360.0"), G(73, "1")}},
        {"polyline of four vertices", PolylineEdge(4, kSquare), 1,
         {G(92, "7"), G(72, "1"), G(73, "1"), G(93, "4"),
          G(10, "0.0"), G(20, "0.0"), G(42, "0.0"), G(10, "10.0"), G(20, "0.0"), G(42, "0.5"),
          G(10, "10.0"), G(20, "10.0"), G(42, "0.0"), G(10, "0.0"), G(20, "10.0"), G(42, "0.0")}},
        // A count beyond the list writes only the vertices there are, in head and edge alike.
        {"polyline count beyond its vertices", PolylineEdge(6, {kSquare[0], kSquare[1]}), 1,
         {G(92, "7"), G(72, "1"), G(73, "1"), G(93, "2"), G(10, "0.0"), G(20, "0.0"),
          G(42, "0.0"), G(10, "10.0"), G(20, "0.0"), G(42, "0.5")}},
        {"polyline count below its vertices", PolylineEdge(1, kSquare), 1,
         {G(92, "7"), G(72, "1"), G(73, "1"), G(93, "1"), G(10, "0.0"), G(20, "0.0"),
          G(42, "0.0")}},
        // A line loop is in edge form: the plain external flag, not the polyline bit.
        {"line", line, 3,
         {G(92, "1"), G(93, "3"), G(72, "1"), G(10, "1.0"), G(20, "2.0"), G(11, "3.0"),
          G(21, "4.0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The head must come first, as the edge's groups continue the loop that it opens.
        const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
            writeHatchLoop1(dxf, dw, DL_HatchLoopData(c.loopEdges), c.edge);
            EXPECT_TRUE(writeHatchEdge(dxf, dw, c.edge));
        });
        ExpectGroups(groups, c.expected);
    }
}

TEST(HatchWriters, ClockwiseArcAndEllipseEdges) {
    HatchEdgeData arc(DL_PointData(0, 0), 2);
    arc.angle1 = M_PI / 2;
    arc.angle2 = M_PI;
    arc.ccw = false;
    // The copy keeps the centre, angles and direction of the arc. Its radius of 2 comes along too
    // but is not written for an ellipse, where group 40 holds the ratio 0.5 instead.
    HatchEdgeData ellipse = arc;
    ellipse.type = kEdgeEllipseArc;
    ellipse.mx = 5, ellipse.my = 6, ellipse.ratio = 0.5;
    const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
        writeHatchLoop1(dxf, dw, DL_HatchLoopData(1), arc);
        writeHatchEdge(dxf, dw, arc);
        writeHatchLoop1(dxf, dw, DL_HatchLoopData(1), ellipse);
        writeHatchEdge(dxf, dw, ellipse);
    });
    // Clockwise edges keep their angles as given, converted from radians to 90 and 180 degrees,
    // and the direction shows in 73 as 0. Nothing is negated or swapped.
    ExpectGroups(groups, {G(92, "1"), G(93, "1"), G(72, "2"), G(10, "0.0"), G(20, "0.0"),
                          G(40, "2.0"), G(50, "90.0"), G(51, "180.0"), G(73, "0"),
                          G(92, "5"), G(93, "1"), G(72, "3"), G(10, "0.0"), G(20, "0.0"),
                          G(11, "5.0"), G(21, "6.0"), G(40, "0.5"), G(50, "90.0"),
                          G(51, "180.0"), G(73, "0")});
}

// Tangents count only when a component exceeds 1e-4; fit points only when there are any.
TEST(HatchWriters, SplineEdges) {
    HatchEdgeData spline;
    spline.defined = true;
    spline.type = kEdgeSpline;
    spline.degree = 3;
    spline.rational = true;
    spline.periodic = false;
    // The counts fit together as a spline needs: 4 control points + degree 3 + 1 = 8 knots.
    spline.nKnots = 8;
    spline.nControl = 4;
    spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    spline.controlPoints = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    spline.weights = {1, 0.5, 0.5, 1};
    spline.nFit = 2;
    spline.fitPoints = {{0, 0}, {4, 0}};
    spline.startTangentX = 1e-4, spline.startTangentY = -1e-4;  // not beyond 1e-4: left out
    // One component over the limit is enough to write the pair: y is 2e-4, so 13 is written with
    // its 0.0 beside 23.
    spline.endTangentX = 0, spline.endTangentY = 2e-4;
    // Copied after the tangents are set, so bare keeps a start y of -1e-4. With x at -0.5 the
    // start tangent now counts, which shows that the size is compared and not the signed value,
    // and the small y is written along with it. The end tangent becomes zero and its groups
    // disappear, as does 97 with no fit points.
    HatchEdgeData bare = spline;
    bare.nFit = 0;
    bare.fitPoints.clear();
    bare.startTangentX = -0.5;
    bare.endTangentY = 0;

    const Expected knots = {G(40, "0.0"), G(40, "0.0"), G(40, "0.0"), G(40, "0.0"),
                            G(40, "1.0"), G(40, "1.0"), G(40, "1.0"), G(40, "1.0")};
    // All the points come first and all the weights after them; a weight does not follow its own
    // point.
    const Expected controls = {G(10, "0.0"), G(20, "0.0"), G(10, "1.0"), G(20, "2.0"),
                               G(10, "3.0"), G(20, "2.0"), G(10, "4.0"), G(20, "0.0"),
                               G(42, "1.0"), G(42, "0.5"), G(42, "0.5"), G(42, "1.0")};
    const Expected head = {G(72, "4"), G(94, "3"), G(73, "1"), G(74, "0"), G(95, "8"), G(96, "4")};
    const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
        // One head announces two edges, and both edges follow it in the same capture. Each edge
        // therefore has to write its own 72.
        writeHatchLoop1(dxf, dw, DL_HatchLoopData(2), spline);
        EXPECT_TRUE(writeHatchEdge(dxf, dw, spline));
        EXPECT_TRUE(writeHatchEdge(dxf, dw, bare));
    });
    ExpectGroups(groups, Concat({{G(92, "5"), G(93, "2")}, head, knots, controls,
                                 {G(97, "2"), G(11, "0.0"), G(21, "0.0"), G(11, "4.0"),
                                  G(21, "0.0"), G(13, "0.0"), R(23, 2e-4)},
                                 head, knots, controls, {G(12, "-0.5"), R(22, -1e-4)}}));
}

TEST(HatchWriters, UnsupportedEdgeTypeWarnsAndWritesItsTypeOnly) {
    HatchEdgeData edge;
    edge.type = 7;
    // This warning goes to std::cout and has no line end, whereas the refusals of non-finite
    // values go to std::cerr and end in one.
    test::CaptureStream out(std::cout);
    const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) { writeHatchEdge(dxf, dw, edge); });
    EXPECT_EQ(out.Text(), "WARNING: unsupported hatch edge type: 7");
    ExpectGroups(groups, {G(72, "7")});
}

TEST(HatchWriters, PatternPartAfterTheLoops) {
    // Both the sine and the cosine of 45°, used for the offsets that are not round numbers.
    const double s45 = std::sqrt(0.5);
    struct Case {
        const char* name;
        DL_HatchData hatch;
        HatchEdgeData firstEdge;
        Expected pattern;  // between 76 1 and 98 0
    };
    // The offset to the next parallel line is at right angles to the line: for spacing s and line
    // angle a it is (-s·sin a, s·cos a), with the pattern angle added to a and the scale
    // multiplied into s. BRICK's second line at 45° and scale 2 has a = 90 + 45 = 135° and s =
    // 12.7 × 2 = 25.4, so both parts are -25.4 × sin 45°. Base points and dash lengths are scaled
    // too, 6.35 becoming 12.7. Group 47 appears when the first edge is a polyline, whatever the
    // pattern.
    const Case cases[] = {
        {"solid over a polyline", DL_HatchData(1, true, 1.0, 0.0, "SOLID", 7, 8),
         PolylineEdge(4, kSquare), {G(47, "2.0")}},
        {"solid over a circle", DL_HatchData(1, true, 1.0, 0.0, "SOLID", 7, 8),
         HatchEdgeData(DL_PointData(0, 0), 1), {}},
        // ±3.175 × sin 45° = 2.2450640303…
        {"ANSI31 at 0°, scale 1", DL_HatchData(1, false, 1.0, 0.0, "ANSI31", 7, 8),
         PolylineEdge(4, kSquare),
         {G(52, "0.0"), G(41, "1.0"), G(77, "0"), G(78, "1"), G(53, "45.0"), G(43, "0.0"),
          G(44, "0.0"), R(45, -3.175 * s45), R(46, 3.175 * s45), G(79, "0"), G(47, "2.0")}},
        // 6.35 × sin 75° and 6.35 × cos 75° (worked out in Python)
        {"ANSI31 at 30°, scale 2", DL_HatchData(1, false, 2.0, 30.0, "ANSI31", 7, 8),
         HatchEdgeData(DL_PointData(0, 0), 1),
         {G(52, "30.0"), G(41, "2.0"), G(77, "0"), G(78, "1"), G(53, "75.0"), G(43, "0.0"),
          G(44, "0.0"), R(45, -6.133628996935584), R(46, 1.6435009364010067), G(79, "0")}},
        {"BRICK at 0°", DL_HatchData(1, false, 1.0, 0.0, "BRICK", 7, 8),
         HatchEdgeData(DL_PointData(0, 0), 1),
         {G(52, "0.0"), G(41, "1.0"), G(77, "0"), G(78, "3"),
          G(53, "0.0"), G(43, "0.0"), G(44, "0.0"), R(45, 0.0), R(46, 6.35), G(79, "0"),
          G(53, "90.0"), G(43, "0.0"), G(44, "0.0"), R(45, -12.7), R(46, 0.0), G(79, "2"),
          R(49, 6.35), R(49, -6.35),
          G(53, "90.0"), R(43, 6.35), R(44, 0.0), R(45, -12.7), R(46, 0.0), G(79, "2"),
          R(49, -6.35), R(49, 6.35)}},
        // The third line's base point turns with the pattern: 6.35 × (cos 45°, sin 45°).
        {"BRICK at 45°, scale 2", DL_HatchData(1, false, 2.0, 45.0, "BRICK", 7, 8),
         HatchEdgeData(DL_PointData(0, 0), 1),
         {G(52, "45.0"), G(41, "2.0"), G(77, "0"), G(78, "3"),
          G(53, "45.0"), G(43, "0.0"), G(44, "0.0"), R(45, -12.7 * s45), R(46, 12.7 * s45),
          G(79, "0"),
          G(53, "135.0"), G(43, "0.0"), G(44, "0.0"), R(45, -25.4 * s45), R(46, -25.4 * s45),
          G(79, "2"), R(49, 12.7), R(49, -12.7),
          G(53, "135.0"), R(43, 12.7 * s45), R(44, 12.7 * s45), R(45, -25.4 * s45),
          R(46, -25.4 * s45), G(79, "2"), R(49, -12.7), R(49, 12.7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
            EXPECT_TRUE(writeHatch2(dxf, dw, c.hatch, c.firstEdge));
        });
        // The frame around the pattern is the same for every row, and the hatch's origin (7, 8)
        // comes back in the extended data at the end.
        ExpectGroups(groups, Concat({{G(75, "0"), G(76, "1")}, c.pattern,
                                     {G(98, "0"), G(1001, "ACAD"), G(1010, "7.0"),
                                      G(1020, "8.0"), G(1030, "0")}}));
    }
}

TEST(HatchWriters, UnknownPatternGetsAnEmptyDefinitionAndAWarning) {
    test::CaptureStream err(std::cerr);
    const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
        // Lower case is the point: the same pattern in capitals is found in the test above, so the
        // lookup is case-sensitive. An unknown name still yields a complete sequence, with 0
        // definition lines in group 78, rather than a refusal.
        writeHatch2(dxf, dw, DL_HatchData(1, false, 1.0, 0.0, "ansi31"), HatchEdgeData(DL_PointData(0, 0), 1));
    });
    EXPECT_EQ(err.Text(), "writeHatch2: no definition lines for the pattern \"ansi31\"\n");
    ExpectGroups(groups, {G(75, "0"), G(76, "1"), G(52, "0.0"), G(41, "1.0"), G(77, "0"),
                          G(78, "0"), G(98, "0"), G(1001, "ACAD"), G(1010, "0.0"),
                          G(1020, "0.0"), G(1030, "0")});
}

TEST(HatchWriters, RefuseNonFiniteValues) {
    HatchEdgeData circle(DL_PointData(0, 0), std::nan(""));
    HatchEdgeData polyline = PolylineEdge(4, kSquare);
    // The third vertex is damaged, not the first, so a check has to go through the whole list to
    // notice it.
    polyline.polylineVertices[2].bulge = HUGE_VAL;
    test::CaptureStream err(std::cerr);
    const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
        EXPECT_FALSE(writeHatchEdge(dxf, dw, circle));
        EXPECT_FALSE(writeHatchEdge(dxf, dw, polyline));
        EXPECT_FALSE(writeHatch2(dxf, dw, DL_HatchData(1, true, 1, 0, "SOLID", std::nan(""), 0), circle));
        // A finite scale whose pattern offsets overflow.
        EXPECT_FALSE(writeHatch2(dxf, dw, DL_HatchData(1, false, 1e308, 0, "BRICK"), circle));
    });
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(err.Text(),
              "HATCH edge not written: a value is not finite or too large\n"
              "HATCH edge not written: a value is not finite or too large\n"
              "HATCH not written: a value is not finite or too large\n"
              "HATCH not written: a value is not finite or too large\n");
    // The same square with its bulge intact passes, which ties the refusal above to that one
    // value.
    EXPECT_TRUE(AllFinite(PolylineEdge(4, kSquare)));
    EXPECT_FALSE(AllFinite(polyline));
}

TEST(VertexWriter, WritesZAndBulgeOnlyWhenNotZero) {
    struct Case {
        DL_VertexData vertex;
        Expected expected;
    };
    // Zero here means close to zero: ±1e-11 is left out and ±2e-10 is written, so the cut-off lies
    // between the two and ignores the sign. Z and bulge are decided separately, as the second row
    // shows with a bulge and no z.
    const Case cases[] = {
        {{1, 2, 0, 0}, {G(10, "1.0"), G(20, "2.0")}},
        {{1, 2, 0, 0.5}, {G(10, "1.0"), G(20, "2.0"), G(42, "0.5")}},
        {{1, 2, 1e-11, -1e-11}, {G(10, "1.0"), G(20, "2.0")}},
        {{1, 2, 1, -0.25}, {G(10, "1.0"), G(20, "2.0"), G(30, "1.0"), G(42, "-0.25")}},
        {{-3.5, 4, -2e-10, 2e-10}, {G(10, "-3.5"), G(20, "4.0"), R(30, -2e-10), R(42, 2e-10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex.bulge);
        const auto groups = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
            EXPECT_TRUE(writeVertex(dxf, dw, c.vertex));
        });
        ExpectGroups(groups, c.expected);
    }
    // Not a number, and a number too large for the library's writer, which here (a stock
    // writer) would otherwise abort on its buffer: neither is written.
    for (const DL_VertexData& bad : {DL_VertexData(1, std::nan(""), 0, 0), DL_VertexData(1e239, 0, 0, 0),
                                     DL_VertexData(0, 0, 0, -1e201)}) {
        // A new capture for each bad vertex, so that every refusal must produce its own message
        // exactly once.
        test::CaptureStream err(std::cerr);
        const auto none = WrittenGroups([&](DL_Dxf& dxf, DL_WriterA& dw) {
            EXPECT_FALSE(writeVertex(dxf, dw, bad));
        });
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(err.Text(), "polyline vertex not written: a value is not finite or too large\n");
    }
    // The limit itself is still accepted, with either sign, so the comparison has to include it.
    EXPECT_TRUE(AllFinite({kLargestDrawnReal, -kLargestDrawnReal, 0.0}));
}

// Documents of the R12 family write heavy polylines: each vertex is a VERTEX entity on the layer
// of its polyline's head, with its z always and its bulge when not zero; it takes a handle only
// from a writer of AC1015 or later.
TEST(VertexWriter, HeavyPolylineVerticesOfOtherVersions) {
    struct Case {
        // Document and writer versions are set apart because they decide different things: the
        // document's version selects the heavy form, and the writer's version decides on handles.
        // The third row mixes them to show this.
        DL_Codes::version document;
        DL_Codes::version writer;
        Expected vertices;  // from the first VERTEX to SEQEND
    };
    const Case cases[] = {
        {DL_Codes::AC1009, DL_Codes::AC1009,
         {G(0, "VERTEX"), G(8, "构造"), G(10, "1.0"), G(20, "2.0"), G(30, "3.0"), G(42, "0.5"),
          G(0, "VERTEX"), G(8, "构造"), G(10, "4.0"), G(20, "5.0"), G(30, "0.0")}},
        {DL_Codes::AC1012, DL_Codes::AC1012,
         {G(0, "VERTEX"), G(8, "构造"), G(10, "1.0"), G(20, "2.0"), G(30, "3.0"), G(42, "0.5"),
          G(0, "VERTEX"), G(8, "构造"), G(10, "4.0"), G(20, "5.0"), G(30, "0.0")}},
        // The polyline head took handle 30.
        {DL_Codes::AC1009, DL_Codes::AC1015,
         {G(0, "VERTEX"), G(5, "31"), G(8, "构造"), G(10, "1.0"), G(20, "2.0"), G(30, "3.0"),
          G(42, "0.5"), G(0, "VERTEX"), G(5, "32"), G(8, "构造"), G(10, "4.0"), G(20, "5.0"),
          G(30, "0.0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.document) + " / " + std::to_string(c.writer));
        // Has to exist before the writer opens heavy.dxf by its bare name, as the file is later
        // read from this directory.
        test::ScopedTempDir dir;
        {
            DL_Dxf dxf;
            dxf.out("", c.document);  // the document's version; the empty name opens nothing
            DL_WriterA dw("heavy.dxf", c.writer);
            ASSERT_FALSE(dw.openFailed());
            // writeVertex is given no attributes, so the layer in each VERTEX can come only from
            // this head. The order is therefore fixed: head, vertices, then writePolylineEnd,
            // which supplies the SEQEND.
            dxf.writePolyline(dw, ::DL_PolylineData(2, 0, 0, 0), DL_Attributes("构造", 2, -1, "BYLAYER", 1.0));
            EXPECT_TRUE(writeVertex(dxf, dw, DL_VertexData(1, 2, 3, 0.5)));
            // Z is 0 and the bulge below the cut-off: the heavy form still writes 30 as 0.0 but
            // leaves out 42.
            EXPECT_TRUE(writeVertex(dxf, dw, DL_VertexData(4, 5, 0, 1e-11)));
            dxf.writePolylineEnd(dw);
            dw.close();
        }
        const auto groups = test::ParseDxf(test::ReadFileBytes(dir.Path() / "heavy.dxf")).groups;
        std::vector<test::Group> vertices;
        std::string lastEntity;
        // A group 0 starts an entity and the groups after it belong to it until the next group 0.
        // Remembering the last one keeps the polyline head and the SEQEND out of the list, and
        // leaves the final entity's name for the check after the comparison.
        for (const test::Group& g : groups) {
            if (g.code == 0) lastEntity = g.value;
            if (lastEntity == "VERTEX") vertices.push_back(g);
        }
        ExpectGroups(vertices, c.vertices);
        EXPECT_EQ(lastEntity, "SEQEND");
    }
}

}  // namespace
}  // namespace bridge
