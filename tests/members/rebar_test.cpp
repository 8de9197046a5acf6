/*
 * Checks steel bar data at three levels: a RebarType finds its unit weight and outer diameter from
 * diameter and grade, a RebarItem multiplies these into totals and table texts, and BarTypes holds
 * ready-made types that Globals() also exposes. Lengths go in as centimetres and come out as
 * metres, with weights in kilograms. A diameter outside the table gives a unit weight of 0 rather
 * than an error, and that 0 carries through to the item's total.
 */
#include "members/rebar.h"

#include "drawing/configuration.h"

#include <gtest/gtest.h>

namespace bridge {
namespace {

TEST(RebarType, TakesTableValuesByDiameterAndGrade) {
    struct Case {
        int diameter;
        const char* grade;
        double unitWeight;
        double outerDiameter;
    };
    // The unit weight follows the diameter whatever the grade, but the enlarged outer diameter
    // needs exactly "HRB400": "hrb400" and "HRB500" keep the nominal 20 and 25. The unlisted 13
    // gives an outer diameter of 0 as HRB400 but 13 as HPB300.
    const Case cases[] = {
        {12, "HRB400", 0.888, 13.9}, {12, "HPB300", 0.888, 12.0},
        {13, "HRB400", 0.0, 0.0},    {13, "HPB300", 0.0, 13.0},
        {20, "hrb400", 2.47, 20.0},  {6, "HRB400", 0.222, 7.0},
        {32, "HRB400", 6.31, 35.8},  {25, "HRB500", 3.85, 25.0},
        {18, "HRB400", 2.0, 20.5},   {0, "HRB400", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const RebarType type(c.diameter, c.grade);
        SCOPED_TRACE(std::to_string(c.diameter) + " " + c.grade);
        EXPECT_EQ(type.Diameter(), c.diameter);
        EXPECT_EQ(type.Grade(), c.grade);
        EXPECT_DOUBLE_EQ(type.UnitWeight(), c.unitWeight);
        EXPECT_DOUBLE_EQ(type.OuterDiameter(), c.outerDiameter);
    }
}

TEST(RebarItem, DerivesTotalsAndTexts) {
    const RebarType plain10(10, "HPB300");
    const RebarItem item("N1", plain10, 590.0, 50);
    EXPECT_DOUBLE_EQ(item.TotalLength(), 295.0);       // 50 × 590 cm × 0.01
    EXPECT_DOUBLE_EQ(item.TotalWeight(), 182.015);     // 0.617 kg/m × 295 m
    EXPECT_EQ(item.Number(), "N1");
    // The literal is split because a hex escape takes in every hex digit after it, so the 10 would
    // otherwise join \xA1.
    EXPECT_EQ(item.DiameterText(), "\xAA\xA1" "10");
    EXPECT_EQ(item.LengthText(), "590.0");
    EXPECT_EQ(item.CountText(), "50");
    EXPECT_EQ(item.TotalLengthText(), "295.00");
    EXPECT_EQ(item.UnitWeightText(), "0.617");
    EXPECT_EQ(item.TotalWeightText(), "182.0");

    // Every grade other than exactly "HPB300" is marked ribbed.
    EXPECT_EQ(RebarItem("N2", RebarType(12, "HRB400"), 100, 1).DiameterText(), "\xAA\xA3" "12");
    EXPECT_EQ(RebarItem("N3", RebarType(25, "HRB500"), 100, 1).DiameterText(), "\xAA\xA3" "25");
    EXPECT_EQ(RebarItem("N4", RebarType(8, "hpb300"), 100, 1).DiameterText(), "\xAA\xA3" "8");

    // Diameter 13 has no unit weight, so the weight is 0 while the length is still 4 × 250 cm = 10
    // m.
    const RebarItem none("N5", RebarType(13, "HRB400"), 250.0, 4);
    EXPECT_DOUBLE_EQ(none.TotalLength(), 10.0);
    EXPECT_EQ(none.TotalWeight(), 0.0);
    EXPECT_EQ(RebarItem("N6", plain10, 0.0, 7).TotalWeightText(), "0.0");
}

TEST(RebarItem, OwnsACopyOfItsType) {
    RebarType type(16, "HRB400");
    const RebarItem item("N1", type, 100.0, 2);
    // Reassigning the caller's object must not reach the item, which still reports the values of
    // the ribbed 16.
    type = RebarType(8, "HPB300");
    EXPECT_EQ(item.Type().Diameter(), 16);
    EXPECT_DOUBLE_EQ(item.Type().OuterDiameter(), 18.4);
    EXPECT_EQ(item.Grade(), "HRB400");
}

TEST(BarTypes, TwentyFourTypesByGradeAndDiameter) {
    const BarTypes bars;
    const RebarType* plain[] = {&bars.HPB300_6,  &bars.HPB300_8,  &bars.HPB300_10, &bars.HPB300_12,
                                &bars.HPB300_14, &bars.HPB300_16, &bars.HPB300_18, &bars.HPB300_20,
                                &bars.HPB300_22, &bars.HPB300_25, &bars.HPB300_28, &bars.HPB300_32};
    const RebarType* ribbed[] = {&bars.HRB400_6,  &bars.HRB400_8,  &bars.HRB400_10, &bars.HRB400_12,
                                 &bars.HRB400_14, &bars.HRB400_16, &bars.HRB400_18, &bars.HRB400_20,
                                 &bars.HRB400_22, &bars.HRB400_25, &bars.HRB400_28, &bars.HRB400_32};
    // The index ties five arrays together, so a new diameter needs an entry at the same place in
    // each, and the loop bound must grow with them.
    const int diameters[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32};
    const double weights[] = {0.222, 0.395, 0.617, 0.888, 1.21, 1.58,
                              2.0,   2.47,  2.98,  3.85,  4.83, 6.31};
    const double outer[] = {7.0, 9.3, 11.6, 13.9, 16.2, 18.4, 20.5, 22.7, 25.1, 28.4, 31.6, 35.8};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(diameters[i]);
        EXPECT_EQ(plain[i]->Grade(), "HPB300");
        EXPECT_EQ(plain[i]->Diameter(), diameters[i]);
        EXPECT_DOUBLE_EQ(plain[i]->UnitWeight(), weights[i]);
        EXPECT_DOUBLE_EQ(plain[i]->OuterDiameter(), diameters[i]);
        EXPECT_EQ(ribbed[i]->Grade(), "HRB400");
        EXPECT_EQ(ribbed[i]->Diameter(), diameters[i]);
        EXPECT_DOUBLE_EQ(ribbed[i]->UnitWeight(), weights[i]);
        EXPECT_DOUBLE_EQ(ribbed[i]->OuterDiameter(), outer[i]);
    }
    EXPECT_EQ(Globals().bars.HRB400_12.Diameter(), 12);
}

}  // namespace
}  // namespace bridge
