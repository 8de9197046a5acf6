/*
 * Produces DXF groups by writing a real file and parsing it back, and compares such a list with
 * the expected one through non-fatal gtest checks, so one run shows every difference.
 */
#include "support/group_sequence.h"

#include "support/temp_dir.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace bridge::test {

void ExpectGroups(const std::vector<Group>& actual, const std::vector<ExpectedGroup>& expected) {
    const size_t n = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < n; ++i) {
        const Group& a = actual[i];
        const ExpectedGroup& e = expected[i];
        EXPECT_EQ(a.code, e.code) << "group #" << i << " (value '" << a.value << "')";
        if (e.isReal) {
            // NAN remains when the text is no number and fails the comparison, so a bad value is
            // reported instead of ending the test.
            double value = NAN;
            try {
                value = std::stod(a.value);
            } catch (const std::exception&) {
            }
            // The tolerance is relative above 1 and absolute below: 2e-6 for 2000, 1e-9 for 0.5.
            EXPECT_NEAR(value, e.real, 1e-9 * std::max(1.0, std::fabs(e.real)))
                << "group #" << i << " code " << a.code << " '" << a.value << "'";
        } else {
            EXPECT_EQ(a.value, e.text) << "group #" << i << " code " << a.code;
        }
    }
    EXPECT_EQ(actual.size(), expected.size()) << "number of groups";
}

std::vector<Group> WrittenGroups(const std::function<void(DL_Dxf&, DL_WriterA&)>& body) {
    ScopedTempDir dir;
    DL_Dxf dxf;
    {
        std::unique_ptr<DL_WriterA> dw(dxf.out("groups.dxf", DL_Codes::AC1015));
        if (!dw) {
            ADD_FAILURE() << "cannot create the test file";
            return {};
        }
        body(dxf, *dw);
        // The file has to be closed before it is read back below, or buffered output could be
        // lacking.
        dw->close();
    }
    return ParseDxf(ReadFileBytes(dir.Path() / "groups.dxf")).groups;
}

}  // namespace bridge::test
