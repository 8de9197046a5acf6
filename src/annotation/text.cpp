/*
 * Places texts by an estimated width and writes them as DXF TEXT entities, alone or as a view
 * title with two underlines. Paper heights from a style are multiplied by the drawing scale once,
 * when a text is built; widths measured later from a stored height therefore use scale 1.
 * Centring, replacing a text and turning it round all reduce to shifting the points by parts of
 * that estimated width. A title is laid out from its left end first and then shifted as a whole if
 * it is to be centred.
 */
#include "annotation/text.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "drawing/writers.h"
#include "geometry/corner_polyline.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"

namespace bridge {
namespace {

// One paper unit of a title's layout is `scale` drawing units.
constexpr double kFirstUnderlineDrop = 0.8;   // paper units below the baseline
constexpr double kSecondUnderlineDrop = 1.6;  // paper units below the baseline

}  // namespace

// ---- TextEntity ----

TextEntity::TextEntity(const DL_PointData& insertion, const std::string& text, unsigned scale,
                       const DL_StyleData& style, double angle)
    : insertion_(insertion),
      alignment_(insertion),
      height_(static_cast<double>(scale) * style.lastHeightUsed),
      widthFactor_(style.widthFactor),
      text_(text),
      style_(style.name),
      angle_(angle * kPi / 180.0) {}

namespace {

DL_PointData CentredTextStart(const AnchoredRectangle& rectangle, const DL_StyleData& style,
                              unsigned scale, const std::string& text) {
    const std::vector<DL_VertexData> outline = rectangle.GetOutline().GetVertices();
    // Corners 0 and 2 must be opposite ones, since their midpoint is taken as the centre; at()
    // throws if the outline has fewer than three vertices.
    const DL_PointData bottomLeft = outline.at(0);
    const DL_PointData topRight = outline.at(2);
    const DL_PointData centre = (bottomLeft + topRight) * 0.5;
    const double width =
        EstimateTextWidth(text, style.lastHeightUsed, style.widthFactor, scale);
    // With the centre at (50, 20) and an estimated width of 30, the text starts at (35, 20).
    return centre + DL_PointData(-0.5 * width, 0.0, 0.0);
}

}  // namespace

TextEntity::TextEntity(const AnchoredRectangle& rectangle, const DL_StyleData& style,
                       unsigned scale, const std::string& text)
    : TextEntity(CentredTextStart(rectangle, style, scale, text), text, scale, style, 0.0) {}

TextEntity::TextEntity(const ::DL_TextData& read)
    : insertion_(read.ipx, read.ipy, read.ipz),
      alignment_(read.apx, read.apy, read.apz),
      height_(read.height),
      widthFactor_(read.xScaleFactor),
      generationFlags_(read.textGenerationFlags),
      horizontalJustification_(read.hJustification),
      verticalJustification_(read.vJustification),
      text_(read.text),
      style_(read.style),
      angle_(read.angle) {}

// A style height of 3 at scale 100 is stored as 300, so passing the scale again here would enlarge
// the width a hundredfold.
double TextEntity::Width() const { return EstimateTextWidth(text_, height_, widthFactor_, 1); }

double TextEntity::AngleDegrees() const { return angle_ * 180.0 / kPi; }

void TextEntity::Translate(const DL_PointData& vector) {
    insertion_ += vector;
    alignment_ += vector;
}

void TextEntity::SetAngleFromDirection(const DL_PointData& direction) {
    angle_ = VectorAngle(direction);
}

void TextEntity::SetText(const std::string& text) { text_ = text; }

void TextEntity::SetTextCentred(const std::string& text) {
    // The old width has to be measured before text_ is overwritten; the new one is measured on a
    // copy.
    const double oldWidth = Width();
    TextEntity replaced = Copy();
    replaced.SetText(text);
    const double newWidth = replaced.Width();
    text_ = text;
    // Going from width 40 to 30 moves the start 5 forward along the text's own direction, so the
    // middle stays 20 from the old start. A longer text gives a negative shift, backwards.
    Translate(UnitVector(AngleDegrees()) * ((oldWidth - newWidth) / 2.0));
}

void TextEntity::MakeUpright() {
    const double angle = AngleDegrees();
    // Exactly 90° stays and exactly 270° is flipped. Flipped angles land in (270°, 450°], outside
    // the tested range.
    if (angle > 90.0 && angle <= 270.0) Flip();
}

void TextEntity::Flip() {
    // Both directions must come from the old angle, so the half turn is added last. At angle 0,
    // width 30 and height 5, a start at (0, 0) moves to (30, 5), the opposite corner of the box.
    const DL_PointData along = UnitVector(AngleDegrees());
    DL_PointData up = along;
    RotateVector(up, 90.0);
    Translate(along * Width() + up * height_);
    angle_ += kPi;
}

void TextEntity::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    // One NaN or infinite number drops the whole entity with a report, so no such value reaches
    // the file. The layer's linetype scale is checked too because it is passed along with the
    // entity.
    if (!AllFinite(insertion_) || !AllFinite(alignment_) ||
        !AllFinite({height_, widthFactor_, angle_, layer.getLinetypeScale()})) {
        ReportNonFinite("TEXT");
        return;
    }
    dxf.writeText(*dw,
                  ::DL_TextData(insertion_.x, insertion_.y, insertion_.z, alignment_.x,
                                alignment_.y, alignment_.z, height_, widthFactor_,
                                generationFlags_, horizontalJustification_,
                                verticalJustification_, text_, style_, angle_),
                  layer);
}

