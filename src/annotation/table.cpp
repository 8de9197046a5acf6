/*
 * Lays out ruled text tables in the drawing plane, sets titles over them and writes multi-line
 * notes as MTEXT. A table constructor squares its input into a rectangular grid, then Lay fixes
 * widths, heights and cell texts, AddExtraColumn may append a two-cell column, and BuildLines
 * comes last because it reads the sizes the other two store. Sizes stay in unscaled paper units,
 * while stored points are absolute and already scaled, so moving a table means moving its points.
 * A titled table owns its table and centres the title from that table's width. Notes take a
 * separate path: one formatted string, split into chunks that keep characters and escapes whole
 * where the limit allows.
 */
#include "annotation/table.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "drawing/writers.h"
#include "geometry/number_text.h"
#include "geometry/plane_geometry.h"
#include "geometry/polyline.h"
#include "platform/console_streams.h"

namespace bridge {
namespace {

// A column is this much wider than the widest estimate of its texts, so texts keep clear of
// the lines.
constexpr double kColumnMargin = 1.2;
// The title of a titled table stands this many paper units above the table's top edge.
constexpr double kTitleRise = 4.0;
// The cell text of the uniform grid of the sample sheet.
constexpr char kUniformCellText[] = "编号";

double Sum(const std::vector<double>& values, size_t count) {
    // The start value 0.0 makes accumulate add in double; an integer 0 would truncate each partial
    // sum. A count beyond the end is clamped to the number of values.
    return std::accumulate(values.begin(), values.begin() + std::min(count, values.size()), 0.0);
}

double Sum(const std::vector<double>& values) { return Sum(values, values.size()); }

// sums[k] = Sum(values, k) for k = 0 … n, added in the same order, so each is the same double;
// a table of many columns would otherwise re-add its widths once per column.
std::vector<double> PrefixSums(const std::vector<double>& values) {
    // Holds one entry more than the values: widths {10, 20} give {0, 10, 30}. Entry k is thus the
    // near edge of item k and entry k + 1 its far edge, which is how Lay and BuildLines index it.
    std::vector<double> sums(values.size() + 1, 0.0);
    for (size_t k = 0; k < values.size(); ++k) sums[k + 1] = sums[k] + values[k];
    return sums;
}

// The grid cut or padded to the columns of row 0; empty when there is no row 0 or it is empty.
TextGrid RectangularGrid(const TextGrid& grid) {
    if (grid.empty() || grid[0].empty()) return {};
    const size_t columns = grid[0].size();
    TextGrid result;
    for (const std::vector<std::string>& row : grid) {
        // With three columns, a row of five cells loses its last two and a row of one gains two
        // empty ones.
        std::vector<std::string> cells(row.begin(), row.begin() + std::min(columns, row.size()));
        // Padding is needed because later code indexes a row by column number without checking its
        // length.
        cells.resize(columns);
        result.push_back(std::move(cells));
    }
    return result;
}

// Each column 1.2 × the widest estimate among its cells (at scale 1).
std::vector<double> ColumnWidthsFromTexts(const TextGrid& grid, const DL_StyleData& style) {
    // The emptiness test must come first, since grid[0] does not exist in an empty grid.
    std::vector<double> widths(grid.empty() ? 0 : grid[0].size(), 0.0);
    for (size_t c = 0; c < widths.size(); ++c) {
        double widest = 0.0;
        for (const std::vector<std::string>& row : grid)
            widest = std::max(widest, EstimateTextWidth(row[c], style.lastHeightUsed,
                                                        style.widthFactor, 1));
        // Stays in paper units, as the estimate is made at scale 1; Lay and BuildLines apply the
        // drawing scale. A widest estimate of 10 gives a column of 12.
        widths[c] = kColumnMargin * widest;
    }
    return widths;
}

// Baseline of a text of height `textHeight` centred in a band of `bandHeight` whose bottom
// line is at `bottom` (all but `bottom` unscaled).
double CentredBaseline(double bottom, double bandHeight, double textHeight, double s) {
    // A band of 8 with a text of 3 at scale 100 leaves 2.5 units below the text, so a bottom of
    // -800 gives a baseline of -550.
    return bottom + (bandHeight - textHeight) * 0.5 * s;
}

TextGrid UniformGrid(unsigned rows, unsigned columns) {
    // A zero in either count gives no rows at all, rather than rows without cells, so the caller's
    // single emptiness test covers both.
    if (rows == 0 || columns == 0) return {};
    return TextGrid(rows, std::vector<std::string>(columns, kUniformCellText));
}

}  // namespace

// ---- Table ----

Table::Table(const TextGrid& grid, double rowHeight, const DL_PointData& topLeft,
             const DL_StyleData& style, unsigned scale)
    : insertion_(topLeft), scale_(scale) {
    const TextGrid cells = RectangularGrid(grid);
    // Leaves only the insertion point and the scale set. Going on to BuildLines would store an
    // outline of four coinciding corners.
    if (cells.empty()) return;
    Lay(cells, ColumnWidthsFromTexts(cells, style),
        std::vector<double>(cells.size(), rowHeight), style);
    BuildLines();
}

Table::Table(const TextGrid& grid, const std::vector<std::string>& extraTexts,
             double rowHeight, const DL_PointData& topLeft, const DL_StyleData& style,
             unsigned scale)
    : insertion_(topLeft), scale_(scale) {
    const TextGrid cells = RectangularGrid(grid);
    if (cells.empty()) return;
    Lay(cells, ColumnWidthsFromTexts(cells, style),
        std::vector<double>(cells.size(), rowHeight), style);
    // Must stand between the two neighbouring calls: it reads the row heights and column widths
    // from Lay, and BuildLines needs its width and heights to place the right edge and shorten the
    // row lines.
    AddExtraColumn(extraTexts, style);
    BuildLines();
}

// The records become text rows first; the grid constructor with an extra column then does all the
// layout.
Table::Table(const std::vector<RebarItem>& items, const std::vector<std::string>& extraTexts,
             double rowHeight, const DL_PointData& topLeft, const DL_StyleData& style,
             unsigned scale)
    : Table(BuildRebarListRows(items), extraTexts, rowHeight, topLeft, style, scale) {}

// The tag is unnamed because its value is not read. It only selects this overload over the
// diameter summary, whose remaining parameters have the same types.
Table::Table(GradeSummaryTag, const std::vector<WeightEntry>& gradeWeights,
             const std::vector<std::string>& extraTexts, double rowHeight,
             const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale)
    : Table(BuildGradeSummaryRows(gradeWeights), extraTexts, rowHeight, topLeft, style, scale) {
}

Table::Table(DiameterSummaryTag, const std::vector<WeightEntry>& diameterWeights,
             const std::vector<std::string>& extraTexts, double rowHeight,
             const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale)
    : Table(BuildDiameterSummaryRows(diameterWeights), extraTexts, rowHeight, topLeft, style,
            scale) {}

Table::Table(unsigned rows, unsigned columns, double columnWidth, double rowHeight,
             const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale)
    : insertion_(topLeft), scale_(scale) {
    const TextGrid cells = UniformGrid(rows, columns);
    if (cells.empty()) return;
    // Column widths are taken as given here, not measured from the text, so no margin is added.
    Lay(cells, std::vector<double>(columns, columnWidth), std::vector<double>(rows, rowHeight),
        style);
    BuildLines();
    // Prints the insertion point of each cell as "x,y" followed by a space, one output line per
    // table row. An empty grid has returned before this and prints nothing.
    for (const std::vector<TextEntity>& row : cells_) {
        for (const TextEntity& cell : row) {
            const DL_PointData p = cell.InsertionPoint();
            platform::Out() << NumberToString(p.x) << "," << NumberToString(p.y) << " ";
        }
        platform::Out() << "\n";
    }
}

// Expects one height per row and one width per column, and checks neither. It appends to cells_,
// so it may run only once for a table; a second call would add the rows again.
void Table::Lay(const TextGrid& cells, const std::vector<double>& columnWidths,
                const std::vector<double>& rowHeights, const DL_StyleData& style) {
    columnWidths_ = columnWidths;
    rowHeights_ = rowHeights;
    const double s = static_cast<double>(scale_);
    const std::vector<double> rowTops = PrefixSums(rowHeights_);
    const std::vector<double> columnLefts = PrefixSums(columnWidths_);
    for (size_t j = 0; j < cells.size(); ++j) {
        // Rows run downwards from the insertion point, so the bottom of row j lies at prefix sum j
        // + 1. With y 0, rows of 8 and scale 100, row 1 ends at -1600.
        const double bottom = insertion_.y - s * rowTops[j + 1];
        const double baseline = CentredBaseline(bottom, rowHeights_[j], style.lastHeightUsed, s);
        std::vector<TextEntity> row;
        for (size_t k = 0; k < cells[j].size(); ++k) {
            // Half the column's own width is added to its left edge: widths 10 and 20 at scale 100
            // put the middle of column 1 at 100 × (10 + 10) = 2000 from the left.
            const double middle =
                insertion_.x + s * (columnLefts[k] + 0.5 * columnWidths_[k]);
            // Estimated at the table's scale, unlike the column widths, so it is subtracted from
            // the scaled middle without a further factor.
            const double halfWidth =
                0.5 * EstimateTextWidth(cells[j][k], style.lastHeightUsed, style.widthFactor,
                                        scale_);
            row.emplace_back(DL_PointData(middle - halfWidth, baseline, insertion_.z),
                             cells[j][k], scale_, style, 0.0);
        }
        cells_.push_back(std::move(row));
    }
}

// Needs at least one row from Lay, since it reads the first height and sums from the second. The
// upper cell matches row 0 and the lower one spans the rest: three rows of 8 give heights of 8 and
// 16.
void Table::AddExtraColumn(const std::vector<std::string>& texts, const DL_StyleData& style) {
    // Missing texts become empty strings, and entries after the second are ignored. The column is
    // built even when both are empty.
    const std::string header = texts.size() > 0 ? texts[0] : std::string();
    const std::string value = texts.size() > 1 ? texts[1] : std::string();
    const double h = style.lastHeightUsed;
    const double s = static_cast<double>(scale_);

    // The rows below the first summed as such: the total less the first row may differ in
    // the last bit.
    extraCellHeights_ = {rowHeights_[0],
                         std::accumulate(rowHeights_.begin() + 1, rowHeights_.end(), 0.0)};
    // Length is compared in bytes and the header wins a tie; only the chosen text is measured for
    // the column width.
    const std::string& longer = value.size() > header.size() ? value : header;
    extraWidth_ = kColumnMargin * EstimateTextWidth(longer, h, style.widthFactor, 1);

    // The extra column starts where the ordinary ones end: widths 10 and 20 with an extra width of
    // 12 at scale 100 put its middle at 3600.
    const double middle = insertion_.x + s * (Sum(columnWidths_) + 0.5 * extraWidth_);
    const double h0 = extraCellHeights_[0];
    const double h1 = extraCellHeights_[1];
    const double headerBaseline = CentredBaseline(insertion_.y - s * h0, h0, h, s);
    // Centres the value in the whole lower cell, not in one row. With heights 8 and 16, a text of
    // 3, scale 100 and y 0, the bottom is -2400 and the baseline -2400 + 650 = -1750.
    const double valueBaseline = CentredBaseline(insertion_.y - s * (h0 + h1), h1, h, s);
    for (const auto& [text, baseline] :
         {std::pair{header, headerBaseline}, std::pair{value, valueBaseline}}) {
        const double halfWidth = 0.5 * EstimateTextWidth(text, h, style.widthFactor, scale_);
        extraTexts_.emplace_back(DL_PointData(middle - halfWidth, baseline, insertion_.z), text,
                                 scale_, style, 0.0);
    }
}

// Runs once, after all sizes are known: the row and column lines are appended, so a second call
// would double them.
void Table::BuildLines() {
    const double s = static_cast<double>(scale_);
    const double x0 = insertion_.x;
    const double y0 = insertion_.y;
    const double z = insertion_.z;
    const double right = x0 + s * Width();
    const double bottom = y0 - s * Height();
    // The height list serves as the flag that AddExtraColumn has run. The extra width would be a
    // poorer sign, as it depends on the texts.
    const bool hasExtra = !extraCellHeights_.empty();
    // Row lines after the first stop at the extra column, whose lower cell spans those rows.
    const double extraEdge = x0 + s * (Width() - extraWidth_);

    // The corners run clockwise from the top left. The first is not repeated, because Draw writes
    // the outline as a closed polyline.
    outline_ = {DL_VertexData(x0, y0, z, 0.0), DL_VertexData(right, y0, z, 0.0),
                DL_VertexData(right, bottom, z, 0.0), DL_VertexData(x0, bottom, z, 0.0)};

    const std::vector<double> rowTops = PrefixSums(rowHeights_);
    const std::vector<double> columnLefts = PrefixSums(columnWidths_);
    // Only inner lines are made, as the outline already gives the top and bottom: three rows give
    // two lines. Writing j + 1 < size, not j < size - 1, avoids unsigned wrap-around with no rows.
    for (size_t j = 0; j + 1 < rowHeights_.size(); ++j) {
        const double y = y0 - s * rowTops[j + 1];
        // The line under row 0 runs the full width because it also separates the two cells of the
        // extra column; lines with j > 0 would cut through its lower cell.
        const double end = (hasExtra && j > 0) ? extraEdge : right;
        rowLines_.emplace_back(DL_PointData(x0, y, z), DL_PointData(end, y, z));
    }
    // Stops before the last ordinary column. Its right edge is the outline or, with an extra
    // column, the separate line added below.
    for (size_t k = 0; k + 1 < columnWidths_.size(); ++k) {
        const double x = x0 + s * columnLefts[k + 1];
        columnLines_.emplace_back(DL_PointData(x, y0, z), DL_PointData(x, bottom, z));
    }
    if (hasExtra)
        columnLines_.emplace_back(DL_PointData(extraEdge, y0, z), DL_PointData(extraEdge, bottom, z));
}

// In paper units, without the scale; BuildLines and the title placement multiply by the scale
// themselves.
double Table::Width() const { return extraWidth_ + Sum(columnWidths_); }

// The two extra cells span the same rows, so their heights are not added.
double Table::Height() const { return Sum(rowHeights_); }

// Each list of stored points must move by the same vector, and a new member holding points has to
// be added here too. Widths, heights and the scale do not depend on position.
void Table::Translate(const DL_PointData& vector) {
    for (std::vector<TextEntity>& row : cells_)
        for (TextEntity& cell : row) cell.Translate(vector);
    for (TextEntity& text : extraTexts_) text.Translate(vector);
    for (DL_VertexData& corner : outline_) corner.Move(vector);
    for (LineData& line : rowLines_) line.Move(vector);
    for (LineData& line : columnLines_) line.Move(vector);
    insertion_ += vector;
}

void Table::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                 const DL_Attributes& gridLayer, const DL_Attributes& outlineLayer) const {
    // A null writer is accepted and writes nothing, so the dereference below is reached only with
    // a real one.
    if (IsEmpty() || dw == nullptr) return;
    WritePolyline(dxf, *dw, outline_, kClosedPolyline, outlineLayer);
    for (const LineData& line : rowLines_) line.Draw(dxf, dw, gridLayer);
    for (const LineData& line : columnLines_) line.Draw(dxf, dw, gridLayer);
    for (const std::vector<TextEntity>& row : cells_)
        for (const TextEntity& cell : row) cell.Draw(dxf, dw, textLayer);
    for (const TextEntity& text : extraTexts_) text.Draw(dxf, dw, textLayer);
}

