/*
 * Estimates from DXF records how much room texts and shapes take on a sheet, and finds texts or
 * whole parts that overlap. SheetStyles is built from the file's tables first, because text boxes
 * of MTEXT and DIMENSION depend on it. BoxesOf turns a record into rotated boxes, which
 * TextBoxesOverlap compares pair by pair. DrawnExtent gathers the shapes and the same text boxes
 * into one upright DrawnBox, and OverlappingParts compares those. Text widths are estimated by
 * kind of character, with no font read.
 */
#include "support/sheet_check.h"

#include "platform/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace bridge::test {
namespace {

constexpr double kPi = 3.141592653589793;
// Character widths are given as a share of the text height.
constexpr double kHalfWidth = 0.55;
constexpr double kFullWidth = 1.0;
// An overlap has to be deeper than this, so boxes that only touch do not count, whatever the
// rounding.
constexpr double kTolerance = 1e-6;
// Distance from one MTEXT line to the next in text heights, at line spacing factor 1.
constexpr double kMTextPitch = 5.0 / 3.0;

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

double RealOr(const Record& r, int code, double fallback, size_t nth = 0) {
    return r.Count(code) > nth ? r.Real(code, nth) : fallback;
}

std::string ValueOr(const Record& r, int code, const std::string& fallback) {
    return r.Has(code) ? r.Value(code) : fallback;
}

// "\U+6CE8": the code of the escape at `at` (which holds the backslash), or -1.
long EscapeCode(const std::string& text, size_t at) {
    if (text.compare(at, 3, "\\U+") != 0 || at + 7 > text.size()) return -1;
    char* end = nullptr;
    const std::string digits = text.substr(at + 3, 4);
    const long code = std::strtol(digits.c_str(), &end, 16);
    // strtol stops at the first character it cannot use: "6C_8" ends after two digits and gives
    // -1.
    return end == digits.c_str() + 4 ? code : -1;
}

// Codes from 0x2E80 on, where the CJK blocks begin, count as full width: 6CE8 is 1.0 and 00B1 is
// 0.55.
double CharacterLength(long code) { return code >= 0x2E80 ? kFullWidth : kHalfWidth; }

// The lines of an MTEXT as shown: paragraphs split at \P, braces and format codes left out,
// escapes kept as they are (TextLengthInHeights counts them).
std::vector<std::string> MTextLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // This test must come first: the second byte of a GBK character can equal a backslash or a
        // brace and would otherwise be taken for formatting.
        if (byte >= 0x81 && i + 1 < text.size()) {
            lines.back() += text.substr(i, 2);
            i += 2;
        } else if (c == '{' || c == '}') {
            ++i;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char code = text[i + 1];
            if (code == 'P') {
                lines.emplace_back();
                i += 2;
            } else if (code == 'U') {
                lines.back() += text.substr(i, 7);
                i += 7;
            } else if (std::string("ACcFfHpQTW").find(code) != std::string::npos) {
                // These format codes run to a semicolon; without one the rest of the text is
                // dropped.
                const size_t end = text.find(';', i);
                i = end == std::string::npos ? text.size() : end + 1;
            } else {
                // For an escaped character the backslash goes and the character stays, so "\{"
                // shows as a brace.
                lines.back() += text.substr(i + 1, 1);
                i += 2;
            }
        } else {
            lines.back() += c;
            ++i;
        }
    }
    return lines;
}

std::string DefaultNumberText(double value) {
    std::ostringstream out;
    // The stream's default form has six significant digits and no trailing zeros: 1250.0 gives
    // "1250", 1234567 gives "1.23457e+06".
    out << value;
    return out.str();
}

// The pair of a code's extended-data override ("1070 code" then "1040 value"), if any.
bool Override(const Record& r, int dimCode, double& value) {
    // Without such a pair `value` is left alone, so a caller can pass in the style's own setting
    // and ignore the result.
    for (size_t i = 0; i + 1 < r.groups.size(); ++i) {
        if (r.groups[i].code == 1070 && std::atoi(r.groups[i].value.c_str()) == dimCode &&
            r.groups[i + 1].code == 1040) {
            value = Number(r.groups[i + 1].value);
            return true;
        }
    }
    return false;
}

