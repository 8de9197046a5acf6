// Reinforcing-bar types (one bar size in one steel grade, from the built-in tables) and bar
// items (one line of a bar schedule).
#pragma once

#include <string>

namespace bridge {

// The grade symbols of bar texts: GBK user-area byte pairs (no Unicode character), written
// raw before the diameter.
inline constexpr char kPlainBarCode[] = "\xAA\xA1";  // grade "HPB300" (plain bars)
inline constexpr char kRibbedBarCode[] = "\xAA\xA3";  // every other grade (ribbed bars)

inline constexpr char kPlainGrade[] = "HPB300";
inline constexpr char kRibbedGrade[] = "HRB400";

class RebarType {
public:
    // Unit weight and area from the table row of the diameter (0 for a diameter without a
    // row); the outer diameter from the table for the grade "HRB400" exactly, else the
    // nominal diameter.
    RebarType(int diameter, std::string grade);

    int Diameter() const { return diameter_; }
    std::string Grade() const { return grade_; }
    double UnitWeight() const { return unitWeight_; }  // kg/m
    double OuterDiameter() const { return outerDiameter_; }  // mm

private:
    int diameter_;        // nominal, mm
    std::string grade_;
    double unitWeight_;
    double outerDiameter_;
    double area_;  // mm²; kept with the type, no reader needs it
};

class RebarItem {
public:
    // length: one bar, cm. Total length (m) = (count × length) × 0.01; total weight (kg) =
    // unit weight × total length. The item keeps its own copy of the type.
    RebarItem(std::string number, const RebarType& type, double length, int count);

    // The schedule texts, each a new text.
    std::string Number() const { return number_; }
    std::string DiameterText() const;    // grade symbol + diameter (AA A3 then "12")
    std::string LengthText() const;      // "%.1f" cm
    std::string CountText() const;
    std::string TotalLengthText() const;  // "%.2f" m
    std::string UnitWeightText() const;   // "%.3f" kg/m
    std::string TotalWeightText() const;  // "%.1f" kg

    // The values behind the texts, for the weight summaries.
    const std::string& Grade() const { return grade_; }
    int Diameter() const { return diameter_; }
    double Length() const { return length_; }
    double TotalLength() const { return totalLength_; }
    int Count() const { return count_; }
    double UnitWeight() const { return unitWeight_; }
    double TotalWeight() const { return totalWeight_; }
    const RebarType& Type() const { return type_; }

private:
    std::string number_;
    std::string grade_;
    int diameter_;
    double length_;       // cm
    double totalLength_;  // m
    int count_;
    double unitWeight_;   // kg/m
    double totalWeight_;  // kg
    RebarType type_;
};

// The 24 bar types of the start-up globals (configuration.h: Globals().bars), built in this
// order: grade "HPB300" for 6 … 32 mm, then grade "HRB400" for the same diameters.
struct BarTypes {
    BarTypes();

    RebarType HPB300_6, HPB300_8, HPB300_10, HPB300_12, HPB300_14, HPB300_16, HPB300_18,
        HPB300_20, HPB300_22, HPB300_25, HPB300_28, HPB300_32;
    RebarType HRB400_6, HRB400_8, HRB400_10, HRB400_12, HRB400_14, HRB400_16, HRB400_18,
        HRB400_20, HRB400_22, HRB400_25, HRB400_28, HRB400_32;
};

}  // namespace bridge
