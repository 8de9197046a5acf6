/*
 * Lays out the left half of an arch rib sheet in the constructor and keeps every drawing entity as
 * a member; the Draw methods are const and only pass these to the DXF writer. The solved
 * parameters give the sections, and the sections give both the table texts and the axis vertices,
 * which run from the springing (front) to the crown (back). Most later steps take their positions
 * from those vertices, so the axis has to be built first. The outline and the table also leave
 * results behind that the dimensions and the notes read, which fixes the order of the calls in the
 * constructor.
 */
#include "drawings/arch/arch_axis.h"

#include "drawings/arch/coordinate_workbook.h"
#include "geometry/number_text.h"

#include <cmath>

namespace bridge {
namespace {

// Arch lengths are centimetres, the drawing millimetres.
constexpr double kDrawingUnitsPerCm = 10.0;

// Notes 5 to 7 say how the sheet came about and how its coordinates read.
const char* const kClosingNotes[] = {
    "5.本图由桥梁出图程序根据基本数据文件自动生成。",
    "6.表中X为截面距拱顶的水平距离，Y、Yt、Yb分别为拱轴线、拱背、拱腹距拱顶的竖向距离。",
    "7.施工前应对本图坐标进行复核。",
};

// The centre line of the span: only its text is drawn, along the vertical through the crown.
LineLengthLabel MakeCentreLineLabel(const ArchAxisParams& params, const DL_PointData& crown,
                                    unsigned scale, const DL_StyleData& style) {
    // The low end lies at the level of the axis springing: a rise of 2000 cm puts it 20000 units
    // under the crown. It is worked out from the parameters because this runs in the initializer
    // list, before any axis vertex exists.
    const DL_PointData bottom = crown + DL_PointData(0, -kDrawingUnitsPerCm * params.Rise(), 0);
    return LineLengthLabel("桥 跨 中 心 线", bottom, crown, scale, style, 0.5, true, true, false,
                           false, false);
}

}  // namespace

ArchAxis::ArchAxis(const ArchAxisParams& params, const DL_PointData& insertion,
                   const DimStyleSettings& dimensionStyle, const std::vector<DL_StyleData>& styles)
    : params_(params),
      insertion_(insertion),
      scale_(static_cast<unsigned>(dimensionStyle.drawingScale)),
      styles_(styles),
      sections_(ArchSections(params)),
      texts_(CoordinateTexts(sections_)),
      centreLineLabel_(MakeCentreLineLabel(params, insertion, scale_, styles[kArchLabelStyle])) {
    // Must come first: it fills axisVertices_, whose front() and back() are used unchecked by
    // later steps, and the section labels that BuildSectionNormal indexes.
    BuildAxisAndSectionLabels();
    BuildOutline();
    BuildViewTitle();
    // Constructing the object therefore writes a file. A failed save does not stop the sheet; it
    // is only kept for WorkbookSaved().
    workbookSaved_ = WriteCoordinateWorkbook(texts_);
    BuildCoordinateTable();
    // Needs the finished table, since the notes are placed by its width and height.
    BuildNotes();
    // Needs intradosSpringing_, which BuildOutline sets.
    BuildDimensions();
    BuildSectionNormal();
    BuildOriginSymbol();
}

DL_PointData ArchAxis::ArchPoint(double x, double y) const {
    // Both signs flip because arch x grows to the left and arch y downward. For example, (100, 20)
    // cm lands 1000 units left of the crown and 200 below it.
    return insertion_ + DL_PointData(-x, -y, 0) * kDrawingUnitsPerCm;
}

// The coordinate table hangs below the springing; the notes are placed from the same point.
DL_PointData ArchAxis::TableTopLeft() const {
    // Valid only once the axis vertices exist. At scale 50 the table starts 1600 units under the
    // springing.
    const DL_PointData& springing = axisVertices_.front();
    return DL_PointData(springing.x, springing.y - 32.0 * scale_, 0);
}

// One axis vertex per section, and through it a vertical line of 8·d drawing units carrying
// the section number (the springing section shows its number only).
void ArchAxis::BuildAxisAndSectionLabels() {
    // Half of the 8·d line, in drawing units: a depth of 80 cm gives 320 each way, 640 in all,
    // against a rib 800 deep, so the line ends inside the rib.
    const double halfLine = 0.4 * params_.Depth() * kDrawingUnitsPerCm;
    for (const ArchSection& section : sections_) {
        const DL_VertexData vertex(ArchPoint(section.x, section.y), 0.0);
        axisVertices_.push_back(vertex);
        sectionLabels_.emplace_back(NumberToString(section.number),
                                    vertex - DL_PointData(0, halfLine, 0),
                                    vertex + DL_PointData(0, halfLine, 0), scale_,
                                    styles_[kArchLabelStyle], 0.2, true, true, false,
                                    section.number != 0, true);
    }
    axis_ = PolyLine(axisVertices_, kOpenPolyline);
}

// The rib: the axis offset by half the depth to both sides, the ends squared off normal to the
// axis at the springing and level at the crown, joined into one closed outline that runs from
// the intrados springing to the crown and back along the extrados.
void ArchAxis::BuildOutline() {
    // Half the depth in drawing units, d/2 · 10: a depth of 80 cm gives 400.
    const double e = 5.0 * params_.Depth();
    const double phi = params_.SpringingAngle();
    const DL_PointData& springing = axisVertices_.front();
    // Unit normal to the axis at the springing, pointing to the extrados. With φ = 30° and e = 400
    // the extrados end moves by (-200, 346.4) and the intrados end by (200, -346.4), which is why
    // the net span is shorter than the calculation span.
    const DL_PointData upward(-std::sin(phi), std::cos(phi), 0);

    PolyLine extrados = axis_;
    extrados.Offset(e);
    // The end vertices are set after the offset so that both curves end exactly on the springing
    // normal and on the vertical through the crown, whatever ends Offset produced.
    extrados.SetFirstVertex(DL_VertexData(springing + upward * e, 0.0));
    extrados.SetLastVertex(DL_VertexData(insertion_ + DL_PointData(0, e, 0), 0.0));

    PolyLine intrados = axis_;
    intrados.Offset(-e);
    intrados.SetFirstVertex(DL_VertexData(springing - upward * e, 0.0));
    intrados.SetLastVertex(DL_VertexData(insertion_ - DL_PointData(0, e, 0), 0.0));
    intradosSpringing_ = intrados.PointAt(0);

    outline_ = intrados;
    // Reversed so that the path goes on from the intrados crown to the extrados crown; in the
    // original direction the outline would cross itself.
    outline_.AppendVertices(extrados.ReversedVertices());
    outline_.SetClosed(kClosedPolyline);
}

void ArchAxis::BuildViewTitle() {
    const DL_PointData& springing = axisVertices_.front();
    const DL_PointData& crown = axisVertices_.back();
    // Centred over the half arch, not over the crown.
    const DL_PointData point(0.5 * (springing.x + crown.x), crown.y + 18.0 * scale_, 0);
    viewTitles_.emplace_back("1/2拱轴线坐标图", scale_, point, styles_[kArchTitleStyle],
                             styles_[kArchSubtitleStyle], true, true);
}

// Each column of the text table becomes one row of the drawn table, headers first.
void ArchAxis::BuildCoordinateTable() {
    coordinateTable_ = TitledTable("1/2主拱圈坐标表", scale_, texts_, TableTopLeft(),
                                   styles_[kArchTitleStyle].lastHeightUsed,
                                   styles_[kArchTitleStyle], styles_[kArchLabelStyle]);
}

void ArchAxis::BuildNotes() {
    // These are the values of the arch axis. If the input gave net values, the span and rise here
    // are the ones solved from them.
    const double m = params_.AxisCoefficient();
    const double span = params_.Span();
    const double rise = params_.Rise();
    // The ratio is printed as one over span/rise: 10000 and 2000 cm read 1/5.0. The \U+ sequences
    // are DXF character codes, so their backslash is doubled to reach the drawing. Note 4 is fixed
    // text and does not follow the parameters.
    noteLines_ = {
        "1.本图尺寸以厘米计。",
        "2.坐标原点设在拱轴线拱顶处。",
        "3.主拱圈拱轴线为悬链线，拱轴系数m=" + FormatTwoDecimals(m) + "，计算跨径L=" +
            FormatOneDecimal(span) + "cm,计算矢高f=" + FormatOneDecimal(rise) + "cm，矢跨比R=1/" +
            FormatOneDecimal(1.0 / (rise / span)) + "。",
        "4.拱顶预拱度值\\U+03B4为0.03米，其余点按抛物线设置，公式为：\\U+03B4x=\\U+03B4(1-4x\\U+00B2/"
        "L\\U+00B2)，施工时按拱圈放样高程应加上预拱度进行放样。",
    };
    noteLines_.insert(noteLines_.end(), std::begin(kClosingNotes), std::end(kClosingNotes));

    // Measured from the table's top left corner, so the notes move with the table when the number
    // of sections changes its size.
    const DL_PointData position =
        TableTopLeft() + DL_PointData(0.3 * scale_ * coordinateTable_.Width(),
                                    -1.2 * scale_ * coordinateTable_.GetHeight(), 0);
    notes_.emplace_back(position, styles_[kArchSubtitleStyle], scale_, noteLines_);
}

// The half net span and the net rise, then the four ordinates of the dimensioned section K.
void ArchAxis::BuildDimensions() {
    const DimStyleSettings& style = Globals().dimStyles.Dim50u;
    // Held as a double on purpose: scale_ is unsigned, and -5 * scale_ would wrap to a huge
    // positive number.
    const double s = scale_;
    const ArchSection& crown = sections_.back();
    const ArchSection& k = sections_[DimensionedSection()];
    const std::string number = NumberToString(k.number);
    const DL_PointData& b = intradosSpringing_;
    const DL_PointData belowCrown(insertion_.x - kDrawingUnitsPerCm * crown.x, b.y, 0);
    const DL_PointData atCrownLevel = ArchPoint(k.x, 0);

    // With L = 10000, f = 2000, d = 80 cm and φ = 30° this spans 5000 - 20 = 4980 cm, half the net
    // span. The next one spans 2000 + 34.64 - 40 = 1994.64 cm, the net rise.
    alignedDimensions_.emplace_back(b, belowCrown, -5 * s, style, "", false);
    alignedDimensions_.emplace_back(belowCrown, ArchPoint(-crown.x, crown.bottom), 5 * s, style, "",
                                    true);
    // The letters X, Y, Yt and Yb are the ones note 6 explains, followed by the section number.
    alignedDimensions_.emplace_back(ArchPoint(k.x, k.bottom), ArchPoint(crown.x, k.bottom), -5 * s,
                                    style, "X" + number, false);
    // The three ordinates are all measured from the crown level y = 0; their offsets grow by 6 · s
    // so that the dimension lines do not coincide.
    alignedDimensions_.emplace_back(ArchPoint(k.x, k.top), atCrownLevel, 6 * s, style,
                                    "Yt" + number, true);
    alignedDimensions_.emplace_back(ArchPoint(k.x, k.y), atCrownLevel, 12 * s, style, "Y" + number,
                                    true);
    alignedDimensions_.emplace_back(ArchPoint(k.x, k.bottom), atCrownLevel, 18 * s, style,
                                    "Yb" + number, true);
}

// The section line of K turned normal to the axis, and the angle between it and the vertical.
void ArchAxis::BuildSectionNormal() {
    const int k = DimensionedSection();
    // Taken by value, because the emplace_back below may reallocate sectionLabels_.
    const LineData vertical = sectionLabels_[k].GetLine();
    LineData normal = vertical;
    normal.Rotate(sections_[k].slope);
    // Appended behind the section labels, so that label i still belongs to section i.
    sectionLabels_.emplace_back("", normal.GetStartPoint(), normal.GetEndPoint(), scale_,
                                styles_[kArchLabelStyle], 0.2, false, false, false, true, true);
    // The index serves as the number here, which agrees with the other dimensions as long as
    // sections are numbered by position from 0.
    angularDimensions_.emplace_back(vertical, normal, 10.0 * scale_, Globals().dimStyles.Dim50,
                                    "φ" + NumberToString(k));
}

void ArchAxis::BuildOriginSymbol() {
    // Each axis runs 10 % past the arch: a span of 10000 cm gives 55000 units where the half span
    // takes 50000.
    const double xLength = 1.1 * kDrawingUnitsPerCm * params_.Span() / 2.0;
    const double yLength = 1.1 * kDrawingUnitsPerCm * params_.Rise();
    originSymbols_.emplace_back(insertion_, xLength, yLength, scale_, kAxesLeftDown,
                                styles_[kArchLabelStyle], "X", "Y", "坐标原点O");
}

void ArchAxis::DrawCoordinateTable(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                   const DL_Attributes& firstUnderline,
                                   const DL_Attributes& secondUnderline, const DL_Attributes& grid,
                                   const DL_Attributes& outline) const {
    coordinateTable_.Draw(dxf, dw, text, firstUnderline, secondUnderline, grid, outline);
}

void ArchAxis::DrawNotes(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text) const {
    for (const DrawingNotes& notes : notes_) notes.Draw(dxf, dw, text);
}

void ArchAxis::DrawDimensions(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const {
    for (const AlignedDimension& dimension : alignedDimensions_) dimension.Draw(dxf, dw, line);
    for (const AngularDimension& dimension : angularDimensions_) dimension.Draw(dxf, dw, line);
}

void ArchAxis::DrawCentreLineLabel(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                   const DL_Attributes& line) const {
    centreLineLabel_.Draw(dxf, dw, text, line, text);
}

void ArchAxis::DrawAxis(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const {
    axis_.Draw(dxf, dw, line);
}

void ArchAxis::DrawOutline(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& line) const {
    outline_.Draw(dxf, dw, line);
}

void ArchAxis::DrawSectionLabels(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                                 const DL_Attributes& line) const {
    // Also emits the normal line of the dimensioned section, which is the last entry.
    for (const LineLengthLabel& label : sectionLabels_) label.Draw(dxf, dw, text, line, text);
}

void ArchAxis::DrawOriginMarks(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                               const DL_Attributes& line) const {
    for (const CoordinateAxesSymbol& symbol : originSymbols_) symbol.Draw(dxf, dw, text, line);
}

void ArchAxis::DrawViewTitles(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& text,
                              const DL_Attributes& firstUnderline,
                              const DL_Attributes& secondUnderline) const {
    for (const ViewTitle& title : viewTitles_) title.Draw(dxf, dw, text, firstUnderline, secondUnderline);
}

}  // namespace bridge