// ---- TitledTable ----

TitledTable::TitledTable(const std::string& title, unsigned scale, const DL_PointData& topLeft,
                         const DL_StyleData& titleStyle, const DL_StyleData& tableStyle,
                         Table table)
    : table_(std::move(table)) {
    const double s = static_cast<double>(scale);
    // Half the table's width to the right and the rise above the top edge, both scaled: a width of
    // 40 at scale 100 puts the title point 2000 right of and 400 above the top left corner.
    const DL_PointData titlePoint =
        topLeft + DL_PointData(0.5 * table_.Width() * s, kTitleRise * s, 0.0);
    title_ = ViewTitle(title, scale, titlePoint, titleStyle, tableStyle, false, false);
}

TitledTable::TitledTable(const std::string& title, unsigned scale, const TextGrid& grid,
                         const DL_PointData& topLeft, double rowHeight,
                         const DL_StyleData& titleStyle, const DL_StyleData& tableStyle)
    : TitledTable(title, scale, topLeft, titleStyle, tableStyle,
                  Table(grid, rowHeight, topLeft, tableStyle, scale)) {}

TitledTable::TitledTable(const std::string& title, unsigned scale,
                         const std::vector<RebarItem>& items,
                         const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                         double rowHeight, const DL_StyleData& titleStyle,
                         const DL_StyleData& tableStyle)
    : TitledTable(title, scale, topLeft, titleStyle, tableStyle,
                  Table(items, extraTexts, rowHeight, topLeft, tableStyle, scale)) {}