// The corners run from `start` along the text, then up and back, with `angle` in radians.
// TextBoxesOverlap relies on this order when it takes neighbouring corners as edges.
TextBox Box(const std::string& type, const Record& r, const std::string& text, SheetPoint start,
            double angle, double length, double height) {
    const double ux = std::cos(angle), uy = std::sin(angle);
    TextBox box{type, ValueOr(r, 5, ""), text, {}};
    box.corners[0] = start;
    box.corners[1] = {start.x + ux * length, start.y + uy * length};
    box.corners[2] = {box.corners[1].x - uy * height, box.corners[1].y + ux * height};
    box.corners[3] = {start.x - uy * height, start.y + ux * height};
    return box;
}

std::vector<TextBox> BoxesOf(const Record& r, const SheetStyles& styles) {
    if (r.type == "TEXT") {
        const std::string text = r.Value(1);
        const double h = r.Real(40);
        const double wf = RealOr(r, 41, 1.0);
        return {Box("TEXT", r, text, {r.Real(10), r.Real(20)}, RealOr(r, 50, 0.0) * kPi / 180.0,
                    TextLengthInHeights(text) * h * wf, h)};
    }
    if (r.type == "MTEXT") {
        std::string text;
        for (const Group& g : r.groups) {
            // Long MTEXT content is split into pieces under code 3 with the last one under code 1,
            // so joining them in file order restores it.
            if (g.code == 3 || g.code == 1) text += g.value;
        }
        const double h = r.Real(40);
        const double wf = styles.StyleWidthFactor(ValueOr(r, 7, "STANDARD"));
        const std::vector<std::string> lines = MTextLines(text);
        double longest = 0.0;
        for (const std::string& line : lines) longest = std::max(longest, TextLengthInHeights(line));
        // Three lines of height 3 at spacing factor 1 are 3 * (1 + 2 * 5/3) = 13 deep.
        const double depth = h * (1.0 + (lines.size() - 1.0) * kMTextPitch * RealOr(r, 44, 1.0));
        // Attachment 1: the insertion point is the top-left corner.
        const SheetPoint top{r.Real(10), r.Real(20)};
        // Code 50 of an MTEXT is in radians, unlike that of TEXT and DIMENSION, so it is not
        // converted.
        const double angle = RealOr(r, 50, 0.0);
        // Box needs the lower left corner, so the point moves down across the text direction; at
        // angle 0 this is simply y - depth.
        const SheetPoint bottom{top.x + std::sin(angle) * depth, top.y - std::cos(angle) * depth};
        return {Box("MTEXT", r, text, bottom, angle, longest * h * wf, depth)};
    }
    if (r.type == "DIMENSION") {
        // A copy, so that the overrides of this one dimension do not reach others of the same
        // style.
        SheetStyles::DimStyle style = styles.Dimension(r.Value(3));
        Override(r, 40, style.scale);
        Override(r, 144, style.linearFactor);
        Override(r, 140, style.textHeight);
        const double rotation = RealOr(r, 50, 0.0) * kPi / 180.0;
        // The distance is projected on the direction of the dimension line: points (0, 0) and (30,
        // 40) measure 30 at rotation 0 and 40 at 90 degrees.
        const double measured = std::fabs((r.Real(14) - r.Real(13)) * std::cos(rotation) +
                                          (r.Real(24) - r.Real(23)) * std::sin(rotation));
        const std::string value = DefaultNumberText(measured * style.linearFactor);
        std::string text = ValueOr(r, 1, "");
        // An empty text stands for the measured value, and "<>" marks its place within a text:
        // "L=<>" with 30 measured and a linear factor of 10 becomes "L=300".
        if (text.empty()) text = value;
        const size_t mark = text.find("<>");
        if (mark != std::string::npos) text.replace(mark, 2, value);
        const double h = style.textHeight * style.scale;
        const double length = TextLengthInHeights(text) * h * style.widthFactor;
        const double ux = std::cos(rotation), uy = std::sin(rotation);
        const SheetPoint middle{r.Real(11), r.Real(21)};
        // Point 11 is the middle of the text, so the start lies half a length back and half a
        // height down. At rotation 0, a text 20 long and 4 high around (100, 50) starts at (90,
        // 48).
        const SheetPoint start{middle.x - ux * length / 2 + uy * h / 2,
                               middle.y - uy * length / 2 - ux * h / 2};
        return {Box("DIMENSION", r, text, start, rotation, length, h)};
    }
    return {};
}

