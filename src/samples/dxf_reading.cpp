#include "samples/dxf_reading.h"

#include "platform/console_streams.h"
#include "platform/number_locale.h"
#include "platform/text_file.h"
#include "samples/dxf_file_check.h"

#include <dl_dxf.h>

#include <cstdio>
#include <istream>
#include <locale>
#include <optional>
#include <streambuf>
#include <string>

namespace bridge {
namespace {

// Group codes read from the reading document itself.
enum ReadGroupCode : int {
    kLayerNameGroup = 8,    // an entity's layer
    kColourGroup = 62,      // an entity's or a LAYER record's colour number
    kAlignmentXGroup = 11,  // a TEXT's alignment point, x
    kAlignmentYGroup = 21,  // a TEXT's alignment point, y
    kAlignmentZGroup = 31,  // a TEXT's alignment point, z
};

// Special colour numbers of the attribute records.
enum SpecialColour : int {
    kColourByBlock = 0,    // the colour of the inserting block
    kColourByLayer = 256,  // the colour of the entity's layer
};

// Special line-weight codes of the attribute records.
enum SpecialWidth : int {
    kWidthByLayer = -1,  // the layer's line weight
    kWidthByBlock = -2,  // the inserting block's line weight
    kWidthDefault = -3,  // the drawing's default line weight
};

DL_Attributes ColourOnly(int colour) {
    DL_Attributes attributes;
    attributes.setColor(colour);
    return attributes;
}

DL_Attributes LayerRecord(const std::string& name, int colour) {
    DL_Attributes attributes = ColourOnly(colour);
    attributes.setLayer(name);
    return attributes;
}

// printf into a string; the 3DFACE report keeps its C formats.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.pop_back();
    return text;
}

std::string ColourText(int colour) {
    if (colour == kColourByLayer) return "BYLAYER";
    if (colour == kColourByBlock) return "BYBLOCK";
    return std::to_string(colour);
}

std::string WidthText(int width) {
    if (width == kWidthByLayer) return "BYLAYER";
    if (width == kWidthByBlock) return "BYBLOCK";
    if (width == kWidthDefault) return "DEFAULT";
    return std::to_string(width);
}

// Bytes held elsewhere as a stream buffer, read in place. Only read: it has no put area, and a
// putback that would write into the bytes fails.
class BytesBuffer : public std::streambuf {
public:
    explicit BytesBuffer(const std::string& bytes) {
        char* const begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// The checked bytes, handed to the library as a stream: nothing is opened by path, so no file
// system needs to hold them. Its stream reader takes a line by istream::getline, where its file
// reader takes it by fgets: a line longer than it takes at once fails the stream for good, and
// the reading never ends. Every line the check lets through it takes whole, and on such lines
// both readers give the callbacks the same groups (tried with dxflib 3.26.4 on the system's own
// drawings, files written by ezdxf and fuzzed files).
//
// The library reads its numbers in whatever locale it finds, and neither the process's locale
// nor the global C++ one may change while a host's other threads run: the reading thread gets
// the C locale's numbers of its own (the 3DFACE report's printf), and where the global C++
// locale would misread a real, the reader is given each real in a form that it reads right,
// which the check writes as it goes (CheckedReals).
bool ReadCheckedBytes(const std::string& checked, DL_Dxf& reader, DL_CreationClass& creation) {
    const platform::ThreadNumbersInCLocale numbers;
    BytesBuffer buffer(checked);
    std::istream stream(&buffer);
    stream.imbue(std::locale::classic());
    return reader.in(stream, &creation);
}

CheckedReals RealsForTheReader() {
    return ReaderMisreadsRealsUnder(std::locale()) ? CheckedReals::kReadableUnderAnyLocale
                                                   : CheckedReals::kAsTheyStand;
}

}  // namespace

DL_CreationClass::DL_CreationClass(DL_Dxf& reader)
    : reader_(reader), blocks_(1), firstRecordNamed_{{blocks_.front().name, 0}} {}

DL_CreationClass::~DL_CreationClass() = default;

void DL_CreationClass::addLayer(const DL_LayerData& data) {
    if (data.name.empty()) return;
    // The library reports 256 for a LAYER record without a colour; such a layer counts 0.
    const int colour = reader_.getIntValue(kColourGroup, 0);
    blocks_.back().layers.push_back(LayerRecord(data.name, colour));
    layerColours_.emplace(data.name, colour);  // an earlier colour for the name stays
}

// Only the last record is ever renamed or added, so the index changes only for it: when it was
// the first record of its old name it was the only one (every other record comes before it), and
// it becomes the first of its new name only when no earlier record has that name.
void DL_CreationClass::addBlock(const DL_BlockData& data) {
    const size_t last = blocks_.size() - 1;
    BlockEntities& block = blocks_.back();
    const auto old = firstRecordNamed_.find(block.name);
    if (old != firstRecordNamed_.end() && old->second == last) firstRecordNamed_.erase(old);
    block.name = data.name;
    block.inserted = 0;
    firstRecordNamed_.emplace(block.name, last);
}

void DL_CreationClass::endBlock() {
    blocks_.emplace_back();
    firstRecordNamed_.emplace(blocks_.back().name, blocks_.size() - 1);
}

bool DL_CreationClass::ResolveAttributes(DL_Attributes& attributes) {
    // An entity without a layer group has the empty layer name here (the library would say
    // "0"), which no LAYER record carries: such entities are left out.
    const std::string layer = reader_.getStringValue(kLayerNameGroup, "");
    const auto found = layerColours_.find(layer);
    if (found == layerColours_.end()) {
        platform::Err() << "Do not Find" << std::endl;
        ++entitiesLeftOut_;
        return false;
    }
    // An explicit colour, 256 and 0 included, replaces the layer's.
    attributes = ColourOnly(reader_.hasValue(kColourGroup) ? reader_.getIntValue(kColourGroup, 0)
                                                           : found->second);
    return true;
}

void DL_CreationClass::addLine(const DL_LineData& data) {
    BlockLine line;
    if (!ResolveAttributes(line.attributes)) return;
    line.start = DL_PointData(data.x1, data.y1, data.z1);
    line.end = DL_PointData(data.x2, data.y2, data.z2);
    blocks_.back().lines.push_back(line);
}

void DL_CreationClass::addArc(const DL_ArcData& data) {
    BlockArc arc;
    if (!ResolveAttributes(arc.attributes)) return;
    arc.centre = DL_PointData(data.cx, data.cy, data.cz);
    arc.radius = data.radius;
    arc.startAngle = data.angle1;
    arc.endAngle = data.angle2;
    blocks_.back().arcs.push_back(arc);
}

void DL_CreationClass::addCircle(const DL_CircleData& data) {
    BlockCircle circle;
    if (!ResolveAttributes(circle.attributes)) return;
    circle.centre = DL_PointData(data.cx, data.cy, data.cz);
    circle.radius = data.radius;
    blocks_.back().circles.push_back(circle);
}

void DL_CreationClass::addPolyline(const DL_PolylineData& data) {
    BlockPolyline polyline;
    droppingVertices_ = !ResolveAttributes(polyline.attributes);
    if (droppingVertices_) return;
    polyline.closed = data.flags != 0 ? 1 : 0;
    blocks_.back().polylines.push_back(polyline);
}

void DL_CreationClass::addVertex(const ::DL_VertexData& data) {
    std::vector<BlockPolyline>& polylines = blocks_.back().polylines;
    if (droppingVertices_ || polylines.empty()) return;
    polylines.back().vertices.emplace_back(data.x, data.y, data.z, data.bulge);
}

// The first record whose name equals the insert's block name, looked up in the index.
void DL_CreationClass::addInsert(const DL_InsertData& data) {
    const auto found = firstRecordNamed_.find(data.name);
    if (found == firstRecordNamed_.end()) return;
    BlockEntities& block = blocks_[found->second];
    block.insertionX = data.ipx;
    block.insertionY = data.ipy;
    block.insertionZ = data.ipz;
    block.scaleX = data.sx;
    block.scaleY = data.sy;
    block.scaleZ = data.sz;
    block.inserted = 1;
}

void DL_CreationClass::add3dFace(const DL_3dFaceData& data) {
    const DL_Attributes current = getAttributes();
    std::string report = "3DFACE\n";
    for (int corner = 0; corner < 4; ++corner) {
        report += Format("   corner %d: %6.3f %6.3f %6.3f\n", corner, data.x[corner],
                         data.y[corner], data.z[corner]);
    }
    report += Format("  Attributes: Layer: %s, ", current.getLayer().c_str());
    report += " Color: " + ColourText(current.getColor());
    report += " Width: " + WidthText(current.getWidth());
    const std::string linetype = current.getLinetype();
    report += Format(" Type: %s\n", linetype.empty() ? "BYLAYER" : linetype.c_str());
    platform::Out() << report << std::flush;
}

void DL_CreationClass::addText(const DL_TextData& data) {
    BlockText text;
    if (!ResolveAttributes(text.attributes)) return;
    // The library has already turned the file's degrees into radians. It reports a missing
    // alignment coordinate as NaN; a TEXT without one is aligned at 0 there.
    DL_TextData read = data;
    if (!reader_.hasValue(kAlignmentXGroup)) read.apx = 0.0;
    if (!reader_.hasValue(kAlignmentYGroup)) read.apy = 0.0;
    if (!reader_.hasValue(kAlignmentZGroup)) read.apz = 0.0;
    text.text = TextEntity(read);
    blocks_.back().texts.push_back(text);
}

bool ReadDxfFile(const std::filesystem::path& path, DL_Dxf& reader, DL_CreationClass& creation,
                 bool* changedWhileRead) {
    ReadableCheck check(RealsForTheReader());
    const auto take = [&check](std::string_view piece) { return check.Take(piece); };
    const platform::ReadingOutcome outcome = platform::ReadRegularFile(path, take).outcome;
    if (changedWhileRead != nullptr) *changedWhileRead = outcome == platform::ReadingOutcome::kChanged;
    if (outcome != platform::ReadingOutcome::kRead) return false;
    const std::optional<std::string> checked = check.Finish();
    return checked && ReadCheckedBytes(*checked, reader, creation);
}

bool ReadDxfBytes(std::string_view bytes, DL_Dxf& reader, DL_CreationClass& creation) {
    ReadableCheck check(RealsForTheReader());
    check.Take(bytes);
    const std::optional<std::string> checked = check.Finish();
    return checked && ReadCheckedBytes(*checked, reader, creation);
}

}  // namespace bridge