// The tag is passed on so that the matching Table overload builds the summary rows.
TitledTable::TitledTable(const std::string& title, unsigned scale, GradeSummaryTag tag,
                         const std::vector<WeightEntry>& gradeWeights,
                         const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                         double rowHeight, const DL_StyleData& titleStyle,
                         const DL_StyleData& tableStyle)
    : TitledTable(title, scale, topLeft, titleStyle, tableStyle,
                  Table(tag, gradeWeights, extraTexts, rowHeight, topLeft, tableStyle, scale)) {}

TitledTable::TitledTable(const std::string& title, unsigned scale, DiameterSummaryTag tag,
                         const std::vector<WeightEntry>& diameterWeights,
                         const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                         double rowHeight, const DL_StyleData& titleStyle,
                         const DL_StyleData& tableStyle)
    : TitledTable(title, scale, topLeft, titleStyle, tableStyle,
                  Table(tag, diameterWeights, extraTexts, rowHeight, topLeft, tableStyle,
                        scale)) {}

// The horizontal range covered by the title's first underline and the table together. The
// underline supplies the starting range, so a table without an outline still gives a result.
XInterval TitledTable::Extent() const {
    const LineData& underline = title_.FirstUnderline();
    // The end points are ordered by min and max, so the result does not depend on the direction in
    // which the underline is stored.
    XInterval extent{std::min(underline.GetStartPoint().x, underline.GetEndPoint().x),
                     std::max(underline.GetStartPoint().x, underline.GetEndPoint().x)};
    for (const DL_VertexData& corner : table_.Outline()) {
        extent.left = std::min(extent.left, corner.x);
        extent.right = std::max(extent.right, corner.x);
    }
    return extent;
}

