/* bridgedraw: bridge construction drawings written as ASCII DXF R2000 files.
 *
 * Each routine takes one file name (GBK bytes, a plain file name without a directory part),
 * writes that drawing into the folder "Drawing/" under the current directory and reports on
 * standard output. The arch routine also writes its coordinate workbook into "Doc/".
 * ReadPolyLine reads the named DXF file (a path, relative to the current directory or absolute)
 * and writes "Drawing/Polyline.dxf". The routines return nothing; failures are reported on the console.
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

#ifdef __cplusplus
}
#endif

#endif