// Projections of both boxes on an axis overlap by more than the tolerance.
bool OverlapOnAxis(const TextBox& a, const TextBox& b, double ax, double ay) {
    double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
    for (const SheetPoint& p : a.corners) {
        const double v = p.x * ax + p.y * ay;
        aMin = std::min(aMin, v);
        aMax = std::max(aMax, v);
    }
    for (const SheetPoint& p : b.corners) {
        const double v = p.x * ax + p.y * ay;
        bMin = std::min(bMin, v);
        bMax = std::max(bMax, v);
    }
    // The ranges 0 to 10 and 8 to 15 share 10 - 8 = 2; for separate ranges the difference is
    // negative.
    return std::min(aMax, bMax) - std::max(aMin, bMin) > kTolerance;
}

void AddCircle(DrawnBox& box, double x, double y, double r) {
    box.Add(x - r, y - r);
    box.Add(x + r, y + r);
}

// The points of the arc from (x0, y0) to (x1, y1) with this bulge, close enough for its box.
void AddBulgedSegment(DrawnBox& box, double x0, double y0, double x1, double y1, double bulge) {
    box.Add(x0, y0);
    box.Add(x1, y1);
    const double chord = std::hypot(x1 - x0, y1 - y0);
    if (bulge == 0.0 || chord == 0.0) return;
    // A bulge is the tangent of a quarter of the arc's angle. Bulge 1 gives theta = pi, a
    // semicircle: the radius is half the chord and d is 0, which puts the centre on the middle of
    // the chord.
    const double theta = 4.0 * std::atan(bulge);
    const double radius = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
    // The centre lies on the chord's normal, to the left for a counter-clockwise arc.
    const double d = radius * std::cos(theta / 2.0) * (theta > 0 ? 1.0 : -1.0);
    const double cx = (x0 + x1) / 2.0 - (y1 - y0) / chord * d;
    const double cy = (y0 + y1) / 2.0 + (x1 - x0) / chord * d;
    const double a0 = std::atan2(y0 - cy, x0 - cx);
    constexpr int kSteps = 32;
    // The end points are already in the box. On a semicircle the samples are less than 6 degrees
    // apart, so the box falls short by under 0.2 % of the radius.
    for (int k = 1; k < kSteps; ++k) {
        const double a = a0 + theta * k / kSteps;
        box.Add(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
}

// A LWPOLYLINE's vertices and the arcs between them, the closing one too.
void AddPolyline(DrawnBox& box, const Record& r) {
    std::vector<std::array<double, 3>> vertices;
    for (const Group& g : r.groups) {
        // Code 10 opens a new vertex; the 20 and 42 that follow belong to the latest one, and a
        // vertex without a 42 keeps bulge 0.
        if (g.code == 10) vertices.push_back({Number(g.value), 0.0, 0.0});
        if (g.code == 20 && !vertices.empty()) vertices.back()[1] = Number(g.value);
        if (g.code == 42 && !vertices.empty()) vertices.back()[2] = Number(g.value);
    }
    const bool closed = r.Has(70) && (r.Int(70) & 1);
    for (size_t i = 0; i < vertices.size(); ++i) {
        box.Add(vertices[i][0], vertices[i][1]);
        // An open polyline ends at its last vertex. In a closed one the index below wraps round,
        // and the last vertex's bulge shapes the closing segment.
        if (i + 1 == vertices.size() && !closed) break;
        const auto& a = vertices[i];
        const auto& b = vertices[(i + 1) % vertices.size()];
        AddBulgedSegment(box, a[0], a[1], b[0], b[1], a[2]);
    }
}

// The boundary of a HATCH: the points and arc edges between its loop count (91) and its style
// (75); the elevation point before and the seed points after stand apart from what it fills.
void AddHatch(DrawnBox& box, const Record& r) {
    bool inBoundary = false;
    bool arcEdge = false;
    double x = 0.0, y = 0.0;
    for (const Group& g : r.groups) {
        if (g.code == 91) inBoundary = true;
        if (g.code == 75) break;
        if (!inBoundary) continue;
        // Only edge type 2, a circular arc, makes a following code 40 a radius; x and y then still
        // hold the centre read just before.
        if (g.code == 72) arcEdge = std::atoi(g.value.c_str()) == 2;
        if (g.code == 10 || g.code == 11) x = Number(g.value);
        if (g.code == 20 || g.code == 21) {
            y = Number(g.value);
            box.Add(x, y);
        }
        if (g.code == 40 && arcEdge) AddCircle(box, x, y, Number(g.value));
    }
}

}  // namespace

void DrawnBox::Add(double x, double y) {
    // The first point sets all four bounds, so their earlier values never enter the box.
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void DrawnBox::Add(const DrawnBox& box) {
    // The bounds of an empty box are no drawn points and must not be added.
    if (box.empty) return;
    Add(box.minX, box.minY);
    Add(box.maxX, box.maxY);
}

bool DrawnBox::Overlaps(const DrawnBox& o) const {
    if (empty || o.empty) return false;
    return std::min(maxX, o.maxX) - std::max(minX, o.minX) > kTolerance &&
           std::min(maxY, o.maxY) - std::max(minY, o.minY) > kTolerance;
}

SheetStyles::SheetStyles(const DxfFile& file) {
    // MTEXT refers to a text style by name but DIMSTYLE by handle (code 340), so widths are
    // indexed both ways, and the STYLE table has to be read before the dimension styles.
    std::map<std::string, double> widthByHandle;
    for (const Record& style : file.FindTable("STYLE").records) {
        const double wf = RealOr(style, 41, 1.0);
        widthByName_[ValueOr(style, 2, "")] = wf;
        widthByHandle[ValueOr(style, 5, ValueOr(style, 105, ""))] = wf;
    }
    for (const Record& dim : file.FindTable("DIMSTYLE").records) {
        DimStyle style;
        style.textHeight = RealOr(dim, 140, 0.0);
        style.scale = RealOr(dim, 40, 1.0);
        style.linearFactor = RealOr(dim, 144, 1.0);
        const auto found = widthByHandle.find(ValueOr(dim, 340, ""));
        style.widthFactor = found != widthByHandle.end() ? found->second : 1.0;
        dimStyles_[ValueOr(dim, 2, "")] = style;
    }
}

double SheetStyles::StyleWidthFactor(const std::string& name) const {
    const auto found = widthByName_.find(name);
    // An unknown text style counts as unstretched, whereas Dimension throws for an unknown name,
    // as there is no text height to fall back on.
    return found != widthByName_.end() ? found->second : 1.0;
}

SheetStyles::DimStyle SheetStyles::Dimension(const std::string& name) const {
    const auto found = dimStyles_.find(name);
    if (found == dimStyles_.end()) throw std::out_of_range("no dimension style " + name);
    return found->second;
}

// Control codes and escapes count as the one character they show: "%%c20" is three half-width
// characters, 3 * 0.55 = 1.65.
double TextLengthInHeights(const std::string& text) {
    double length = 0.0;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text.compare(i, 3, "%%d") == 0 || text.compare(i, 3, "%%c") == 0 ||
            text.compare(i, 3, "%%p") == 0) {
            length += kHalfWidth;
            i += 3;
        } else if (const long code = EscapeCode(text, i); code >= 0) {
            length += CharacterLength(code);
            i += 7;
        } else if (byte >= 0x81 && i + 1 < text.size()) {
            length += kFullWidth;
            i += 2;
        } else {
            length += kHalfWidth;
            ++i;
        }
    }
    return length;
}

