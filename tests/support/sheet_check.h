// Reads a written sheet for what a reader sees of its layout: the box of every text (TEXT,
// MTEXT and the text a CAD program writes for a DIMENSION) and the box round a group of
// entities, worked out from the DXF groups alone, not from the objects that wrote them.
//
// A text's box is its height high and, per character, 1.0 height long for a full-width
// (double-byte) character and 0.55 for a half-width one, times the width factor; it stands on
// the baseline of a TEXT, below the top of an MTEXT (one line every 5/3 heights) and round the
// middle point of a dimension's text, turned with the text.
#pragma once

#include "support/dxf_reader.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bridge::test {

struct SheetPoint {
    double x = 0.0;
    double y = 0.0;
};

struct TextBox {
    std::string type;     // TEXT, MTEXT or DIMENSION
    std::string handle;   // group 5
    std::string text;     // as shown (GBK), for messages
    std::array<SheetPoint, 4> corners;  // counter-clockwise
};

// An axis-aligned box; empty until a point is added.
struct DrawnBox {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool empty = true;

    void Add(double x, double y);
    void Add(const DrawnBox& box);
    // Sharing more than a border (by more than 1e-6).
    bool Overlaps(const DrawnBox& other) const;
};

// The text styles and dimension styles of a drawing, by what its entities name them by.
class SheetStyles {
public:
    explicit SheetStyles(const DxfFile& file);

    double StyleWidthFactor(const std::string& name) const;  // 1 for a style it lacks
    struct DimStyle {
        double textHeight = 0.0;     // 140
        double scale = 1.0;          // 40
        double linearFactor = 1.0;   // 144
        double widthFactor = 1.0;    // of the text style its 340 names
    };
    DimStyle Dimension(const std::string& name) const;  // throws for a style it lacks

private:
    std::map<std::string, double> widthByName_;
    std::map<std::string, DimStyle> dimStyles_;
};

// Half-width characters count 0.55, full-width ones 1.0: the length of the text in heights.
// "%%d", "%%c", "%%p" and "\U+xxxx" count as one character (the latter full-width from U+2E80).
double TextLengthInHeights(const std::string& text);

// The boxes of every text of the entities, in their order.
std::vector<TextBox> TextBoxes(const std::vector<Record>& entities, const SheetStyles& styles);

// Every pair of boxes that share more than a border (by more than 1e-6 in each direction).
std::vector<std::pair<TextBox, TextBox>> OverlappingTexts(const std::vector<TextBox>& boxes);
bool TextBoxesOverlap(const TextBox& a, const TextBox& b);

// The box round everything the entities draw: lines, polylines (with their arcs),
// circles and arcs, hatch boundaries, texts, and dimensions with their extension lines and
// text.
DrawnBox DrawnExtent(const std::vector<Record>& entities, const SheetStyles& styles);

// One named part of a sheet (a view, a table, the notes) and its entities.
struct SheetPart {
    std::string name;
    std::vector<Record> entities;
};

// "a / b" for every two parts whose boxes (DrawnExtent) share more than a border.
std::vector<std::string> OverlappingParts(const std::vector<SheetPart>& parts, const SheetStyles& styles);

// "TEXT 1A7 “49×100” at (x, y)", the text as UTF-8, for failure messages.
std::string Describe(const TextBox& box);

}  // namespace bridge::test