double TextWidth(const TextEntity& text) { return text.Width(); }

double LabelTextWidth(const std::string& text, const DL_StyleData& style, unsigned scale) {
    constexpr size_t kShortLabelBytes = 3;  // up to this many bytes a label is short
    // The size is in bytes, so "123" is still short while two GBK characters, 4 bytes, take the
    // estimate. An empty label also counts as short.
    if (text.size() > kShortLabelBytes)
        return 0.6 * EstimateTextWidth(text, style.lastHeightUsed, style.widthFactor, scale);
    return 2.0 * EstimateTextWidth("*", style.lastHeightUsed, style.widthFactor, scale);
}

// ---- ViewTitle ----

ViewTitle::ViewTitle(const std::string& title, unsigned scale, const DL_PointData& point,
                     const DL_StyleData& titleStyle, const DL_StyleData& scaleStyle,
                     bool leftAnchored, bool showScale)
    : showScale_(showScale) {
    const double s = static_cast<double>(scale);
    const double width =
        EstimateTextWidth(title, titleStyle.lastHeightUsed, titleStyle.widthFactor, scale);

    title_ = TextEntity(point, title, scale, titleStyle, 0.0);
    // Built even when the scale is not shown, so ScaleText() has a valid position; showScale_ only
    // decides whether Draw writes it.
    scaleText_ = TextEntity(point + DL_PointData(width + s, -kFirstUnderlineDrop * s, 0.0),
                            "1:" + NumberToString(s), scale, scaleStyle, 0.0);
    const DL_PointData first = point + DL_PointData(0.0, -kFirstUnderlineDrop * s, 0.0);
    const DL_PointData second = point + DL_PointData(0.0, -kSecondUnderlineDrop * s, 0.0);
    firstUnderline_ = LineData(first, first + DL_PointData(width, 0.0, 0.0));
    secondUnderline_ = LineData(second, second + DL_PointData(width, 0.0, 0.0));

    // The scale text moves along but does not count in the centring: a title 400 wide at x = 1000
    // spans 800 to 1200, and the scale follows after that.
    if (!leftAnchored) Translate(DL_PointData(-0.5 * width, 0.0, 0.0));
}

double ViewTitle::UnderlineLength() const { return firstUnderline_.GetLength(); }

void ViewTitle::Translate(const DL_PointData& vector) {
    title_.Translate(vector);
    scaleText_.Translate(vector);
    firstUnderline_.Move(vector);
    secondUnderline_.Move(vector);
}

void ViewTitle::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                     const DL_Attributes& firstUnderlineLayer,
                     const DL_Attributes& secondUnderlineLayer) const {
    title_.Draw(dxf, dw, textLayer);
    if (showScale_) scaleText_.Draw(dxf, dw, textLayer);
    firstUnderline_.Draw(dxf, dw, firstUnderlineLayer);
    secondUnderline_.Draw(dxf, dw, secondUnderlineLayer);
}

}  // namespace bridge
