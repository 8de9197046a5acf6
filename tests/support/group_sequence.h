// Exact group-sequence checks of DXF output: write with a bare writer, then compare every group
// (code and value) against an expected list, reals numerically where their text is inexact.
#pragma once

#include "support/dxf_reader.h"

#include <functional>
#include <string>
#include <vector>

class DL_Dxf;
class DL_WriterA;

namespace bridge::test {

struct ExpectedGroup {
    int code;
    std::string text;   // compared byte for byte unless `isReal`
    bool isReal = false;
    double real = 0.0;  // compared within 1e-9 relative
};

inline ExpectedGroup G(int code, std::string text) { return {code, std::move(text)}; }
inline ExpectedGroup R(int code, double value) { return {code, std::string(), true, value}; }

// Each difference is one test failure naming its index; a length difference is one more.
void ExpectGroups(const std::vector<Group>& actual, const std::vector<ExpectedGroup>& expected);

// Runs `body` on a fresh AC1015 document and a stock writer on a temporary file and returns
// the groups written.
std::vector<Group> WrittenGroups(const std::function<void(DL_Dxf&, DL_WriterA&)>& body);

}  // namespace bridge::test
