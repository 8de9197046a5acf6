// Reads a DXF file with ezdxf, the independent reader of the tests, and audits it: a drawing
// passes when ezdxf reads it (texts decoded as GB18030, which also covers the bar-grade bytes
// AA A1 / AA A3) and its audit finds no error. Fixes are allowed: ezdxf repairs owner handles
// and drops DIMENSION entities without a geometry block, which CAD programs regenerate.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace bridge::test {

struct EzdxfAuditResult {
    bool passed = false;
    std::string report;  // the audit's errors and fixes, or why the file could not be read
};

EzdxfAuditResult EzdxfAudit(const std::filesystem::path& dxfFile);

// For EXPECT_TRUE(AuditedWithoutErrors(path)); the report is the failure message.
::testing::AssertionResult AuditedWithoutErrors(const std::filesystem::path& dxfFile);

}  // namespace bridge::test
