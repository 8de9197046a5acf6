// Reading existing DXF files: the callback object that the library's reader (DL_Dxf::in)
// feeds, and the records it keeps, one per block definition plus one for the entities that
// follow each block (so the drawing's model-space entities end up in the last record).
//
// Lines, arcs, circles, polylines with their vertices and texts are kept, each with its
// resolved colour: its layer's colour from the file's LAYER table unless the entity gives its
// own. An entity on a layer the table does not list is reported ("Do not Find") and left out.
// Everything else the reader delivers is dropped.
#pragma once

#include "annotation/text.h"
#include "geometry/point.h"

#include <dl_attributes.h>
#include <dl_creationadapter.h>
#include <dl_entities.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class DL_Dxf;

namespace bridge {

// In every entry the attributes are a default library record whose colour alone is set, to
// the resolved colour.
struct BlockLine {
    DL_PointData start;
    DL_PointData end;
    DL_Attributes attributes;
};

struct BlockCircle {
    DL_PointData centre;
    double radius = 0.0;
    DL_Attributes attributes;
};

struct BlockPolyline {
    std::vector<DL_VertexData> vertices;
    int closed = 0;  // 1 when the polyline's flags (group 70) are not 0
    DL_Attributes attributes;
};

struct BlockArc {
    DL_PointData centre;
    double radius = 0.0;
    double startAngle = 0.0;  // degrees, as in the file
    double endAngle = 0.0;    // degrees, as in the file
    DL_Attributes attributes;
};

struct BlockText {
    TextEntity text;  // angle in radians
    DL_Attributes attributes;
};

// The name of a record that collects entities outside block definitions.
inline constexpr char kEntitiesRecordName[] = "entities";

// One block definition, or the entities after one.
struct BlockEntities {
    std::string name = kEntitiesRecordName;
    // Scale factors and insertion point of the INSERT that referenced the block.
    double scaleX = 1.0, scaleY = 1.0, scaleZ = 1.0;
    double insertionX = 1.0, insertionY = 1.0, insertionZ = 0.0;
    std::vector<BlockLine> lines;
    std::vector<BlockCircle> circles;
    std::vector<BlockPolyline> polylines;
    std::vector<BlockArc> arcs;
    std::vector<BlockText> texts;
    // One per LAYER record read while this record was the last one: name and colour.
    std::vector<DL_Attributes> layers;
    // 1 for an "entities" record and for a block an INSERT referenced; 0 for a block
    // definition not referenced (yet).
    int inserted = 1;
};

// The callback object of one reading. The library reports an entity's layer as "0" when the
// file gives none and its colour as 256 whether the file says 256 or nothing, so the colour
// rule asks the reading document which groups the entity itself holds: it must be the
// document whose `in` feeds this object (its groups still hold the entity being reported).
class DL_CreationClass : public DL_CreationAdapter {
public:
    explicit DL_CreationClass(DL_Dxf& reader);
    ~DL_CreationClass() override;

    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const ::DL_VertexData& data) override;
    void addInsert(const DL_InsertData& data) override;
    // Collects nothing: prints the face's corners and attributes on standard output.
    void add3dFace(const DL_3dFaceData& data) override;
    void addText(const DL_TextData& data) override;

    // Layer name → colour; the first colour given for a name stays.
    const std::map<std::string, int>& LayerColours() const { return layerColours_; }
    // Starts with one default record; never empty.
    const std::vector<BlockEntities>& Blocks() const { return blocks_; }
    // The entities left out because their layer is not in the LAYER table.
    std::size_t EntitiesLeftOut() const { return entitiesLeftOut_; }

private:
    // The colour rule: the entry attributes of the entity being reported, or false (reported)
    // when its layer is not in the LAYER table.
    bool ResolveAttributes(DL_Attributes& attributes);

    DL_Dxf& reader_;
    std::map<std::string, int> layerColours_;
    std::vector<BlockEntities> blocks_;
    // Name → index in blocks_ of the first record with that name, for every name a record has:
    // an INSERT finds its block without a walk through all the records. Ordered, not hashed, so
    // that no choice of names in a file makes the look-ups slow.
    std::map<std::string, size_t> firstRecordNamed_;
    // The last polyline was left out, so the vertices that follow it are too.
    bool droppingVertices_ = false;
    std::size_t entitiesLeftOut_ = 0;
};

// Reads the DXF file at `path` through `reader` into `creation` (the callback object made for
// `reader`). False, with nothing read, for a file that cannot be opened: one that is not a regular
// file (a FIFO is not waited for), cannot be read, or is refused by ReadablePart; and for a file
// that changed while it was read, which `changedWhileRead` then tells where it is given. The file
// is checked as it is read, and read no further than the line that settles a refusal, the line end
// of its first 0/EOF group, or the size it had when it was opened; it counts as changed when that
// part ends before the size, or the file's size or times have moved by the end of the part (a
// file appended to meanwhile included). The library reads the checked bytes from memory, as a
// stream; its stream reader never calls processCodeValuePair, which the callback object therefore
// does not override.
bool ReadDxfFile(const std::filesystem::path& path, DL_Dxf& reader, DL_CreationClass& creation,
                 bool* changedWhileRead = nullptr);

// The same for the bytes of a file.
bool ReadDxfBytes(std::string_view bytes, DL_Dxf& reader, DL_CreationClass& creation);

}  // namespace bridge
