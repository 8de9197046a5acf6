#include "drawing/document.h"

#include "drawing/dxf_writer.h"
#include "drawing/writers.h"
#include "platform/console_streams.h"
#include "platform/files.h"
#include "platform/staged_file.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bridge {
namespace {

constexpr char kDrawingFolder[] = "Drawing";
constexpr char kTitleFrameBlock[] = "TK";
constexpr char kTitleFramePath[] = "..\\support\\TK.dwg";  // drawing content: Windows form kept
constexpr char kBarDotBlock[] = "钢筋点";
constexpr double kBarDotRadius = 10.0;
constexpr int kDimStyleCount = 99;  // the count the DIMSTYLE table head announces

// Block flags (group 70).
constexpr int kBlockPlain = 0;               // no flags
constexpr int kBlockExternalReference = 36;  // 4 external reference + 32 resolved

// Fixed handles of the frame's table heads and of the standard blocks.
constexpr int kVPortTableHandle = 0x8;
constexpr int kDimStyleTableHandle = 0xA;
constexpr int kPaperSpaceBlockHandle = 0x1C;
constexpr int kModelSpaceBlockHandle = 0x20;
constexpr int kPaperSpace0BlockHandle = 0x24;

// STYLE handles, fixed by the frame's record order: nine counted records (the viewport, two
// line types, six layers) precede the styles Standard, 宋体, 仿宋, 黑体.
constexpr int kStandardStyleHandle = 0x39;
constexpr int kSongStyleHandle = 0x3A;
constexpr int kFangSongStyleHandle = 0x3B;
constexpr int kHeiStyleHandle = 0x3C;

// The dimension-style records take their own handles, below the writer's counted ones.
constexpr int kFirstDimStyleHandle = 0x27;
int& DimStyleHandleCounter() {
    static int counter = kFirstDimStyleHandle;
    return counter;
}

bool IsAC1015(DL_Dxf& dxf) { return dxf.getVersion() == DL_Codes::AC1015; }

const char* VersionText(DL_Codes::version version) {
    switch (version) {
        case DL_Codes::AC1012: return "AC1012";
        case DL_Codes::AC1014: return "AC1014";
        case DL_Codes::AC1015: return "AC1015";
        default: return "AC1009";
    }
}

int TextStyleHandle(const std::string& styleName) {
    if (styleName == "宋体") return kSongStyleHandle;
    if (styleName == "仿宋") return kFangSongStyleHandle;
    if (styleName == "黑体") return kHeiStyleHandle;
    return kStandardStyleHandle;
}

std::string AsciiUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void WriteLinetypeTable(DL_Dxf& dxf, DL_WriterA& dw, const DashPatterns& dashes) {
    // The library's record keeps a pointer to the dashes and does not change them; copies keep
    // the globals read-only.
    std::vector<double> iso02 = dashes.iso02;
    std::vector<double> iso04 = dashes.iso04;
    // Both dashed types announce a pattern length of 15.0, not the sums of their dashes.
    constexpr double kPatternLength = 15.0;
    dw.tableLinetypes(1);
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("ACAD_ISO02W100",
                                          "ISO dash __ __ __ __ __ __ __ __ __ __ __ __ __", 0,
                                          static_cast<int>(iso02.size()), kPatternLength,
                                          iso02.data()));
    dxf.writeLinetype(dw, DL_LinetypeData("ACAD_ISO04W100",
                                          "ISO long-dash dot ____ . ____ . ____ . ____ . _", 0,
                                          static_cast<int>(iso04.size()), kPatternLength,
                                          iso04.data()));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dw.tableEnd();
}

void WriteLayer(DL_Dxf& dxf, DL_WriterA& dw, const char* name, int colour, int lineWeight,
                const char* lineType) {
    constexpr int kNo24BitColour = -1;
    dxf.writeLayer(dw, DL_LayerData(name, 0),
                   DL_Attributes("", colour, kNo24BitColour, lineWeight, lineType));
}