void TitledTable::Translate(const DL_PointData& vector) {
    title_.Translate(vector);
    table_.Translate(vector);
}

void TitledTable::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
                       const DL_Attributes& firstUnderlineLayer,
                       const DL_Attributes& secondUnderlineLayer, const DL_Attributes& gridLayer,
                       const DL_Attributes& outlineLayer) const {
    title_.Draw(dxf, dw, textLayer, firstUnderlineLayer, secondUnderlineLayer);
    table_.Draw(dxf, dw, textLayer, gridLayer, outlineLayer);
}

// ---- MTEXT chunks ----

namespace {

// The cast is required: isxdigit is undefined for negative values, which a plain char can hold for
// bytes from 0x80 up.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Format codes whose argument runs to a semicolon: alignment, colour, font, height, oblique
// angle, tracking, width, paragraph, stacking.
bool TakesSemicolonArgument(char code) { return std::strchr("ACcFfHQTWpS", code) != nullptr; }

// Bytes of the unit that starts at `at`: a GBK character, an escape, or a single byte.
size_t UnitLength(const std::string& text, size_t at) {
    // The caller must pass a position inside the text, since the byte there is read without a
    // check.
    const size_t left = text.size() - at;
    const unsigned char first = static_cast<unsigned char>(text[at]);
    // Tested before the backslash, and both bytes are taken together, because the second byte of a
    // GBK character can itself equal a backslash and must not start an escape. A lead byte at the
    // very end counts as one, so the unit stays inside the text.
    if (first >= 0x80) return left >= 2 ? 2 : 1;
    if (text[at] != '\\' || left < 2) return 1;
    const char code = text[at + 1];
    constexpr size_t kUnicodeEscapeBytes = 7;  // "\U+" and four hex digits
    // The length is checked before the later bytes are read. A sequence without four hex digits
    // fails here and falls through to two bytes.
    if ((code == 'U' || code == 'u') && left >= kUnicodeEscapeBytes && text[at + 2] == '+' &&
        std::all_of(text.begin() + at + 3, text.begin() + at + kUnicodeEscapeBytes, IsHexDigit))
        return kUnicodeEscapeBytes;
    if (TakesSemicolonArgument(code)) {
        // Takes the argument together with its semicolon: "\C256;" has its semicolon at offset 5
        // and gives 6 bytes. Without a semicolon the code counts as two bytes.
        const size_t end = text.find(';', at + 2);
        if (end != std::string::npos) return end - at + 1;
    }
    return 2;  // "\P", "\\", "\{" and the other one-letter codes
}

}  // namespace

