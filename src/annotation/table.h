// Tables of texts (plain, with an extra merged column, over the bar schedules, and the uniform
// grid of the sample sheet), titled tables, and the notes block of a sheet.
//
// Every size of a table is kept unscaled and multiplied by the drawing scale where it is placed:
// column widths come from the cell texts, all rows have one height, and each cell text is
// centred in its cell by its estimated width.
#pragma once

#include <string>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "annotation/text.h"
#include "geometry/line_arc.h"
#include "geometry/point.h"
#include "members/bar_schedule.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// Selects the weight-summary form of the bar-table constructors.
struct GradeSummaryTag {};
struct DiameterSummaryTag {};
inline constexpr GradeSummaryTag kGradeSummary{};        // rows of BuildGradeSummaryRows
inline constexpr DiameterSummaryTag kDiameterSummary{};  // rows of BuildDiameterSummaryRows

// A stretch of x, from its left edge to its right edge.
struct XInterval {
    double left = 0.0;
    double right = 0.0;
};

class Table {
public:
    // A placeholder, to be assigned a built table: no cells, no lines, point (0, 0, 0).
    Table() = default;

    // The columns are those of row 0; a longer row has its extra cells ignored, a shorter one
    // reads its missing cells as empty. A grid without rows or with an empty row 0 gives an
    // empty table, which writes nothing.
    Table(const TextGrid& grid, double rowHeight, const DL_PointData& topLeft,
          const DL_StyleData& style, unsigned scale);
    // With one more column on the right: the first extra text is the header in row 0, the
    // second sits in one cell spanning all other rows. A missing extra text reads as empty.
    Table(const TextGrid& grid, const std::vector<std::string>& extraTexts, double rowHeight,
          const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale);
    // The bar tables: the grids of BuildRebarListRows, BuildGradeSummaryRows and
    // BuildDiameterSummaryRows, with the extra column.
    Table(const std::vector<RebarItem>& items, const std::vector<std::string>& extraTexts,
          double rowHeight, const DL_PointData& topLeft, const DL_StyleData& style,
          unsigned scale);
    Table(GradeSummaryTag, const std::vector<WeightEntry>& gradeWeights,
          const std::vector<std::string>& extraTexts, double rowHeight,
          const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale);
    Table(DiameterSummaryTag, const std::vector<WeightEntry>& diameterWeights,
          const std::vector<std::string>& extraTexts, double rowHeight,
          const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale);
    // rows × columns cells of the given size, each holding "编号"; prints every cell text's
    // position on standard output ("x,y " per cell, a line end after each row).
    Table(unsigned rows, unsigned columns, double columnWidth, double rowHeight,
          const DL_PointData& topLeft, const DL_StyleData& style, unsigned scale);

    // Unscaled: the extra column's width plus the column widths.
    double Width() const;
    // Unscaled: the sum of the row heights.
    double Height() const;

    bool IsEmpty() const { return cells_.empty(); }
    const std::vector<std::vector<TextEntity>>& Cells() const { return cells_; }
    const std::vector<TextEntity>& ExtraTexts() const { return extraTexts_; }
    const std::vector<DL_VertexData>& Outline() const { return outline_; }
    const std::vector<LineData>& RowLines() const { return rowLines_; }
    const std::vector<LineData>& ColumnLines() const { return columnLines_; }
    const std::vector<double>& ColumnWidths() const { return columnWidths_; }
    const std::vector<double>& RowHeights() const { return rowHeights_; }
    const std::vector<double>& ExtraCellHeights() const { return extraCellHeights_; }
    double ExtraWidth() const { return extraWidth_; }

    // Moves every text, line and corner by the vector.
    void Translate(const DL_PointData& vector);

    // The outline as one closed polyline on the outline layer, the row lines then the column
    // lines on the grid-line layer, then the cell texts row by row and the extra texts on the
    // text layer. An empty table writes nothing.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& gridLayer, const DL_Attributes& outlineLayer) const;

private:
    // Fills everything but the extra column from the columns' widths and the rows' heights.
    void Lay(const TextGrid& cells, const std::vector<double>& columnWidths,
             const std::vector<double>& rowHeights, const DL_StyleData& style);
    void AddExtraColumn(const std::vector<std::string>& texts, const DL_StyleData& style);
    // Fills the lines from the sizes; the extra column's edge is a line of its own.
    void BuildLines();