void WriteLayerTable(DL_Dxf& dxf, DL_WriterA& dw, const DrawingSettings& s) {
    constexpr int kLayer0Colour = 7;
    constexpr int kLayer0LineWeight = 25;
    dw.tableLayers(1);
    WriteLayer(dxf, dw, "0", kLayer0Colour, kLayer0LineWeight, "CONTINUOUS");
    WriteLayer(dxf, dw, "钢束", s.colours.tendon, s.lineWeights.tendon, "CONTINUOUS");
    WriteLayer(dxf, dw, "标注", s.colours.dimension, s.lineWeights.dimension, "CONTINUOUS");
    WriteLayer(dxf, dw, "构造", s.colours.construction, s.lineWeights.construction, "CONTINUOUS");
    WriteLayer(dxf, dw, "文字", s.colours.text, s.lineWeights.text, "CONTINUOUS");
    WriteLayer(dxf, dw, "虚线", s.colours.dashed, s.lineWeights.dashed, "ACAD_ISO02W100");
    WriteLayer(dxf, dw, "中心线", s.colours.centreLine, s.lineWeights.centreLine, "ACAD_ISO04W100");
    dw.tableEnd();
}

void WriteStyleTable(DL_Dxf& dxf, DL_WriterA& dw, const TextStyles& styles) {
    dw.tableStyle(1);
    for (const DL_StyleData* style :
         {&styles.standard, &styles.song, &styles.fangSong, &styles.hei, &styles.table,
          &styles.title, &styles.subtitle, &styles.annotation}) {
        dxf.writeStyle(dw, *style);
    }
    dw.tableEnd();
}

void WriteAppidTable(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dxf.writeAppid(dw, "ACAD_DSTYLE_DIMEXT_ENABLED");
    dxf.writeAppid(dw, "ACAD_DSTYLE_DIMEXT_LENGTH");
    dw.tableEnd();
}

void WriteDimStyleTable(DL_Dxf& dxf, DL_WriterA& dw, const DimStyles& d) {
    writeDimStyleTableBegin(dxf, dw, kDimStyleCount);
    for (const DimStyleSettings* style :
         {&d.Dim25u, &d.Dim50u, &d.Dim100u, &d.Dim25, &d.Dim50, &d.Dim100}) {
        writeDimStyle(dxf, dw, *style);
    }
    writeDimStyleTableEnd(dxf, dw);
}

void WriteBlockRecordTable(DL_Dxf& dxf, DL_WriterA& dw) {
    dxf.writeBlockRecord(dw);  // the table head and the three standard records
    dxf.writeBlockRecord(dw, kTitleFrameBlock);
    dxf.writeBlockRecord(dw, kBarDotBlock);
    dw.tableEnd();
}

// The filled bar dot: one SOLID hatch of a circle of radius 10 about the base point.
void WriteBarDotHatch(DL_Dxf& dxf, DL_WriterA& dw, const DL_Attributes& layer) {
    const DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID", 0.0, 0.0);
    const HatchEdgeData circle(DL_PointData(0.0, 0.0), kBarDotRadius);
    dxf.writeHatch1(dw, hatch, layer);
    writeHatchLoop1(dxf, dw, DL_HatchLoopData(1), circle);
    writeHatchEdge(dxf, dw, circle);
    dxf.writeHatchLoop2(dw, DL_HatchLoopData(1));
    writeHatch2(dxf, dw, hatch, circle);
}

void WriteEmptyBlock(DL_Dxf& dxf, DL_WriterA& dw, const char* name, const std::string& path) {
    writeBlock(dxf, dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0), path);
    dxf.writeEndBlock(dw, name);
}

void WriteBlocksSection(DL_Dxf& dxf, DL_WriterA& dw, const LayerRecords& layers) {
    dw.sectionBlocks();
    WriteEmptyBlock(dxf, dw, "*Model_Space", "");
    WriteEmptyBlock(dxf, dw, "*Paper_Space", "");
    WriteEmptyBlock(dxf, dw, "*Paper_Space0", "");
    WriteEmptyBlock(dxf, dw, kTitleFrameBlock, kTitleFramePath);
    writeBlock(dxf, dw, DL_BlockData(kBarDotBlock, 0, 0.0, 0.0, 0.0), "");
    WriteBarDotHatch(dxf, dw, layers.tendon);
    dxf.writeEndBlock(dw, kBarDotBlock);
    dw.sectionEnd();
}

