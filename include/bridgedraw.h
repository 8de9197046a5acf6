/* bridgedraw: bridge construction drawings written as ASCII DXF R2000 files.
 *
 * Each routine takes one file name (GBK bytes, a plain file name without a directory part),
 * writes that drawing into the folder "Drawing/" under the current directory and reports on
 * standard output. The arch routine also writes its coordinate workbook into "Doc/".
 * ReadPolyLine reads the named DXF file (a path, relative to the current directory or absolute)
 * and writes "Drawing/Polyline.dxf". The routines return nothing and report on the console;
 * LastDrawingOutcome then tells the calling thread how its last routine ended.
 *
 * One routine runs at a time in a process: a call made while another thread's routine runs waits
 * for it to end. A routine called from inside a routine on the same thread (from a signal
 * handler, or a stream buffer of the host that the routine writes through) does nothing and
 * ends as BRIDGEDRAW_NOT_WRITTEN.
 */
#ifndef BRIDGEDRAW_H
#define BRIDGEDRAW_H

#define BRIDGEDRAW_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

BRIDGEDRAW_API void DrawArchAxis(const char* fileName);
BRIDGEDRAW_API void DrawSlabBridge(const char* fileName);
BRIDGEDRAW_API void DrawSteelBox(const char* fileName);
BRIDGEDRAW_API void DrawTest(const char* fileName);
BRIDGEDRAW_API void DrawTest1(const char* fileName);
BRIDGEDRAW_API void ReadPolyLine(const char* fileName);

/* How a routine ended, as LastDrawingOutcome tells it; a greater value is a worse end. */
enum {
    /* Every output written whole, from inputs read clean. */
    BRIDGEDRAW_WRITTEN_WHOLE = 0,
    /* Every output written whole, but a problem of the inputs was reported: the configuration or
     * a setting in it missing, a line of it or of the slab's or the girder's parameter file that
     * could not be read or that repeats a key; for ReadPolyLine, a file that could not be read,
     * an entity left out of it, or no polyline taken. */
    BRIDGEDRAW_WRITTEN_WITH_PROBLEMS = 1,
    /* Refused (a file name that is not a plain one, parameters that make no bridge: the drawing
     * then holds only its frame), ended by an error, or an output not written whole. */
    BRIDGEDRAW_NOT_WRITTEN = 2
};

/* The outcome of the calling thread's last routine (one of the values above); another thread's
 * routines do not change it. BRIDGEDRAW_NOT_WRITTEN before the thread's first routine. Never
 * waits. */
BRIDGEDRAW_API int LastDrawingOutcome(void);

#ifdef __cplusplus
}
#endif

#endif
