// Runs draw calls against a fresh AC1015 document and reads back what they wrote: the entities
// of the ENTITIES section, in order, with their groups.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <dl_attributes.h>
#include <dl_entities.h>

#include "support/dxf_reader.h"

class DL_Dxf;
class DL_WriterA;

namespace bridge::test {

using DrawCalls = std::function<void(DL_Dxf& dxf, DL_WriterA* dw)>;

// The entities written by `draw` between the opening and the end of an ENTITIES section, in a
// file of a fresh temporary directory.
std::vector<Record> CaptureEntities(const DrawCalls& draw);

// The entity types in order, for sequence checks.
std::vector<std::string> EntityTypes(const std::vector<Record>& entities);

// A layer record as the configuration makes them (colour by layer, default line weight).
DL_Attributes TestLayer(const std::string& name);

// A text style with the given last-used height and width factor, fixed height 0.
DL_StyleData TestStyle(const std::string& name, double height, double widthFactor);

}  // namespace bridge::test
