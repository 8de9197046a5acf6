// Whole drawings for tests: written through OpenDrawing / CloseDrawing in the current directory
// (a temporary one), and the checks every written drawing must pass.
#pragma once

#include "support/dxf_reader.h"

#include <filesystem>
#include <functional>
#include <string>

class DL_Dxf;
class DL_WriterA;

namespace bridge::test {

// Opens "Drawing/<gbkName>", runs `draw` on the open entities section, closes the drawing and
// returns the file's path. A drawing that fails to open or close fails the test.
std::filesystem::path WriteTestDrawing(const std::string& gbkName,
                                       const std::function<void(DL_Dxf&, DL_WriterA*)>& draw);

// Every group of a number code holds a finite number (no "nan", no "inf").
void ExpectOnlyFiniteNumbers(const DxfFile& file);

}  // namespace bridge::test
