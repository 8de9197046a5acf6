// The geometry self-check of the steel box drawing and its sample entities: a report on the
// standard output that exercises the kernel's records (lines, circles, bulge segments, points and
// vertices with their operators), and eleven entities at the head of the drawing that exercise
// the polylines and the annotation objects. The report's last lines are printed between the
// samples that they belong to.
#pragma once

class DL_Dxf;
class DL_WriterA;

namespace bridge {

// Prints the report and writes the samples into the open entities section, in this order:
//   report lines on lines, circles, a straight bulge segment, points and vertices;
//   1  a given-text length label "G2" (TEXT, LINE, LINE);
//   2  a brick hatch of a circle with three small circles (HATCH), after the vertex listings
//      of a filleted square and of its offset, and before the line "测试";
//   3  four leader labels at 90, 160, 210 and 270° (each LWPOLYLINE, TEXT, TEXT, TEXT);
//   4  a metres-only station label (TEXT, LINE), then the report of a clockwise 45° arc;
//   5  the outline between two such arcs and two cutting lines (LWPOLYLINE);
//   6  a circle with its diametric dimension (CIRCLE, DIMENSION);
//   7  a circle with a radial dimension (CIRCLE, DIMENSION);
//   8  an arc with a radial dimension (ARC, DIMENSION);
//   9  two lines with their angular dimension (LINE, LINE, DIMENSION);
//  10  two lines with a three-point angular dimension (LINE, LINE, DIMENSION);
//  11  a coordinate label (LWPOLYLINE, TEXT, TEXT, TEXT).
// Everything is built from fixed values with the global layers, the text style "标注" and the
// dimension styles Dim100 and Dim50. A null writer writes nothing; the report is printed anyway.
void RunSelfCheckAndSamples(DL_Dxf& dxf, DL_WriterA* dw);

}  // namespace bridge