DrawingWriter& ChosenWriter() {
    static DrawingWriter writer = DrawingWriter::kSystem;
    return writer;
}

// "Drawing/<name>" as the console shows it (GBK).
std::string ShownPath(const std::string& gbkFileName) {
    return std::string(kDrawingFolder) + "/" + gbkFileName;
}

// The drawing's file: the staged file that a writer of OpenDrawing writes, and the names
// CloseDrawing reports it by. It is the writer's first base, so it exists before the writer
// opens the temporary file and goes (removing the file unless it was committed) after the
// writer has closed it.
struct StagedOutput {
    StagedOutput(const std::filesystem::path& folder, const std::filesystem::path& diskName,
                 const std::string& gbkName)
        : staged(folder / diskName), diskName(diskName), gbkName(gbkName) {}
    virtual ~StagedOutput() = default;
    platform::StagedFile staged;
    std::filesystem::path diskName;
    std::string gbkName;
};

class StagedSystemWriter : public StagedOutput, public DxfWriter {
public:
    StagedSystemWriter(const std::filesystem::path& folder, const std::filesystem::path& diskName,
                       const std::string& gbkName)
        : StagedOutput(folder, diskName, gbkName), DxfWriter(staged.TemporaryPath(), DL_Codes::AC1015) {}
};

class StagedLibraryWriter : public StagedOutput, public DL_WriterA {
public:
    StagedLibraryWriter(const std::filesystem::path& folder, const std::filesystem::path& diskName,
                        const std::string& gbkName)
        : StagedOutput(folder, diskName, gbkName),
          DL_WriterA(staged.TemporaryPath().c_str(), DL_Codes::AC1015),
          openError(openFailed() ? errno : 0) {}
    const int openError;  // of the library's open of the file, the call just before
};

// The chosen writer on a staged file for `diskName` in `folder`; nullptr when the file could
// not be created, with `error` set to the errno of the failure. Each writer is asked through its
// own type: DxfWriter hides the base's openFailed, whose stream it does not use.
std::unique_ptr<DL_WriterA> NewWriter(const std::filesystem::path& folder, const std::filesystem::path& diskName,
                                      const std::string& gbkName, int& error) {
    if (ChosenWriter() == DrawingWriter::kLibrary) {
        auto stock = std::make_unique<StagedLibraryWriter>(folder, diskName, gbkName);
        error = !stock->staged.Created() ? stock->staged.CreationError() : stock->openError;
        if (!stock->staged.Created() || stock->openFailed()) return nullptr;
        return stock;
    }
    auto own = std::make_unique<StagedSystemWriter>(folder, diskName, gbkName);
    error = !own->staged.Created() ? own->staged.CreationError() : own->LastError();
    if (!own->staged.Created() || own->openFailed()) return nullptr;
    return own;
}

// The system's reason as messages add it, "（Permission denied）"; nothing without one.
std::string Reason(int error) { return error != 0 ? "（" + platform::SystemErrorText(error) + "）" : ""; }

constexpr char kIncompleteDrawing[] = "写入失败：图形文件不完整";

// What CloseDrawing reports when a drawing written without error could not be committed: the
// file system's refusal or the disk's failure, with the system's reason.
std::string CommitFailureMessage(const StagedOutput& output) {
    const platform::StagedFile& staged = output.staged;
    if (staged.LastFailure() == platform::CommitFailure::kNotPlaced && staged.LastError() == ENAMETOOLONG) {
        return platform::FileNameRefusedAsTooLong(output.gbkName, output.diskName);
    }
    return platform::CommitFailureMessage(staged, ShownPath(output.gbkName), kIncompleteDrawing);
}

}  // namespace