std::vector<TextBox> TextBoxes(const std::vector<Record>& entities, const SheetStyles& styles) {
    std::vector<TextBox> boxes;
    for (const Record& r : entities) {
        for (TextBox& box : BoxesOf(r, styles)) boxes.push_back(std::move(box));
    }
    return boxes;
}

// Two rectangles are apart exactly when their projections are apart along an edge direction of one
// of them. Two edges per box are enough, since the others are parallel to these.
bool TextBoxesOverlap(const TextBox& a, const TextBox& b) {
    for (const TextBox* box : {&a, &b}) {
        for (int edge = 0; edge < 2; ++edge) {
            const SheetPoint& p = box->corners[edge];
            const SheetPoint& q = box->corners[edge + 1];
            const double dx = q.x - p.x, dy = q.y - p.y;
            const double length = std::hypot(dx, dy);
            // An edge without length has no direction to project on.
            if (length == 0.0) continue;
            if (!OverlapOnAxis(a, b, dx / length, dy / length)) return false;
        }
    }
    // Boxes of no length or height share at most a line.
    for (const TextBox* box : {&a, &b}) {
        if (std::hypot(box->corners[1].x - box->corners[0].x, box->corners[1].y - box->corners[0].y) == 0.0 ||
            std::hypot(box->corners[3].x - box->corners[0].x, box->corners[3].y - box->corners[0].y) == 0.0) {
            return false;
        }
    }
    return true;
}

