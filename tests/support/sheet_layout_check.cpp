/*
 * Works out from DXF records where the texts and other entities of a sheet lie, and which of them
 * collide. TextBoxes turns TEXT and MTEXT records into four-cornered boxes, their widths coming
 * from CountCharacters, and OverlappingTexts tests these pair by pair. ExtentOf gathers lines,
 * curves, hatches, dimension points and the same text boxes into one upright Extent, and
 * OverlappingParts compares one such extent per part. Texts are thus compared as turned but parts
 * by their upright extents, so two parts can overlap although nothing they draw touches. The
 * functions share no state, only constants.
 */
#include "support/sheet_layout_check.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

namespace bridge::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFullWidth = 1.0;
constexpr double kHalfWidth = 0.55;

// The nth value of a repeated group, or the given default when the record has too few of them.
double RealOr(const Record& r, int code, double otherwise, size_t nth = 0) {
    return r.Count(code) > nth ? r.Real(code, nth) : otherwise;
}

// The points of an arc from (x0, y0) to (x1, y1) with this bulge, for its extent.
void AddBulgedSegment(Extent& e, double x0, double y0, double x1, double y1, double bulge) {
    e.Add(x0, y0);
    e.Add(x1, y1);
    if (bulge == 0.0) return;
    // A bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise. From
    // (0, 0) to (10, 0) with bulge 1, theta is pi, the radius 5 and the centre (5, 0), so the arc
    // dips to (5, -5).
    const double theta = 4.0 * std::atan(bulge);
    const double chord = std::hypot(x1 - x0, y1 - y0);
    // Coinciding ends give no direction for the normal; the divisions by chord below need this
    // return.
    if (chord == 0.0) return;
    // The radius stays positive for either direction; the sign of theta alone picks the side of
    // the centre and the sense of the walk. Beyond a half circle cos(theta / 2) turns negative and
    // moves the centre across the chord.
    const double radius = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
    const double mx = (x0 + x1) / 2.0;
    const double my = (y0 + y1) / 2.0;
    // The centre lies on the chord's normal, to the left for a counter-clockwise arc.
    const double d = radius * std::cos(theta / 2.0) * (theta > 0 ? 1.0 : -1.0);
    const double nx = -(y1 - y0) / chord;
    const double ny = (x1 - x0) / chord;
    const double cx = mx + nx * d;
    const double cy = my + ny * d;
    const double a0 = std::atan2(y0 - cy, x0 - cx);
    // The ends are already in, so 31 points between them are added. An extreme that falls between
    // two points is missed by less than 0.5% of the radius.
    constexpr int kSteps = 32;
    for (int i = 1; i < kSteps; ++i) {
        const double a = a0 + theta * i / kSteps;
        e.Add(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
}

void AddPolyline(Extent& e, const Record& r) {
    const size_t n = r.Count(10);
    // Bulges (42) stand after the vertex they start from; walk the groups in order.
    std::vector<std::array<double, 3>> vertices;
    for (const Group& g : r.groups) {
        // Each 10 opens a vertex with y and bulge 0, so a vertex without a 42 starts a straight
        // segment, and n equals the number of vertices.
        if (g.code == 10) vertices.push_back({std::atof(g.value.c_str()), 0.0, 0.0});
        if (g.code == 20 && !vertices.empty()) vertices.back()[1] = std::atof(g.value.c_str());
        if (g.code == 42 && !vertices.empty()) vertices.back()[2] = std::atof(g.value.c_str());
    }
    const bool closed = r.Has(70) && (r.Int(70) & 1);
    for (size_t i = 0; i < n; ++i) {
        // The last vertex of an open polyline starts no segment, so only its point counts and its
        // bulge is ignored; a closed one wraps round to vertex 0 instead.
        if (i + 1 == n && !closed) {
            e.Add(vertices[i][0], vertices[i][1]);
            break;
        }
        const auto& a = vertices[i];
        const auto& b = vertices[(i + 1) % n];
        AddBulgedSegment(e, a[0], a[1], b[0], b[1], a[2]);
    }
}

// Adds every point stored under the given x codes, its y standing 10 codes higher (11 with 21). A
// code the record lacks adds nothing, but each x needs its y.
void AddPoints(Extent& e, const Record& r, std::initializer_list<int> xCodes) {
    for (int x : xCodes) {
        for (size_t i = 0; i < r.Count(x); ++i) e.Add(r.Real(x, i), r.Real(x + 10, i));
    }
}

bool IsEscapeStart(const std::string& t, size_t i) {
    return i + 2 < t.size() && t[i] == '\\' && (t[i + 1] == 'u' || t[i + 1] == 'U') && t[i + 2] == '+';
}

}  // namespace

void Extent::Add(double x, double y) {
    // The first point replaces the zeros of a new extent; otherwise the origin would count as
    // drawn.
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

void Extent::Add(const Extent& other) {
    // An empty extent still holds zeros, which must not be added as a point.
    if (other.empty) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
}

bool Extent::Overlaps(const Extent& o) const {
    if (empty || o.empty) return false;
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
}

std::pair<size_t, size_t> CountCharacters(const std::string& t) {
    size_t full = 0;
    size_t half = 0;
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (IsEscapeStart(t, i)) {
            // At most four hex digits belong to the escape: "\U+00B3" is one half-width character,
            // "\U+6CE8" one full-width one, and a fifth digit counts as a character of its own.
            size_t j = i + 3;
            while (j < t.size() && j < i + 7 && std::isxdigit(static_cast<unsigned char>(t[j]))) ++j;
            const long code = std::strtol(t.substr(i + 3, j - i - 3).c_str(), nullptr, 16);
            (code >= 0x2E80 || (code >= 0x2000 && code < 0x2100) ? full : half) += 1;
            i = j;
        } else if (c == '%' && i + 2 < t.size() && t[i + 1] == '%') {
            ++half;
            // The code is three bytes long, so "90%%d" gives three half-width characters.
            i += 3;
        } else if (c >= 0x80 && i + 1 < t.size()) {
            ++full;
            // Both bytes of a double-byte character are passed together, since the second may be
            // an ASCII value such as a backslash and must not be read as the start of a code. A
            // lone high byte at the end counts as half-width.
            i += 2;
        } else {
            ++half;
            ++i;
        }
    }
    return {full, half};
}

namespace {

// An MTEXT's paragraphs, its formatting groups ("{\\C256;" … "}") taken out.
std::vector<std::string> Paragraphs(const Record& r) {
    // A long MTEXT keeps its leading chunks in groups 3 and the rest in group 1. They are joined
    // before parsing because a code may be split between two chunks.
    std::string text;
    for (size_t i = 0; i < r.Count(3); ++i) text += r.Value(3, i);
    if (r.Has(1)) text += r.Value(1);
    // Starts with one paragraph, so even an empty text yields one line of height.
    std::vector<std::string> paragraphs(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '}') continue;
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'P') {
            paragraphs.emplace_back();
            ++i;
            continue;
        }
        // Colour and font codes vanish up to their semicolon; without one the characters stay and
        // are counted. A "\U+" escape also stays, for CountCharacters to measure.
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == 'C' || text[i + 1] == 'f')) {
            const size_t end = text.find(';', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        paragraphs.back() += c;
    }
    return paragraphs;
}