void writeHeader(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.dxfString(999, "dxflib 3.12.2.0");
    dw.sectionHeader();
    dw.dxfString(9, "$ACADVER");
    dw.dxfString(1, VersionText(dxf.getVersion()));
    // The code page lets readers outside a code-page-936 system decode the GBK texts.
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_936");
    if (IsAC1015(dxf)) {
        dw.dxfString(9, "$HANDSEED");
        dw.dxfHex(5, 0xFFFF);
        dw.dxfString(9, "$MEASUREMENT");
        dw.dxfInt(70, 1);  // metric
        dw.dxfString(9, "$INSUNITS");
        dw.dxfInt(70, 4);  // millimetres
    }
}

void writeVPort(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.dxfString(0, "TABLE");
    dw.dxfString(2, "VPORT");
    if (IsAC1015(dxf)) {
        dw.dxfHex(5, kVPortTableHandle);
        dw.dxfString(100, "AcDbSymbolTable");
    }
    dw.dxfInt(70, 1);
    dw.dxfString(0, "VPORT");
    if (IsAC1015(dxf)) {
        dw.handle();
        dw.dxfString(100, "AcDbSymbolTableRecord");
        dw.dxfString(100, "AcDbViewportTableRecord");
    }
    dw.dxfString(2, "*Active");
    dw.dxfInt(70, 0);
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(11, 1.0);
    dw.dxfReal(21, 1.0);
    dw.dxfReal(12, 286.3055555555555);  // view centre
    dw.dxfReal(22, 148.5);
    dw.dxfReal(13, 0.0);
    dw.dxfReal(23, 0.0);
    dw.dxfReal(14, 10.0);
    dw.dxfReal(24, 10.0);
    dw.dxfReal(15, 10.0);
    dw.dxfReal(25, 10.0);
    dw.dxfReal(16, 0.0);
    dw.dxfReal(26, 0.0);
    dw.dxfReal(36, 1.0);
    dw.dxfReal(17, 0.0);
    dw.dxfReal(27, 0.0);
    dw.dxfReal(37, 0.0);
    dw.dxfReal(40, 297.0);  // view height
    dw.dxfReal(41, 1.92798353909465);  // aspect ratio
    dw.dxfReal(42, 50.0);
    dw.dxfReal(43, 0.0);
    dw.dxfReal(44, 0.0);
    dw.dxfReal(50, 0.0);
    dw.dxfReal(51, 0.0);
    dw.dxfInt(71, 0);
    dw.dxfInt(72, 100);
    dw.dxfInt(73, 1);
    dw.dxfInt(74, 3);
    dw.dxfInt(75, 0);  // snap off
    dw.dxfInt(76, 0);  // grid off
    dw.dxfInt(77, 0);
    dw.dxfInt(78, 0);
    if (IsAC1015(dxf)) {
        dw.dxfInt(281, 0);
        dw.dxfInt(65, 1);
        dw.dxfReal(110, 0.0);
        dw.dxfReal(120, 0.0);
        dw.dxfReal(130, 0.0);
        dw.dxfReal(111, 1.0);
        dw.dxfReal(121, 0.0);
        dw.dxfReal(131, 0.0);
        dw.dxfReal(112, 0.0);
        dw.dxfReal(122, 1.0);
        dw.dxfReal(132, 0.0);
        dw.dxfInt(79, 0);
        dw.dxfReal(146, 0.0);
    }
    dw.dxfString(0, "ENDTAB");
}

void writeDimStyleTableBegin(DL_Dxf&, DL_WriterA& dw, int count) {
    // Also reset here, so a drawing abandoned inside the table cannot shift the next one.
    DimStyleHandleCounter() = kFirstDimStyleHandle;
    dw.dxfString(0, "TABLE");
    dw.dxfString(2, "DIMSTYLE");
    dw.dxfHex(5, kDimStyleTableHandle);
    dw.dxfString(100, "AcDbSymbolTable");
    dw.dxfInt(70, count);
    dw.dxfString(100, "AcDbDimStyleTable");
    dw.dxfInt(71, 0);
}