// Fills each chunk as far as whole units fit; joined in order, the chunks give the text back
// unchanged. The result has at least one chunk, a single empty one for an empty text, so a caller
// may use back() unchecked.
std::vector<std::string> SplitMTextChunks(const std::string& text, size_t limit) {
    limit = std::max<size_t>(limit, 1);  // a chunk always takes at least one byte
    std::vector<std::string> chunks(1);
    for (size_t at = 0; at < text.size();) {
        size_t unit = UnitLength(text, at);
        // With a limit of 5, "abcd" followed by "\P" would need 6 bytes, so the escape opens a new
        // chunk. The second condition stops a unit longer than the limit from leaving an empty
        // chunk behind.
        if (chunks.back().size() + unit > limit && !chunks.back().empty()) chunks.emplace_back();
        // Cuts only a unit longer than the limit, which then starts in an empty chunk; the rest is
        // read as new units. At least one byte is taken each time, so the loop ends.
        unit = std::min(unit, limit - chunks.back().size());
        chunks.back().append(text, at, unit);
        at += unit;
    }
    return chunks;
}

// ---- DrawingNotes ----

namespace {

// The notes take the layer's colour (256: by layer), the heading on the first line, each note
// a paragraph indented by two spaces.
constexpr char kNotesPrefix[] = "{\\C256;";
constexpr char kNotesHead[] = "注：";
constexpr char kNotesSeparator[] = "\\P  ";
// Closes the group opened by the brace in kNotesPrefix, so the two must change together.
constexpr char kNotesTail[] = "}";
// The reference rectangle is 100 text heights (times the width factor) wide.
constexpr double kNotesWidthInHeights = 100.0;

// Covers the doubles that WriteMText writes itself, and the linetype scale in the attributes it
// hands to the writer.
bool IsFinite(const MTextData& data, const DL_Attributes& layer) {
    return AllFinite(data.insertion) &&
           AllFinite({data.height, data.width, data.angle, data.lineSpacingFactor,
                      layer.getLinetypeScale()});
}

// The groups of the library's MTEXT writer, with the text in whole-unit chunks.
void WriteMText(DL_Dxf& dxf, DL_WriterA& dw, const MTextData& data,
                const DL_Attributes& layer) {
    // Checked before the first group is written, so a refused entity leaves no partial record in
    // the file.
    if (!IsFinite(data, layer)) {
        ReportNonFinite("MTEXT");
        return;
    }
    const bool subclassMarkers = dxf.getVersion() == DL_VERSION_2000;
    dw.entity("MTEXT");
    if (subclassMarkers) dw.dxfString(100, "AcDbEntity");
    dw.entityAttributes(layer);
    // Has to follow the common attributes, because this marker opens the section of groups that
    // belong to MTEXT alone.
    if (subclassMarkers) dw.dxfString(100, "AcDbMText");
    dw.dxfReal(10, data.insertion.x);
    dw.dxfReal(20, data.insertion.y);
    dw.dxfReal(30, data.insertion.z);
    dw.dxfReal(40, data.height);
    dw.dxfReal(41, data.width);
    dw.dxfInt(71, data.attachmentPoint);
    dw.dxfInt(72, data.drawingDirection);
    const std::vector<std::string> chunks = SplitMTextChunks(data.text);
    // Group 3 carries the chunks before the last and group 1 the last, so three chunks give two
    // groups 3 and one group 1. A text that fits in one chunk writes only group 1.
    for (size_t i = 0; i + 1 < chunks.size(); ++i) dw.dxfString(3, chunks[i]);
    dw.dxfString(1, chunks.back());
    dw.dxfString(7, data.style);
    // The angle is held in radians and written in degrees: π/2 becomes 90.
    dw.dxfReal(50, data.angle / (2.0 * kPi) * 360.0);
    dw.dxfInt(73, data.lineSpacingStyle);
    dw.dxfReal(44, data.lineSpacingFactor);
}

}  // namespace

DrawingNotes::DrawingNotes(const DL_PointData& position, const DL_StyleData& style,
                           unsigned scale, std::vector<std::string> lines)
    : position_(position) {
    const double s = static_cast<double>(scale);
    const double h = style.lastHeightUsed;
    data_.insertion = position;
    data_.direction = position;
    data_.height = s * h;
    // A height of 3, a width factor of 0.8 and scale 100 give 3 × 100 × 0.8 × 100 = 24000.
    data_.width = h * kNotesWidthInHeights * style.widthFactor * s;
    data_.style = style.name;
    // The members of data_ not assigned in this constructor, such as the attachment point and line
    // spacing, keep the values it was constructed with and are written as such.
    data_.text = JoinAndEscape(kNotesPrefix, kNotesHead, kNotesSeparator, kNotesTail, lines);
}

// The same point is stored three times, so all three copies must move together; the one in
// data_.insertion is what gets written.
void DrawingNotes::Translate(const DL_PointData& vector) {
    position_ += vector;
    data_.insertion += vector;
    data_.direction += vector;
}

void DrawingNotes::Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const {
    if (dw == nullptr) return;
    WriteMText(dxf, *dw, data_, layer);
}

}  // namespace bridge