    std::vector<std::vector<TextEntity>> cells_;
    std::vector<TextEntity> extraTexts_;
    std::vector<DL_VertexData> outline_;  // top-left, top-right, bottom-right, bottom-left
    std::vector<LineData> rowLines_;
    std::vector<LineData> columnLines_;
    DL_PointData insertion_;  // the top-left corner
    unsigned scale_ = 0;
    std::vector<double> rowHeights_;
    std::vector<double> extraCellHeights_;  // [row 0, all other rows together]
    double extraWidth_ = 0.0;
    std::vector<double> columnWidths_;
};

// A table with its name centred above it (scale not shown): baseline 4 paper units above the
// table's top edge.
class TitledTable {
public:
    TitledTable() = default;
    TitledTable(const std::string& title, unsigned scale, const TextGrid& grid,
                const DL_PointData& topLeft, double rowHeight, const DL_StyleData& titleStyle,
                const DL_StyleData& tableStyle);
    TitledTable(const std::string& title, unsigned scale, const std::vector<RebarItem>& items,
                const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                double rowHeight, const DL_StyleData& titleStyle,
                const DL_StyleData& tableStyle);
    TitledTable(const std::string& title, unsigned scale, GradeSummaryTag,
                const std::vector<WeightEntry>& gradeWeights,
                const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                double rowHeight, const DL_StyleData& titleStyle,
                const DL_StyleData& tableStyle);
    TitledTable(const std::string& title, unsigned scale, DiameterSummaryTag,
                const std::vector<WeightEntry>& diameterWeights,
                const std::vector<std::string>& extraTexts, const DL_PointData& topLeft,
                double rowHeight, const DL_StyleData& titleStyle,
                const DL_StyleData& tableStyle);

    // The table's Width and Height.
    double Width() const { return table_.Width(); }
    double GetHeight() const { return table_.Height(); }

    const ViewTitle& Title() const { return title_; }
    const Table& GetTable() const { return table_; }

    // From the leftmost to the rightmost x of what Draw writes: the table's outline and the
    // title, whose text and underlines span the title's estimated width (a long title over a
    // narrow table reaches past the outline on both sides). An empty table spans its title.
    XInterval Extent() const;
    // Moves the title and the table, every entity of both, by the vector.
    void Translate(const DL_PointData& vector);

    // The title (text and underlines), then the table.
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& textLayer,
              const DL_Attributes& firstUnderlineLayer,
              const DL_Attributes& secondUnderlineLayer, const DL_Attributes& gridLayer,
              const DL_Attributes& outlineLayer) const;

private:
    TitledTable(const std::string& title, unsigned scale, const DL_PointData& topLeft,
                const DL_StyleData& titleStyle, const DL_StyleData& tableStyle, Table table);

    ViewTitle title_;
    Table table_;
};

// The system's MTEXT record.
struct MTextData {
    DL_PointData insertion;  // top-left corner of the block
    DL_PointData direction;  // not written
    double height = 0.0;
    double width = 0.0;  // of the reference rectangle the text wraps in
    int attachmentPoint = 1;   // 1: top left
    int drawingDirection = 1;  // 1: left to right
    int lineSpacingStyle = 1;  // 1: at least
    double lineSpacingFactor = 1.0;
    std::string text;
    std::string style;
    double angle = 0.0;  // radians
};

// The longest DXF string group a chunk of MTEXT may take.
constexpr size_t kMTextChunkBytes = 250;

// The text cut into chunks of at most `limit` bytes, none of which ends inside a GBK
// character or an MTEXT escape ("\U+6CE8", "\P", "\C256;"), since a reader that decodes chunk
// by chunk would show a split escape as literal text. Joined, the chunks are the text. A unit
// longer than the limit (a run-away format code) is cut at the limit.
std::vector<std::string> SplitMTextChunks(const std::string& text,
                                          size_t limit = kMTextChunkBytes);

// The notes block of a sheet: "注：" and one indented paragraph per note, in one MTEXT taking
// the layer's colour, double-byte characters escaped.
class DrawingNotes {
public:
    DrawingNotes(const DL_PointData& position, const DL_StyleData& style, unsigned scale,
                 std::vector<std::string> lines);

    const DL_PointData& Position() const { return position_; }
    const MTextData& Data() const { return data_; }

    // Moves the block, its position and its MTEXT points, by the vector.
    void Translate(const DL_PointData& vector);

    // One MTEXT on the layer, its text in chunks of SplitMTextChunks (groups 3, the last 1).
    void Draw(DL_Dxf& dxf, DL_WriterA* dw, const DL_Attributes& layer) const;

private:
    DL_PointData position_;
    MTextData data_;
};

}  // namespace bridge
