// Small DXF files for the reading tests, written group by group: a LAYER table, a blocks
// section and an entities section, just what the library's reader needs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bridge::test {

using GroupList = std::vector<std::pair<int, std::string>>;

// Each group as two lines: the code, then the value.
std::string DxfGroups(const GroupList& groups);

struct FixtureLayer {
    std::string name;
    std::optional<std::string> colour;  // group 62; none: the record has no colour
};

// A file of a LAYER table (left out when `layers` is empty), the blocks and the entities.
std::string DxfText(const std::vector<FixtureLayer>& layers, const std::string& blocks,
                    const std::string& entities);

struct FixtureVertex {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0;  // written only when not 0
};

// An LWPOLYLINE on the layer, with its own colour when given, and the flags (1 closed).
std::string LwPolyline(const std::string& layer, std::optional<int> colour,
                       const std::vector<FixtureVertex>& vertices, int flags = 0);

}  // namespace bridge::test
