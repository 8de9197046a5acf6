/*
 * Tests the audit helper from both sides: a drawing made by the drawing code must pass, while a
 * missing file, a malformed one and a readable one with a bad layer name must fail. The reports
 * are checked too, to show that a failure has the expected cause.
 */
#include "support/ezdxf_audit.h"

#include "drawing/document.h"
#include "support/fixture_configuration.h"
#include "support/temp_dir.h"

#include <fstream>

namespace bridge::test {
namespace {

TEST(EzdxfAudit, FrameOnlyDrawingReadsAndAuditsWithoutErrors) {
    InstallFixtureConfiguration();
    RunInTempDir([](const std::filesystem::path& dir) {
        DL_Dxf dxf;
        DL_WriterA* dw = nullptr;
        ASSERT_TRUE(OpenDrawing(dxf, dw, "frame.dxf"));
        // The audit comes after closing, so it reads the finished file. A failed ASSERT_TRUE
        // leaves only the lambda, which is enough to skip the audit.
        ASSERT_TRUE(CloseDrawing(dxf, dw));
        EXPECT_TRUE(AuditedWithoutErrors(dir / "Drawing" / "frame.dxf"));
    });
}

TEST(EzdxfAudit, FailsForMissingAndBrokenFiles) {
    RunInTempDir([](const std::filesystem::path& dir) {
        const EzdxfAuditResult missing = EzdxfAudit(dir / "missing.dxf");
        EXPECT_FALSE(missing.passed);
        // The file name in the report shows that Python ran and tried this file; the message for a
        // failed start names just the interpreter.
        EXPECT_NE(missing.report.find("missing.dxf"), std::string::npos) << missing.report;

        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the audit opens it.
        std::ofstream(dir / "broken.dxf") << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n";
        EXPECT_FALSE(EzdxfAudit(dir / "broken.dxf").passed);
    });
}

// A file ezdxf reads but whose audit finds an error it cannot fix: a layer name with a
// character layer names may not hold.
TEST(EzdxfAudit, FailsForAnAuditErrorInAReadableFile) {
    InstallFixtureConfiguration();
    RunInTempDir([](const std::filesystem::path& dir) {
        DL_Dxf dxf;
        DL_WriterA* dw = nullptr;
        ASSERT_TRUE(OpenDrawing(dxf, dw, "bad.dxf"));
        dxf.writeLine(*dw, DL_LineData(0, 0, 0, 1, 1, 0), DL_Attributes("a<b", 2, -1, "BYLAYER", 1.0));
        ASSERT_TRUE(CloseDrawing(dxf, dw));
        const EzdxfAuditResult result = EzdxfAudit(dir / "Drawing" / "bad.dxf");
        EXPECT_FALSE(result.passed);
        // The script prints "error:" only for audit findings, so this tells a failed audit from a
        // failed read.
        EXPECT_NE(result.report.find("error: Invalid layer name \"a<b\""), std::string::npos)
            << result.report;
    });
}

}  // namespace
}  // namespace bridge::test
