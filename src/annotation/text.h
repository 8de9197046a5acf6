// Texts on the drawings: the TEXT record every annotation object holds, the two width rules by
// which labels are placed, and the view title (a caption underlined twice, with its scale).
//
// A text is always left-aligned on its baseline at its insertion point (both justifications 0);
// centring is done by moving the insertion point by the estimated text width, never by
// justification codes, because the width estimate is all the system knows of a text's extent.
#pragma once

#include <string>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "geometry/line_arc.h"
#include "geometry/point.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

class AnchoredRectangle;

// One DXF TEXT, complete once constructed; Draw writes it unchanged.
class TextEntity {
public:
    // Both points (0, 0, 0), every number 0, empty text and style name.
    TextEntity() = default;
    // height = scale × the style's last-used height; width factor and name from the style;
    // angle in degrees.
    TextEntity(const DL_PointData& insertion, const std::string& text, unsigned scale,
               const DL_StyleData& style, double angle);
    // Centred horizontally on the middle of the rectangle, its baseline through that middle
    // (no vertical shift), angle 0.
    TextEntity(const AnchoredRectangle& rectangle, const DL_StyleData& style, unsigned scale,
               const std::string& text);
    // A TEXT as a DXF reader delivers it: every field taken over, the generation flags and
    // justifications included (the system's own texts keep them at 0); angle in radians.
    explicit TextEntity(const ::DL_TextData& read);

    // EstimateTextWidth at scale 1: the stored height already carries the drawing scale.
    double Width() const;
    double Height() const { return height_; }
    double Angle() const { return angle_; }  // radians, as stored (never reduced)
    double AngleDegrees() const;
    std::string Text() const { return text_; }
    TextEntity Copy() const { return *this; }
    DL_PointData InsertionPoint() const { return insertion_; }
    DL_PointData AlignmentPoint() const { return alignment_; }
    double WidthFactor() const { return widthFactor_; }
    std::string Style() const { return style_; }
    int GenerationFlags() const { return generationFlags_; }
    int HorizontalJustification() const { return horizontalJustification_; }
    int VerticalJustification() const { return verticalJustification_; }

    // Moves both points by the vector.
    void Translate(const DL_PointData& vector);
    // angle = VectorAngle(direction), radians in [0, 2π).
    void SetAngleFromDirection(const DL_PointData& direction);
    // Replaces the text only; points and angle stay.
    void SetText(const std::string& text);
    // Replaces the text and keeps the middle of the text's baseline where it was.
    void SetTextCentred(const std::string& text);
    // A text whose angle lies in (90°, 270°] would read upside down: Flip it.
    void MakeUpright();
    // Half a turn in place: the text then covers the same box, read the other way, and its
    // angle grows by π (so a second MakeUpright leaves it alone).
    void Flip();

    // One TEXT entity on the layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData insertion_;
    DL_PointData alignment_;  // always equal to the insertion point
    double height_ = 0.0;
    double widthFactor_ = 0.0;
    int generationFlags_ = 0;  // 0: not mirrored
    int horizontalJustification_ = 0;  // 0: left
    int verticalJustification_ = 0;  // 0: baseline
    std::string text_;
    std::string style_;
    double angle_ = 0.0;  // radians
};

// TextEntity::Width as a free function.
double TextWidth(const TextEntity& text);

// Width of the text of a circled label: 0.6 × the estimate for a text longer than 3 bytes;
// any shorter text (a GBK character counts 2 bytes) is a short label, given the width of two
// one-byte characters whatever it holds, so that short labels get equal circles.
double LabelTextWidth(const std::string& text, const DL_StyleData& style, unsigned scale);

// A view's caption: its name underlined twice (both lines exactly as long as the estimated
// title width, 0.8 and 1.6 paper units below the baseline) and, optionally, "1:<scale>" one
// paper unit after the title's end on the level of the first underline.
class ViewTitle {
public:
    // A placeholder, to be assigned a built title.
    ViewTitle() = default;
    // A left-anchored title starts at the point; otherwise the point is the middle of the
    // title's baseline.
    ViewTitle(const std::string& title, unsigned scale, const DL_PointData& point,
              const DL_StyleData& titleStyle, const DL_StyleData& scaleStyle, bool leftAnchored,
              bool showScale);

    // The first underline's length, which is the estimated title width.
    double UnderlineLength() const;

    // Moves both texts and both underlines by the vector.
    void Translate(const DL_PointData& vector);

    const TextEntity& Title() const { return title_; }
    const TextEntity& ScaleText() const { return scaleText_; }
    const LineData& FirstUnderline() const { return firstUnderline_; }
    const LineData& SecondUnderline() const { return secondUnderline_; }
    bool ShowsScale() const { return showScale_; }

    // The title, the scale text when shown (both on the text layer), then the first and the
    // second underline, each on its own layer.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& firstUnderlineLayer,
              const DL_Attributes& secondUnderlineLayer) const;

private:
    TextEntity title_;
    TextEntity scaleText_;
    LineData firstUnderline_;
    LineData secondUnderline_;
    bool showScale_ = false;
};

}  // namespace bridge