std::vector<std::pair<TextBox, TextBox>> OverlappingTexts(const std::vector<TextBox>& boxes) {
    std::vector<std::pair<TextBox, TextBox>> pairs;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a box with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (TextBoxesOverlap(boxes[i], boxes[j])) pairs.emplace_back(boxes[i], boxes[j]);
        }
    }
    return pairs;
}

DrawnBox DrawnExtent(const std::vector<Record>& entities, const SheetStyles& styles) {
    DrawnBox box;
    for (const Record& r : entities) {
        if (r.type == "LINE") {
            box.Add(r.Real(10), r.Real(20));
            box.Add(r.Real(11), r.Real(21));
        } else if (r.type == "LWPOLYLINE") {
            AddPolyline(box, r);
        } else if (r.type == "CIRCLE" || r.type == "ARC") {
            // An arc counts as its full circle, so the extent can be larger than what is drawn but
            // not smaller.
            AddCircle(box, r.Real(10), r.Real(20), r.Real(40));
        } else if (r.type == "HATCH") {
            AddHatch(box, r);
        } else if (r.type == "DIMENSION") {
            // The extension lines from their points to the dimension line through point 10.
            const bool vertical = std::fabs(std::sin(RealOr(r, 50, 0.0) * kPi / 180.0)) > 0.5;
            for (int code : {13, 14}) {
                box.Add(r.Real(code), r.Real(code + 10));
                // Seen from its measured point, an extension line keeps y and runs to the x of
                // point 10 for a vertical dimension, and the reverse for a horizontal one. A
                // slanted dimension is treated as vertical once it is more than 30 degrees off the
                // horizontal.
                box.Add(vertical ? r.Real(10) : r.Real(code), vertical ? r.Real(code + 10) : r.Real(20));
            }
        }
        for (const TextBox& text : BoxesOf(r, styles)) {
            for (const SheetPoint& p : text.corners) box.Add(p.x, p.y);
        }
    }
    return box;
}

std::vector<std::string> OverlappingParts(const std::vector<SheetPart>& parts, const SheetStyles& styles) {
    std::vector<DrawnBox> boxes;
    // The boxes stand in the order of `parts`, so one index serves both below.
    for (const SheetPart& part : parts) boxes.push_back(DrawnExtent(part.entities, styles));
    std::vector<std::string> overlaps;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // Extents are compared, not outlines: a part lying in the notch of an L-shaped one is
            // reported as well.
            if (boxes[i].Overlaps(boxes[j])) overlaps.push_back(parts[i].name + " / " + parts[j].name);
        }
    }
    return overlaps;
}

std::string Describe(const TextBox& box) {
    std::ostringstream out;
    // The text is held in GBK and converted so that test messages are readable as UTF-8.
    out << box.type << " " << box.handle << " \"" << platform::GbkToUtf8(box.text) << "\" at ("
        << box.corners[0].x << ", " << box.corners[0].y << ")";
    return out.str();
}

}  // namespace bridge::test
