// The slab bridge sheet built as the slab routine builds it, with the fixture configuration:
// drawing scale s = 11 (Dim25), title height 5.5, annotation height 2.75, width factor 0.7,
// linear factor 1.5.
#pragma once

#include "drawings/slab/slab_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace bridge::test {

// The fixture's drawing scale of Dim25.
constexpr double kSlabScale = 11.0;

// The elevation title "立面图" is 6 bytes of height 5.5 × 11 = 60.5: 6 × 60.5 × 5/7 × 0.7 =
// 181.5 wide. F = O + (181.5 / 2 − 6000 / 2, −15 × 11); G = F + (0, 100 × 11); O = (20000, 2000).
inline const DL_PointData kFixtureF(20000 + 90.75 - 3000, 2000 - 165, 0);
inline const DL_PointData kFixtureG(20000 + 90.75 - 3000, 2000 - 165 + 1100, 0);

// Installs the fixture configuration and builds the sheet from the fixed inputs, changed by
// `change` first; the quantity report goes to `report` instead of the console.
SlabBridgeDrawing BuildFixtureSlab(std::string* report = nullptr,
                                   const std::function<void(SlabBridgeInputs&)>& change = {});

// A suite whose tests read one fixture sheet, built once for the suite.
class FixtureSlabSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { drawing_ = std::make_unique<SlabBridgeDrawing>(BuildFixtureSlab()); }
    static void TearDownTestSuite() { drawing_.reset(); }
    static const SlabBridgeDrawing& Drawing() { return *drawing_; }

private:
    static inline std::unique_ptr<SlabBridgeDrawing> drawing_;
};

}  // namespace bridge::test
