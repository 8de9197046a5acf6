// The slab bridge's parameter file 板桥数据.ini: its sections and keys, the value each key takes
// when the file leaves it out (the fixed slab's, or one derived for the slab given), and the
// checks that refuse a slab the sheet cannot draw soundly.
//
// Lengths are millimetres. docs/inputs.md lists the keys, ranges, derivations and refusals.
#pragma once

#include "drawing/parameter_file.h"
#include "drawings/slab/slab_bridge.h"

#include <string>

namespace bridge {

inline constexpr char kSlabParameterFileName[] = "板桥数据.ini";

// The slab's inputs from the file (every key left out takes its fixed or derived value), every
// value that does not make a slab refused in `reads`. The origin is the fixed one.
SlabBridgeInputs ReadSlabBridgeInputs(ParameterReads& reads);

// The stirrup positions across the section for a slab whose 箍筋布置 is left out: the bottom bar
// row less one bottom spacing, in end steps and middle steps that are whole multiples of the
// bottom spacing (each stirrup then encloses bottom bars): middle steps of the largest multiple
// not above 400, as many as leave each end step at least one middle step, the rest halved
// into the two end steps (the left one a bottom spacing longer when it does not halve).
// Empty when the row holds no whole bottom spacing beyond the first.
std::string DerivedStirrupSpacing(const SlabBridgeInputs& inputs);

// The transverse bar positions along the slab for a slab whose 横向钢筋布置 is left out: the slab
// length less the first bar's distance at both ends, in a middle zone of 150 steps about half
// the row long (the whole number of steps nearest to half of it) and at each end a dense zone
// of 100 steps, each zone's remainder (at least one dense step, shorter than two) standing
// between it and the middle zone. Empty when the row has no length.
std::string DerivedTransverseBarSpacing(const SlabBridgeInputs& inputs);

// The two notations as values, compared with the fixed slab's: the inputs are the fixed slab's
// (however its notations are written), whose sheet keeps the schedule's constants and the
// sheet's own placement.
bool IsFixedSlab(const SlabBridgeInputs& inputs);

}  // namespace bridge
