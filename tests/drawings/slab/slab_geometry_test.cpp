#include "drawings/slab/slab_geometry.h"

#include <gtest/gtest.h>


namespace bridge {
namespace {

// The sheet places its bar polylines on the end bars of five rows; it checks them first, so an
// empty row is reported by name instead of taken apart.
TEST(SlabGeometry, EmptyRowNamesTheFirstRowWithoutADot) {
    const std::vector<SolidCircle> two = BarDots({DL_PointData(0, 0, 0), DL_PointData(100, 0, 0)});
    const std::vector<SolidCircle> none;
    EXPECT_EQ(EmptyRow({{"a", &two}, {"b", &two}}), std::nullopt);
    EXPECT_EQ(EmptyRow({{"a", &two}, {"b", &none}, {"c", &none}}), "b");
    EXPECT_EQ(EmptyRow({{"a", &none}}), "a");
    EXPECT_EQ(EmptyRow({}), std::nullopt);

    EXPECT_EQ(FirstCentre(two).x, 0.0);
    EXPECT_EQ(LastCentre(two).x, 100.0);
}

}  // namespace
}  // namespace bridge