// An MTEXT as one box: its longest paragraph wide, 5/3 of a height per paragraph high, hung
// from its attachment point.
TextBox MTextBox(const Record& r, size_t index) {
    const double h = RealOr(r, 40, 0.0);
    double w = 0.0;
    const std::vector<std::string> paragraphs = Paragraphs(r);
    std::string all;
    for (const std::string& p : paragraphs) {
        const auto [full, half] = CountCharacters(p);
        w = std::max(w, (kFullWidth * full + kHalfWidth * half) * h);
        all += p;
    }
    const double height = h * (5.0 / 3.0) * static_cast<double>(paragraphs.size());
    const int attachment = r.Has(71) ? r.Int(71) : 1;
    // Attachment points run 1 to 9 by rows from the top left. For 5, column and row are both 1, so
    // the box is centred on the point; for 9 both are 2, so it lies to the left of and above it.
    const int column = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
    const double x = r.Real(10) - w * column / 2.0;
    const double top = r.Real(20) + height * row / 2.0;
    TextBox box;
    box.text = all;
    box.index = index;
    box.corners = {x, top - height, x + w, top - height, x + w, top, x, top};
    return box;
}

}  // namespace

std::vector<TextBox> TextBoxes(const std::vector<Record>& entities) {
    std::vector<TextBox> boxes;
    for (size_t i = 0; i < entities.size(); ++i) {
        const Record& r = entities[i];
        if (r.type == "MTEXT") boxes.push_back(MTextBox(r, i));
        if (r.type != "TEXT") continue;
        const std::string text = r.Has(1) ? r.Value(1) : "";
        const double h = RealOr(r, 40, 0.0);
        const double wf = RealOr(r, 41, 1.0);
        const auto [full, half] = CountCharacters(text);
        const double w = (kFullWidth * full + kHalfWidth * half) * h * wf;
        const int hj = r.Has(72) ? r.Int(72) : 0;
        const int vj = r.Has(73) ? r.Int(73) : 0;
        // A justified text is placed by its second point (11/21); the first one serves only when
        // that is missing.
        const bool aligned = hj != 0 || vj != 0;
        const double px = aligned && r.Has(11) ? r.Real(11) : r.Real(10);
        const double py = aligned && r.Has(21) ? r.Real(21) : r.Real(20);
        double dx = 0.0;  // the box's lower left corner from the reference point, unturned
        if (hj == 1 || hj == 4) dx = -w / 2.0;
        if (hj == 2) dx = -w;
        double dy = 0.0;
        // Baseline and bottom both leave dy at 0, as the box has no depth below the baseline.
        if (vj == 2 || hj == 4) dy = -h / 2.0;
        if (vj == 3) dy = -h;
        const double a = RealOr(r, 50, 0.0) * kPi / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        TextBox box;
        box.text = text;
        // The place in the entity list, not among the boxes: entities of other types leave gaps.
        box.index = i;
        const double local[4][2] = {{dx, dy}, {dx + w, dy}, {dx + w, dy + h}, {dx, dy + h}};
        // Turns each corner about the reference point. At 90 degrees a local corner (11, 10) lands
        // at (-10, 11) from it, so the text's height reaches to the left.
        for (int k = 0; k < 4; ++k) {
            box.corners[2 * k] = px + local[k][0] * c - local[k][1] * s;
            box.corners[2 * k + 1] = py + local[k][0] * s + local[k][1] * c;
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Separating axes of two convex quadrilaterals: they overlap when no edge normal of either
// separates their projections (touching does not count).
bool TextBox::Overlaps(const TextBox& o) const {
    const TextBox* boxes[] = {this, &o};
    for (const TextBox* b : boxes) {
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            const double ex = b->corners[2 * n] - b->corners[2 * k];
            const double ey = b->corners[2 * n + 1] - b->corners[2 * k + 1];
            const double ax = -ey;
            const double ay = ex;
            // An empty text has zero width and so an edge without length; it never overlaps.
            if (ax == 0.0 && ay == 0.0) return false;  // a box of no size covers nothing
            double min1 = 1e300, max1 = -1e300, min2 = 1e300, max2 = -1e300;
            for (int m = 0; m < 4; ++m) {
                const double p1 = corners[2 * m] * ax + corners[2 * m + 1] * ay;
                const double p2 = o.corners[2 * m] * ax + o.corners[2 * m + 1] * ay;
                min1 = std::min(min1, p1);
                max1 = std::max(max1, p1);
                min2 = std::min(min2, p2);
                max2 = std::max(max2, p2);
            }
            // The axes are not normalised, so projections grow with edge length and the slack
            // grows with them. It keeps boxes that merely touch apart despite rounding in the
            // turned corners.
            const double slack = 1e-9 * (std::fabs(max1) + std::fabs(max2) + 1.0);
            if (max1 <= min2 + slack || max2 <= min1 + slack) return false;
        }
    }
    return true;
}

std::vector<std::pair<TextBox, TextBox>> OverlappingTexts(const std::vector<TextBox>& boxes) {
    std::vector<std::pair<TextBox, TextBox>> pairs;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].Overlaps(boxes[j])) pairs.emplace_back(boxes[i], boxes[j]);
        }
    }
    return pairs;
}

