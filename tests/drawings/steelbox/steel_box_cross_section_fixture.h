// The cross sections as the steel box sheet builds them: four origins, the six profiles and
// the fixture configuration's Dim50 (scale 13) with the section style list.
#pragma once

#include "drawing/configuration.h"
#include "drawings/steelbox/steel_box_cross_section.h"
#include "drawings/steelbox/steel_box_input.h"
#include "members/steel_profile.h"

#include <vector>

namespace bridge::test {

// s of the fixture's Dim50.
inline constexpr double kSectionScale = 13.0;

inline std::vector<DL_VertexData> SheetOrigins() {
    return {DL_VertexData(0, 0, 0, 0), DL_VertexData(0, 6000, 0, 0),
            DL_VertexData(15000, 6000, 0, 0), DL_VertexData(15000, 0, 0, 0)};
}

// The six profiles: flat bars 120 × 10 at (0, 6000) (the cantilevers' turned half a turn, the
// left web's a quarter turn clockwise, the inner webs' mirrored and a quarter turn back) and
// the 200 × 12 bulb flat at the origin.
struct SheetProfiles {
    SheetProfiles()
        : cantileverFlat(DL_VertexData(0, 6000, 0, 0), 120.0, 10.0, false),
          bulb(DL_VertexData(0, 0, 0, 0), "200x12", false),
          bottomFlat(DL_VertexData(0, 6000, 0, 0), 120.0, 10.0, false),
          leftWebFlat(DL_VertexData(0, 6000, 0, 0), 120.0, 10.0, false),
          innerWebFlat(DL_VertexData(0, 6000, 0, 0), 120.0, 10.0, true) {
        cantileverFlat.RotateTo(180.0);
        leftWebFlat.RotateTo(-90.0);
        innerWebFlat.RotateTo(90.0);
    }

    Tam::SteelPlateSteel cantileverFlat;
    Tam::BulbFlatSteel bulb;
    Tam::SteelPlateSteel bottomFlat;
    Tam::SteelPlateSteel leftWebFlat;
    Tam::SteelPlateSteel innerWebFlat;
};

inline std::vector<DL_StyleData> SectionStyles() {
    const TextStyles& t = Globals().styles;
    return {t.title, t.subtitle, t.annotation, t.table};
}

inline SteelBoxCrossSection BuildSections(
    const SteelBoxInput& input = SteelBoxInput(SheetOrigins()),
    const DimStyleSettings& style = Globals().dimStyles.Dim50,
    const std::vector<DL_StyleData>& styles = SectionStyles()) {
    const SheetProfiles p;
    return SteelBoxCrossSection(input, p.cantileverFlat, p.bulb, p.bulb, p.bottomFlat,
                                p.leftWebFlat, p.innerWebFlat, style, styles);
}

}  // namespace bridge::test
