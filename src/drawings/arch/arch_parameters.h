// The catenary main arch ring: its parameter record (solved on construction), the reader of
// the parameter file "基本数据.tcl" and the checks that keep every later computation finite.
//
// The arch axis is y = f/(m − 1) · (cosh(k·ξ) − 1), ξ = x/(L/2), y measured down from the
// crown, k = arcosh m. Lengths are in centimetres, angles in radians.
#pragma once

#include <array>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace bridge {

// How the parameter file gives the span and the rise (any nonzero mode counts as the first).
enum ArchValueMode : int {
    kNetValues = 0,          // net span L0 and net rise f0 (of the intrados)
    kCalculationValues = 1,  // calculation span L and calculation rise f (of the axis)
};

// Convergence of the springing angle found from the net values: the tolerance is on the angle
// in radians; the pass limit only guards against inputs that settle too slowly (arch
// proportions settle within five passes).
constexpr double kSpringingAngleTolerance = 1e-7;
constexpr int kMaxSpringingAnglePasses = 1000;

class ArchAxisParams {
public:
    // Stores m, d, the step and the three unused values as given and solves the rest; mode
    // ≠ 0: span and rise are L and f, mode 0: they are L0 and f0. Does not validate: see
    // CheckArchInputs and CheckSolvedArch.
    ArchAxisParams(int mode, double span, double rise, double m, double d, double sixth,
                   double step, double eighth, double ninth);

    double Span() const { return span_; }                      // L, cm
    double NetSpan() const { return netSpan_; }                // L0, cm
    double RiseToSpan() const { return riseToSpan_; }          // f/L
    double NetRiseToSpan() const { return netRiseToSpan_; }    // f0/L0
    double Rise() const { return rise_; }                      // f, cm
    double NetRise() const { return netRise_; }                // f0, cm
    double AxisCoefficient() const { return m_; }              // m
    double Depth() const { return depth_; }                    // d, normal to the axis, cm
    double SixthValue() const { return sixth_; }
    double SectionStep() const { return step_; }               // cm, horizontal
    double EighthValue() const { return eighth_; }
    double NinthValue() const { return ninth_; }
    double SpringingAngle() const { return springingAngle_; }  // φj, radians
    double CatenaryConstant() const { return k_; }             // k = ln(m + √(m² − 1))
    // False when the springing angle from the net values had not settled after
    // kMaxSpringingAnglePasses passes (always true for calculation values).
    bool Converged() const { return converged_; }

private:
    void SolveFromCalculationValues();
    void SolveFromNetValues();

    double span_ = 0.0;
    double netSpan_ = 0.0;
    double riseToSpan_ = 0.0;
    double netRiseToSpan_ = 0.0;
    double rise_ = 0.0;
    double netRise_ = 0.0;
    double m_ = 0.0;
    double depth_ = 0.0;
    double sixth_ = 0.0;
    double step_ = 0.0;
    double eighth_ = 0.0;
    double ninth_ = 0.0;
    double springingAngle_ = 0.0;
    double k_ = 0.0;
    bool converged_ = true;
};

// The parameter file holds nine values; further ones are ignored.
constexpr int kArchParameterCount = 9;
// A line of the parameter file holds at most this many bytes before its line end.
constexpr std::size_t kMaxParameterLineBytes = 63;

// What the reader found: the values of the value lines (lines 2, 4, 6, …) in file order, and
// the number of the over-long line that ended the reading (0 when none did).
struct ArchParameterValues {
    std::vector<double> values;
    int overlongLine = 0;
};

// Reads label/value line pairs until the kArchParameterCount-th value line, the end of the
// stream or the first line of more than kMaxParameterLineBytes bytes (after one trailing
// carriage return is dropped, for files written on Windows), whichever comes first: nothing
// after the last value line needed is taken from the stream. Values are read as atof reads
// them in the C locale: leading space skipped, the longest numeric prefix, 0 when there is none.
ArchParameterValues ReadParameterValues(std::istream& in);

// The mode the first value stands for: nonzero when its truncation is nonzero (the value is
// checked to be finite first).
int ArchModeFromValue(double value);

// The longest span, rise or depth accepted, in cm (1000 km).
constexpr double kLargestArchLength = 1e8;

// The checks before solving, on the nine values in file order: all finite, m > 1, span > 0,
// rise > 0, depth ≥ 0, step > 0, and span, rise and depth at most kLargestArchLength. One GBK
// message line per failed rule, naming the value and the rule; nothing when all pass.
std::optional<std::string> CheckArchInputs(const std::array<double, kArchParameterCount>& values);

// The checks after solving: the net-value iteration converged, the solved constants are
// finite, the step is smaller than the half span L/2 (so at least one section lies besides
// the crown), there are at most kMaxSectionCount sections and every section value is finite.
std::optional<std::string> CheckSolvedArch(const ArchAxisParams& params);

// The record read from the stream and checked, or the GBK message that says why there is
// none (naming `fileName` where the file is at fault).
struct ArchParamsReading {
    std::optional<ArchAxisParams> params;
    std::string message;
};
ArchParamsReading ReadArchAxisParams(std::istream& in, const std::string& fileName);

// The same from the regular file at `path`, read no further than the values need. A read that
// fails, and a file that changes between its opening and the end of the reading (rewritten, cut
// short or appended to), give no record, with the message that says so (and the system's reason
// for a failed read) in place of the values' messages.
ArchParamsReading ReadArchAxisParamsFile(const std::filesystem::path& path, const std::string& fileName);

}  // namespace bridge