Extent ExtentOf(const std::vector<Record>& entities) {
    Extent e;
    for (const Record& r : entities) {
        if (r.type == "LINE") {
            AddPoints(e, r, {10, 11});
        } else if (r.type == "LWPOLYLINE") {
            AddPolyline(e, r);
        } else if (r.type == "CIRCLE" || r.type == "ARC") {
            // An arc counts as its whole circle, whatever its start and end angles.
            const double x = r.Real(10), y = r.Real(20), rad = r.Real(40);
            e.Add(x - rad, y - rad);
            e.Add(x + rad, y + rad);
        } else if (r.type == "HATCH") {
            // The first 10/20 pair is the hatch's elevation point, not a place on the sheet.
            Extent boundary;
            // Line edges of a boundary keep their end points under 11/21; their starts are among
            // the 10/20 pairs read next.
            AddPoints(boundary, r, {11});
            for (size_t i = 1; i < r.Count(10); ++i) boundary.Add(r.Real(10, i), r.Real(20, i));
            e.Add(boundary);
        } else if (r.type == "DIMENSION") {
            AddPoints(e, r, {10, 11, 13, 14, 15});
        } else if (r.type == "TEXT" || r.type == "MTEXT") {
            for (const TextBox& box : TextBoxes({r})) {
                for (int k = 0; k < 4; ++k) e.Add(box.corners[2 * k], box.corners[2 * k + 1]);
            }
        }
    }
    return e;
}

std::vector<std::string> OverlappingParts(const std::vector<SheetPart>& parts) {
    std::vector<Extent> extents;
    // One extent per part, in the same order, so index i means the same part in both lists. A part
    // that draws nothing measured here stays empty and overlaps none.
    for (const SheetPart& part : parts) extents.push_back(ExtentOf(part.entities));
    std::vector<std::string> overlaps;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            if (extents[i].Overlaps(extents[j])) overlaps.push_back(parts[i].name + " / " + parts[j].name);
        }
    }
    return overlaps;
}

}  // namespace bridge::test
