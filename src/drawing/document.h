// The frame every drawing file has: header, tables, blocks (standard blocks, the title frame
// "TK" and the bar dot "钢筋点"), the entities section the drawing routines fill, and the
// objects section with the end of file. Handles: frame records up to 49, entities from 4A,
// dimension styles 27 to 2C, the same in every drawing of a run.
#pragma once

#include "drawing/configuration.h"

#include <dl_dxf.h>
#include <dl_entities.h>
#include <dl_writer_ascii.h>

#include <optional>
#include <string>

namespace bridge {

// Starts "Drawing/<file name>" under the current directory (the folder when missing) as a
// temporary file in its folder and writes the frame up to the head of the entities section. `dw`
// receives the writer, owned by the caller until CloseDrawing. Reports a configuration that
// was not read: "数据文件读取失败..." for a missing one, what to mend for one without a known
// section (one saved as UTF-8 among them). A name that is not a plain file name in valid GBK, a
// name longer on disk than the file system allows, or a file that cannot be created (a folder at
// the name, a folder without write permission, a read-only or full file system; the message
// gives the system's reason), gives a message on standard error, no file, dw = nullptr and false:
// the caller then ends without writing anything.
bool OpenDrawing(DL_Dxf& dxf, DL_WriterA*& dw, const std::string& gbkFileName);

// What OpenDrawing reports when it refuses the file name (GBK) in the current directory, asked
// beforehand; nothing for a name it takes. Opens and creates nothing.
std::optional<std::string> DrawingFileNameRefusal(const std::string& gbkFileName);

// The writer OpenDrawing creates. Both write the same bytes; the choice exists so the speed of
// the two can be compared on the same drawing routine.
enum class DrawingWriter {
    kSystem,   // DxfWriter, buffered (the default)
    kLibrary,  // the library's DL_WriterA, which flushes the file after every real number
};
// Process-wide; applies to the drawings opened after the call.
void SetDrawingWriter(DrawingWriter writer);
DrawingWriter CurrentDrawingWriter();

// Ends the entities section, writes the objects section and the end of file, closes the file
// and destroys the writer (dw becomes nullptr). The file is written as a temporary file and
// replaces "Drawing/<file name>" only when it was written whole; false, with a message and the
// system's reason, when it could not be (the previous file then stays as it was); nothing happens
// for a null writer.
bool CloseDrawing(DL_Dxf& dxf, DL_WriterA*& dw);

// Holds the writer of an open drawing from OpenDrawing to CloseDrawing: a routine left before
// it closed the drawing (by an exception) destroys the writer, and the unfinished drawing is
// removed with its temporary file.
class UnclosedDrawingGuard {
public:
    explicit UnclosedDrawingGuard(DL_WriterA*& dw) : dw_(dw) {}
    ~UnclosedDrawingGuard();
    UnclosedDrawingGuard(const UnclosedDrawingGuard&) = delete;
    UnclosedDrawingGuard& operator=(const UnclosedDrawingGuard&) = delete;

private:
    DL_WriterA*& dw_;
};

// The two halves of the frame on any writer.
void WriteFrameHead(DL_Dxf& dxf, DL_WriterA& dw);
void WriteFrameTail(DL_Dxf& dxf, DL_WriterA& dw);

// The frame's own writers (the library's namesakes write other groups).
void writeHeader(DL_Dxf& dxf, DL_WriterA& dw);  // without its ENDSEC
void writeVPort(DL_Dxf& dxf, DL_WriterA& dw);
void writeDimStyleTableBegin(DL_Dxf& dxf, DL_WriterA& dw, int count);
// One DIMSTYLE record; its handle comes from the dimension-style counter (from 27).
void writeDimStyle(DL_Dxf& dxf, DL_WriterA& dw, const DimStyleSettings& style);
void writeDimStyleTableEnd(DL_Dxf& dxf, DL_WriterA& dw);
// A block head; a non-empty path makes the block an external reference to it.
void writeBlock(DL_Dxf& dxf, DL_WriterA& dw, const DL_BlockData& block, const std::string& path);

}  // namespace bridge
