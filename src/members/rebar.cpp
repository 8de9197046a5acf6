/*
 * Turns a bar diameter and a grade into the figures and texts of a bar schedule. A RebarType looks
 * its diameter up in a fixed table when it is constructed; a RebarItem then copies the type's
 * figures and multiplies them out for a number of bars. The text methods format those stored
 * results on request, so rounding stays in the printed text and does not enter the totals.
 * BarTypes constructs its ready-made types through the same lookup.
 */
#include "members/rebar.h"

#include "geometry/number_text.h"

#include <utility>

namespace bridge {
namespace {

struct BarTableRow {
    int diameter;             // mm
    double unitWeight;        // kg/m
    double area;              // mm²
    double ribbedOuterDiameter;  // mm, over the ribs of grade "HRB400"
};

constexpr BarTableRow kBarTable[] = {
    {6, 0.222, 28.27, 7.0},    {8, 0.395, 50.27, 9.3},    {10, 0.617, 78.54, 11.6},
    {12, 0.888, 113.1, 13.9},  {14, 1.21, 153.9, 16.2},   {16, 1.58, 201.1, 18.4},
    {18, 2.0, 254.5, 20.5},    {20, 2.47, 314.2, 22.7},   {22, 2.98, 380.1, 25.1},
    {25, 3.85, 490.9, 28.4},   {28, 4.83, 615.8, 31.6},   {32, 6.31, 804.2, 35.8},
};

// A diameter without a row has no weight, area or ribbed outer diameter.
BarTableRow FindRow(int diameter) {
    for (const BarTableRow& row : kBarTable) {
        if (row.diameter == diameter) return row;
    }
    return {diameter, 0.0, 0.0, 0.0};
}

}  // namespace

RebarType::RebarType(int diameter, std::string grade)
    : diameter_(diameter), grade_(std::move(grade)) {
    const BarTableRow row = FindRow(diameter);
    unitWeight_ = row.unitWeight;
    area_ = row.area;
    // Reads grade_, since the parameter has been moved from above. A 12 mm bar measures 13.9 mm in
    // grade "HRB400" and 12 mm in any other.
    outerDiameter_ = grade_ == kRibbedGrade ? row.ribbedOuterDiameter : static_cast<double>(diameter);
}

// The initialisers run in the order the header declares the members, so totalWeight_ must stay
// declared after unitWeight_ and totalLength_. Ten 12 mm bars of 250 cm give 10 × 250 × 0.01 = 25
// m and 0.888 × 25 = 22.2 kg.
RebarItem::RebarItem(std::string number, const RebarType& type, double length, int count)
    : number_(std::move(number)),
      grade_(type.Grade()),
      diameter_(type.Diameter()),
      length_(length),
      totalLength_(count * length * 0.01),
      count_(count),
      unitWeight_(type.UnitWeight()),
      totalWeight_(unitWeight_ * totalLength_),
      type_(type) {}

std::string RebarItem::DiameterText() const {
    const char* code = grade_ == kPlainGrade ? kPlainBarCode : kRibbedBarCode;
    return code + NumberToString(diameter_);
}

std::string RebarItem::LengthText() const { return FormatOneDecimal(length_); }
std::string RebarItem::CountText() const { return NumberToString(count_); }
std::string RebarItem::TotalLengthText() const { return FormatTwoDecimals(totalLength_); }
std::string RebarItem::UnitWeightText() const { return FormatThreeDecimals(unitWeight_); }
std::string RebarItem::TotalWeightText() const { return FormatOneDecimal(totalWeight_); }

BarTypes::BarTypes()
    : HPB300_6(6, kPlainGrade), HPB300_8(8, kPlainGrade), HPB300_10(10, kPlainGrade),
      HPB300_12(12, kPlainGrade), HPB300_14(14, kPlainGrade), HPB300_16(16, kPlainGrade),
      HPB300_18(18, kPlainGrade), HPB300_20(20, kPlainGrade), HPB300_22(22, kPlainGrade),
      HPB300_25(25, kPlainGrade), HPB300_28(28, kPlainGrade), HPB300_32(32, kPlainGrade),
      HRB400_6(6, kRibbedGrade), HRB400_8(8, kRibbedGrade), HRB400_10(10, kRibbedGrade),
      HRB400_12(12, kRibbedGrade), HRB400_14(14, kRibbedGrade), HRB400_16(16, kRibbedGrade),
      HRB400_18(18, kRibbedGrade), HRB400_20(20, kRibbedGrade), HRB400_22(22, kRibbedGrade),
      HRB400_25(25, kRibbedGrade), HRB400_28(28, kRibbedGrade), HRB400_32(32, kRibbedGrade) {}

}  // namespace bridge