// The configuration's numbers are finite (non-finite texts read as 0), so no guard here.
void writeDimStyle(DL_Dxf&, DL_WriterA& dw, const DimStyleSettings& s) {
    dw.dxfString(0, "DIMSTYLE");
    dw.dxfHex(105, DimStyleHandleCounter()++);
    dw.dxfString(100, "AcDbSymbolTableRecord");
    dw.dxfString(100, "AcDbDimStyleTableRecord");
    dw.dxfString(2, s.name);
    dw.dxfReal(40, UnsignedToDouble(s.drawingScale));  // DIMSCALE
    dw.dxfReal(41, s.arrowSize);                       // DIMASZ
    dw.dxfReal(42, s.originOffset);                    // DIMEXO
    dw.dxfReal(43, 3.75);                              // DIMDLI
    dw.dxfReal(44, s.extensionBeyond);                 // DIMEXE
    dw.dxfInt(70, 0);
    dw.dxfInt(73, 0);   // DIMTIH
    dw.dxfInt(74, 0);   // DIMTOH
    dw.dxfInt(77, 1);   // DIMTAD
    dw.dxfInt(78, 8);   // DIMZIN
    dw.dxfReal(140, s.textHeight);    // DIMTXT
    dw.dxfReal(141, 2.5);             // DIMCEN
    dw.dxfReal(143, 0.03937007874016);  // DIMALTF
    dw.dxfReal(144, s.linearFactor);  // DIMLFAC
    dw.dxfReal(147, s.textGap);       // DIMGAP
    dw.dxfInt(171, 3);
    dw.dxfInt(172, 1);
    dw.dxfInt(174, 1);
    dw.dxfInt(175, 1);
    dw.dxfInt(271, 1);
    dw.dxfInt(272, 2);
    dw.dxfInt(274, 3);
    dw.dxfInt(278, 0);
    dw.dxfInt(279, 2);
    dw.dxfInt(283, 0);
    dw.dxfInt(284, 8);
    dw.dxfHex(340, TextStyleHandle(s.textStyle.name));
    if (s.fixedExtensionLength > 0.0) {
        dw.dxfString(1001, "ACAD_DSTYLE_DIMEXT_ENABLED");
        dw.dxfInt(1070, 383);
        dw.dxfInt(1070, 1);
        dw.dxfString(1001, "ACAD_DSTYLE_DIMEXT_LENGTH");
        dw.dxfInt(1070, 378);
        dw.dxfReal(1040, s.fixedExtensionLength);
    }
}

void writeDimStyleTableEnd(DL_Dxf&, DL_WriterA& dw) {
    dw.dxfString(0, "ENDTAB");
    DimStyleHandleCounter() = kFirstDimStyleHandle;
}

void writeBlock(DL_Dxf& dxf, DL_WriterA& dw, const DL_BlockData& block, const std::string& path) {
    if (block.name.empty()) {
        platform::Err() << "DL_Dxf::writeBlock: " << "Block name must not be empty" << std::endl;
        return;
    }
    const std::string n = AsciiUpper(block.name);
    dw.dxfString(0, "BLOCK");
    if (IsAC1015(dxf)) {
        if (n == "*PAPER_SPACE") {
            dw.dxfHex(5, kPaperSpaceBlockHandle);
        } else if (n == "*MODEL_SPACE") {
            dw.dxfHex(5, kModelSpaceBlockHandle);
        } else if (n == "*PAPER_SPACE0") {
            dw.dxfHex(5, kPaperSpace0BlockHandle);
        } else {
            dw.handle();
        }
        dw.dxfString(100, "AcDbEntity");
        if (n == "*PAPER_SPACE") dw.dxfInt(67, 1);
        dw.dxfString(8, "0");
        dw.dxfString(100, "AcDbBlockBegin");
    }
    dw.dxfString(2, block.name);
    dw.dxfInt(70, path.empty() ? kBlockPlain : kBlockExternalReference);
    dw.dxfReal(10, block.bpx);
    dw.dxfReal(20, block.bpy);
    dw.dxfReal(30, block.bpz);
    dw.dxfString(3, block.name);
    dw.dxfString(1, path);
}

