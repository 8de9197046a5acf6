// Masses of the steel members: every plate and profile is the same structural steel, so a
// mass follows from a thickness or a section area alone.
#pragma once

namespace bridge::Tam {

// Density of steel, t/m³: kg/m² per mm of thickness, and kg/m per 1000 mm² of section.
inline constexpr double kSteelDensity = 7.85;

// The grade every steel plate and stiffener carries.
inline constexpr char kSteelGrade[] = "Q345";

// kg/m² of a plate `thickness` mm thick.
inline double ArealMass(double thickness) { return thickness * kSteelDensity; }

// kg/m of a member whose section is `area` mm².
inline double MassPerLength(double area) { return area * kSteelDensity * 0.001; }

// kg of a member `length` mm long.
inline double TotalMass(double length, double massPerLength) {
    return length * 0.001 * massPerLength;
}

}  // namespace bridge::Tam
