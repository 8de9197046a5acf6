// How a drawing routine ended, as the console program and a host of the library are told.
#pragma once

namespace bridge {

// Ordered from best to worst, so that the worse of two outcomes is the greater.
enum class DrawingOutcome : int {
    kWrittenWhole = 0,         // every output written whole, from inputs read clean
    kWrittenWithProblems = 1,  // every output written whole, but an input was reported (a
                               // setting missing, a line that could not be read)
    kNotWritten = 2,           // refused (the drawing holds only its frame) or an output not
                               // written whole
};

constexpr DrawingOutcome Worse(DrawingOutcome a, DrawingOutcome b) { return a < b ? b : a; }

}  // namespace bridge
