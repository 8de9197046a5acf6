// The layout of a drawing sheet as the tests see it in the written entities: the extent of each
// part of the sheet (a view, a table, a block of notes), and the boxes of its texts.
//
// A text's box is its height high and, along its direction, 1.0 height per full-width and 0.55
// height per half-width character, times its width factor, placed by its justification and
// turned by its angle. A "\u+XXXX" escape of a note counts as one full-width character, a
// "%%d"-style or "\U+00B3" code as one half-width character.
#pragma once

#include "support/dxf_reader.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace bridge::test {

struct Extent {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool empty = true;

    void Add(double x, double y);
    void Add(const Extent& other);
    // True when the two extents share more than a line (touching does not count).
    bool Overlaps(const Extent& other) const;
};

// The extent of the entities' geometry: line ends, polyline vertices and the arcs between them,
// circles and arcs, hatch boundaries, dimension definition points and text boxes.
Extent ExtentOf(const std::vector<Record>& entities);

struct TextBox {
    std::string text;                    // as written (GBK)
    std::array<double, 8> corners = {};  // x0 y0 … x3 y3, counter-clockwise
    size_t index = 0;                    // the entity's place in the list given

    bool Overlaps(const TextBox& other) const;  // the boxes share an area
};

// The box of every TEXT entity of the list.
std::vector<TextBox> TextBoxes(const std::vector<Record>& entities);

// The characters of a text as the box counts them: full-width and half-width.
std::pair<size_t, size_t> CountCharacters(const std::string& text);

// Every pair of boxes that overlap, each pair once, in the order of the list.
std::vector<std::pair<TextBox, TextBox>> OverlappingTexts(const std::vector<TextBox>& boxes);

// One named part of a sheet and its entities.
struct SheetPart {
    std::string name;
    std::vector<Record> entities;
};

// The names of every two parts whose extents overlap.
std::vector<std::string> OverlappingParts(const std::vector<SheetPart>& parts);

}  // namespace bridge::test