void WriteFrameHead(DL_Dxf& dxf, DL_WriterA& dw) {
    const StartupGlobals& g = Globals();
    writeHeader(dxf, dw);
    dw.sectionEnd();
    dw.sectionTables();
    writeVPort(dxf, dw);
    WriteLinetypeTable(dxf, dw, g.dashes);
    WriteLayerTable(dxf, dw, g.settings);
    WriteStyleTable(dxf, dw, g.styles);
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    WriteAppidTable(dxf, dw);
    WriteDimStyleTable(dxf, dw, g.dimStyles);
    WriteBlockRecordTable(dxf, dw);
    dw.sectionEnd();
    WriteBlocksSection(dxf, dw, g.layers);
    dw.sectionEntities();
}

void WriteFrameTail(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.sectionEnd();
    dxf.writeObjects(dw, "MY_OBJECTS");
    // The objects writer names this dictionary in the root dictionary; without it the name
    // would point at a handle that is never written.
    dxf.writeAppDictionary(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
}

void SetDrawingWriter(DrawingWriter writer) { ChosenWriter() = writer; }

DrawingWriter CurrentDrawingWriter() { return ChosenWriter(); }

bool OpenDrawing(DL_Dxf& dxf, DL_WriterA*& dw, const std::string& gbkFileName) {
    dw = nullptr;
    ReportUnreadConfiguration(Globals());
    // Each name is converted once, and what was checked is what is created.
    const std::optional<std::filesystem::path> folderName = platform::OutputNameFromGbk(kDrawingFolder);
    if (!folderName) {
        platform::Err() << "无法创建文件: " << ShownPath(gbkFileName) << "（路径名无法转换）" << std::endl;
        return false;
    }
    const std::filesystem::path folder = platform::CurrentDirectory() / *folderName;
    const platform::CheckedFileName name = platform::CheckOutputFileName(gbkFileName, folder);
    if (name.refusal) {
        platform::Err() << *name.refusal << std::endl;
        return false;
    }
    // A folder that cannot be created shows as the file that cannot be created, with the
    // folder's reason.
    int folderError = 0;
    platform::CreateFolder(folder, &folderError);
    // The document takes the version of the writer it is given; the library sets it only
    // through out(), which for an empty name opens nothing and gives no writer.
    dxf.out("", DL_Codes::AC1015);
    int fileError = 0;
    std::unique_ptr<DL_WriterA> writer = NewWriter(folder, name.onDisk, gbkFileName, fileError);
    if (!writer) {
        platform::Err() << "无法创建文件: " << ShownPath(gbkFileName) << Reason(folderError != 0 ? folderError : fileError)
                        << std::endl;
        return false;
    }
    dw = writer.release();
    WriteFrameHead(dxf, *dw);
    return true;
}

bool CloseDrawing(DL_Dxf& dxf, DL_WriterA*& dw) {
    std::unique_ptr<DL_WriterA> writer(dw);
    dw = nullptr;
    if (!writer) return false;
    WriteFrameTail(dxf, *writer);
    bool written;
    // Only the system's writer tells why a write or the close failed.
    std::string failure = kIncompleteDrawing;
    if (auto* own = dynamic_cast<DxfWriter*>(writer.get())) {
        written = own->Finish();
        if (!written) failure += Reason(own->LastError());
    } else {
        // The library's writer flushes after each real only: the texts at the end of the file
        // are still buffered, and a failure to write them shows only at the close.
        writer->close();
        written = !writer->openFailed();
    }
    // Only a file closed without error replaces the previous one.
    if (auto* output = dynamic_cast<StagedOutput*>(writer.get()); written && output != nullptr) {
        written = output->staged.Commit();
        if (!written) failure = CommitFailureMessage(*output);
    }
    writer.reset();
    if (!written) platform::Err() << failure << std::endl;
    return written;
}

std::optional<std::string> DrawingFileNameRefusal(const std::string& gbkFileName) {
    const std::optional<std::filesystem::path> folderName = platform::OutputNameFromGbk(kDrawingFolder);
    if (!folderName) return "无法创建文件: " + ShownPath(gbkFileName) + "（路径名无法转换）";
    return platform::CheckOutputFileName(gbkFileName, platform::CurrentDirectory() / *folderName).refusal;
}

UnclosedDrawingGuard::~UnclosedDrawingGuard() {
    delete dw_;
    dw_ = nullptr;
}

}  // namespace bridge
