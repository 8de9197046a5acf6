/*
 * Builds DXF text in memory out of typed pieces. Everything ends in DxfGroups, which turns pairs
 * of code and value into lines; LwPolyline makes text that a caller hands to DxfText as blocks or
 * entities, and DxfText puts the sections and the end group around it. Bodies go in as given and
 * unchecked, so a caller can also build odd input.
 */
#include "samples/dxf_fixture.h"

#include <sstream>

namespace bridge::test {
namespace {

std::string Number(double value) {
    std::ostringstream text;
    // Seventeen significant digits bring a double back unchanged from text; the default of six
    // would write 1234.5678 as 1234.57.
    text.precision(17);
    text << value;
    return text.str();
}

std::string Section(const std::string& name, const std::string& body) {
    return DxfGroups({{0, "SECTION"}, {2, name}}) + body + DxfGroups({{0, "ENDSEC"}});
}

}  // namespace

std::string DxfGroups(const GroupList& groups) {
    std::string text;
    for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

std::string DxfText(const std::vector<FixtureLayer>& layers, const std::string& blocks,
                    const std::string& entities) {
    std::string text;
    if (!layers.empty()) {
        std::string table = DxfGroups({{0, "TABLE"}, {2, "LAYER"}, {70, std::to_string(layers.size())}});
        for (const FixtureLayer& layer : layers) {
            table += DxfGroups({{0, "LAYER"}, {2, layer.name}, {70, "0"}});
            if (layer.colour) table += DxfGroups({{62, *layer.colour}});
        }
        text += Section("TABLES", table + DxfGroups({{0, "ENDTAB"}}));
    }
    text += Section("BLOCKS", blocks);
    text += Section("ENTITIES", entities);
    return text + DxfGroups({{0, "EOF"}});
}

std::string LwPolyline(const std::string& layer, std::optional<int> colour,
                       const std::vector<FixtureVertex>& vertices, int flags) {
    GroupList groups = {{0, "LWPOLYLINE"}, {8, layer}};
    if (colour) groups.push_back({62, std::to_string(*colour)});
    groups.push_back({90, std::to_string(vertices.size())});
    groups.push_back({70, std::to_string(flags)});
    for (const FixtureVertex& v : vertices) {
        groups.push_back({10, Number(v.x)});
        groups.push_back({20, Number(v.y)});
        // The bulge follows the coordinates of its own vertex: {0, 0, 0.5} gives 10/0, 20/0,
        // 42/0.5.
        if (v.bulge != 0.0) groups.push_back({42, Number(v.bulge)});
    }
    return DxfGroups(groups);
}

}  // namespace bridge::test
