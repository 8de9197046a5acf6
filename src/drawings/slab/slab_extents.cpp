/*
 * Measures how far drawn elements reach by adding their points one at a time to an axis-aligned
 * box that only grows. The composite overloads hand their parts to simpler ones, until texts,
 * lines, vertices and circles reach SheetBox::Add. Elements that are empty or not built add
 * nothing, so their box can stay empty, a state that merging, moving and overlap tests each check
 * first. Dimensions and notes have no text outline to read here, so their text size is worked out
 * from style values and an estimated width.
 */
#include "drawings/slab/slab_extents.h"

#include "geometry/number_text.h"

#include <algorithm>
#include <cmath>

namespace bridge {
namespace {

// MTEXT lines stand this many text heights apart at a line spacing factor of 1.
constexpr double kMTextLinePitch = 5.0 / 3.0;

DL_PointData At(double x, double y) { return DL_PointData(x, y, 0); }

// The four corners of a text run `length` long and `height` high from `start` along the angle.
void AddRun(SheetBox& box, const DL_PointData& start, double angle, double length, double height) {
    // The angle is in radians. The up vector is the direction turned a quarter turn
    // counter-clockwise: at 90 degrees the run goes up from the start and its height extends to
    // the left.
    const double ux = std::cos(angle), uy = std::sin(angle);
    const DL_PointData along = At(ux * length, uy * length);
    const DL_PointData up = At(-uy * height, ux * height);
    box.Add(start);
    box.Add(start + along);
    box.Add(start + along + up);
    box.Add(start + up);
}

}  // namespace

void SheetBox::Add(const DL_PointData& point) {
    // The first point replaces the initial zeros; otherwise the sheet origin would count as part
    // of every box.
    if (empty) {
        minX = maxX = point.x;
        minY = maxY = point.y;
        empty = false;
        return;
    }
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
}

void SheetBox::Add(const SheetBox& box) {
    // An empty box still holds zeros, which would pull the origin in. For a filled one, two
    // opposite corners are enough.
    if (box.empty) return;
    Add(At(box.minX, box.minY));
    Add(At(box.maxX, box.maxY));
}

bool SheetBox::Overlaps(const SheetBox& other, double gap) const {
    if (empty || other.empty) return false;
    // Boxes must be near in both x and y to count. The comparison is strict: with a gap of 10, a
    // box ending at x = 100 and one starting at 110 do not overlap, while one starting at 109 can.
    return minX < other.maxX + gap && other.minX < maxX + gap && minY < other.maxY + gap &&
           other.minY < maxY + gap;
}

SheetBox SheetBox::Moved(const DL_PointData& vector) const {
    SheetBox moved = *this;
    if (empty) return moved;
    moved.minX += vector.x;
    moved.maxX += vector.x;
    moved.minY += vector.y;
    moved.maxY += vector.y;
    return moved;
}

void AddTo(SheetBox& box, const TextEntity& text) {
    // An empty text would otherwise still add its insertion point and a strip of its height.
    if (text.Text().empty()) return;
    AddRun(box, text.InsertionPoint(), text.Angle(), text.Width(), text.Height());
}

void AddTo(SheetBox& box, const LineData& line) {
    box.Add(line.GetStartPoint());
    box.Add(line.GetEndPoint());
}

// As a non-template, this is chosen over the header's vector template, which would look for an
// overload taking a single vertex.
void AddTo(SheetBox& box, const std::vector<DL_VertexData>& vertices) {
    for (const DL_VertexData& v : vertices) box.Add(At(v.x, v.y));
}

void AddTo(SheetBox& box, const PolyLine& polyline) { AddTo(box, polyline.GetVertices()); }

void AddTo(SheetBox& box, const CircleData& circle) {
    const DL_PointData c = circle.GetCentre();
    const double r = circle.GetRadius();
    box.Add(At(c.x - r, c.y - r));
    box.Add(At(c.x + r, c.y + r));
}

// The whole circle: a little more than the arc, never less.
void AddTo(SheetBox& box, const ArcData& arc) { AddTo(box, CircleData(arc.centre, arc.radius)); }

void AddTo(SheetBox& box, const SolidCircle& dot) { AddTo(box, dot.Circle()); }

void AddTo(SheetBox& box, const AnchoredRectangle& rectangle) { AddTo(box, rectangle.GetOutline()); }

void AddTo(SheetBox& box, const ViewTitle& title) {
    AddTo(box, title.Title());
    if (title.ShowsScale()) AddTo(box, title.ScaleText());
    AddTo(box, title.FirstUnderline());
    AddTo(box, title.SecondUnderline());
}

void AddTo(SheetBox& box, const CircledLabel& label) {
    if (label.DrawsCircle()) AddTo(box, label.Circle());
    AddTo(box, label.Text());
}

void AddTo(SheetBox& box, const Arrowhead& arrow) {
    if (!arrow.IsBuilt()) return;
    AddTo(box, arrow.Outline());
    if (arrow.HasTail()) AddTo(box, arrow.TailLine());
}

void AddTo(SheetBox& box, const Tam::Label_Sample& label) {
    if (label.Leader().empty()) return;
    AddTo(box, label.Leader());
    AddTo(box, label.UpperTexts());
    AddTo(box, label.LowerTexts());
    AddTo(box, label.Bubble());
}

void AddTo(SheetBox& box, const LabelRow& row) {
    AddTo(box, row.Arrows());
    AddTo(box, row.Labels());
}

void AddTo(SheetBox& box, const ArrowRebarMark& mark) {
    AddTo(box, mark.Arrow());
    AddTo(box, mark.Label());
}

void AddTo(SheetBox& box, const FanRebarMark& mark) {
    if (mark.Bars().empty()) return;
    AddTo(box, mark.CommonLine());
    AddTo(box, mark.Leaders());
    AddTo(box, mark.Label());
}

void AddTo(SheetBox& box, const SectionMark& mark) {
    AddTo(box, mark.LowerLabel());
    AddTo(box, mark.UpperLabel());
    AddTo(box, mark.LowerStroke());
    AddTo(box, mark.UpperStroke());
    AddTo(box, mark.Arrows());
}

void AddTo(SheetBox& box, const LinearDimension& dimension) {
    const DimStyleSettings& style = dimension.Style();
    const double s = UnsignedToDouble(style.drawingScale);
    const DimLinearData& linear = dimension.LinearRecord();
    const DimensionData& record = dimension.DimensionRecord();
    // True for a dimension line steeper than 30 degrees; the rest of the function treats it as
    // exactly vertical or horizontal.
    const bool vertical = std::fabs(std::sin(linear.angle)) > 0.5;
    const DL_PointData& p = record.definitionPoint;
    // Style sizes are multiplied by the drawing scale to get sheet coordinates.
    const double beyond = (style.extensionBeyond + style.arrowSize) * s;
    for (const DL_PointData& origin : {linear.firstPoint, linear.secondPoint}) {
        box.Add(origin);
        // The foot is the measured point projected onto the dimension line: horizontally, an
        // origin (10, 0) with p.y = 30 gives (10, 30). The two feet together cover the line
        // between them.
        const DL_PointData foot = vertical ? At(p.x, origin.y) : At(origin.x, p.y);
        box.Add(foot);
        // The extension line runs on past the dimension line; the arrows stand across it.
        box.Add(foot + At(-beyond, -beyond));
        box.Add(foot + At(beyond, beyond));
    }
    const std::string text = record.text.empty() ? dimension.ValueText() : record.text;
    const double height = style.textHeight * s;
    // The estimate takes the unscaled height and the scale separately, so the scaled height above
    // must not be passed here.
    const double width = EstimateTextWidth(text, style.textHeight, style.textStyle.widthFactor,
                                           static_cast<unsigned>(style.drawingScale));
    const DL_PointData& c = record.textPoint;
    const double along = width / 2.0, across = height / 2.0;
    // The text is centred on its point, and a vertical dimension swaps the half sizes: a text 40
    // by 10 reaches 20 sideways and 5 up when horizontal, 5 and 20 when vertical.
    box.Add(At(c.x - (vertical ? across : along), c.y - (vertical ? along : across)));
    box.Add(At(c.x + (vertical ? across : along), c.y + (vertical ? along : across)));
}

void AddTo(SheetBox& box, const LineLengthLabel& label) {
    AddTo(box, label.Text());
    AddTo(box, label.GetLine());
}

void AddTo(SheetBox& box, const SlopeTriangle& triangle) {
    box.Add(triangle.Corner());
    AddTo(box, triangle.Hypotenuse());
    AddTo(box, triangle.LegLabels());
}

void AddTo(SheetBox& box, const StraightBarSketch& sketch) {
    // The break and its label are dereferenced only in this branch, where the bar is drawn as
    // pieces instead of one line.
    if (sketch.IsShortened()) {
        for (const LineData& piece : sketch.Break()->Pieces()) AddTo(box, piece);
        AddTo(box, sketch.Break()->ZigZag());
        AddTo(box, sketch.BreakLabel()->Text());
    } else {
        AddTo(box, sketch.Bar());
        AddTo(box, sketch.LengthLabel().Text());
    }
    AddTo(box, sketch.Callout());
}

void AddTo(SheetBox& box, const LeggedBarSketch& sketch) {
    AddTo(box, sketch.Straight());
    AddTo(box, sketch.LegLabels());
}

void AddTo(SheetBox& box, const BentBarSketch& sketch) {
    AddTo(box, sketch.Callout());
    AddTo(box, sketch.SegmentLabels());
    AddTo(box, sketch.SlopeMarks());
}

void AddTo(SheetBox& box, const HookedBarSketch& sketch) {
    AddTo(box, sketch.Callout());
    AddTo(box, sketch.SideLabels());
    AddTo(box, sketch.Lines());
    AddTo(box, sketch.Arcs());
    AddTo(box, sketch.Texts());
}

void AddTo(SheetBox& box, const TitledTable& table) {
    AddTo(box, table.Title());
    AddTo(box, table.GetTable().Outline());
}

SheetBox NotesExtent(const DrawingNotes& notes, const std::vector<std::string>& lines,
                     double widthFactor) {
    const MTextData& data = notes.Data();
    SheetBox box;
    box.Add(data.insertion);
    double widest = 0.0;
    for (const std::string& line : lines) {
        widest = std::max(widest, EstimateTextWidth(line, data.height, widthFactor, 1));
    }
    const double lineCount = static_cast<double>(lines.size());
    // The first line takes one text height and each further line one pitch: four lines of height 3
    // at factor 1 give 3 * (1 + 3 * 5/3) = 18.
    const double depth = data.height * (1.0 + (lineCount - 1.0) * kMTextLinePitch * data.lineSpacingFactor);
    box.Add(data.insertion + At(widest, -depth));
    return box;
}

}  // namespace bridge
