// The outcome an exported routine leaves for its calling thread. In child processes, since the
// routine's boundary installs the console layer.
#include "drawing/drawing_routine.h"

#include "bridgedraw.h"
#include "support/child_process.h"
#include "support/fixture_configuration.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace bridge {
namespace {

using RoutineBody = DrawingOutcome (*)(const std::string&);

DrawingOutcome Whole(const std::string&) { return DrawingOutcome::kWrittenWhole; }
DrawingOutcome WithProblems(const std::string&) { return DrawingOutcome::kWrittenWithProblems; }
DrawingOutcome NotWritten(const std::string&) { return DrawingOutcome::kNotWritten; }
DrawingOutcome Throws(const std::string&) { throw std::runtime_error("too few lengths"); }

// The routine's own outcome, made worse by a configuration that was not read (the drawing is
// still written) and by an exception that ended it; what the routine returns and what the thread
// is told afterwards agree.
TEST(DrawingRoutine, TheOutcomeIsTheRoutinesMadeWorseByTheConfigurationAndByAnException) {
    const struct {
        const char* name;
        bool configurationRead;
        RoutineBody run;
        int outcome;
    } cases[] = {
        {"whole, configuration read", true, Whole, BRIDGEDRAW_WRITTEN_WHOLE},
        {"with problems, configuration read", true, WithProblems, BRIDGEDRAW_WRITTEN_WITH_PROBLEMS},
        {"not written, configuration read", true, NotWritten, BRIDGEDRAW_NOT_WRITTEN},
        {"whole, no configuration", false, Whole, BRIDGEDRAW_WRITTEN_WITH_PROBLEMS},
        {"with problems, no configuration", false, WithProblems, BRIDGEDRAW_WRITTEN_WITH_PROBLEMS},
        {"not written, no configuration", false, NotWritten, BRIDGEDRAW_NOT_WRITTEN},
        {"an exception ended it", true, Throws, BRIDGEDRAW_NOT_WRITTEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ChildOutput child = test::RunInChild([&] {
            c.configurationRead ? test::InstallFixtureConfiguration() : test::InstallMissingConfiguration();
            const DrawingOutcome returned = RunDrawingRoutine("DrawTest", "t.dxf", c.run);
            std::cout << static_cast<int>(returned) << ' ' << LastDrawingOutcome();
        });
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_EQ(child.out, std::to_string(c.outcome) + ' ' + std::to_string(c.outcome));
    }
}

// Each thread is told of its own last routine, and of none before its first.
TEST(DrawingRoutine, EachThreadIsToldItsOwnLastOutcome) {
    const test::ChildOutput child = test::RunInChild([] {
        test::InstallFixtureConfiguration();
        std::cout << LastDrawingOutcome();
        RunDrawingRoutine("DrawTest", "t.dxf", NotWritten);
        std::thread other([] {
            std::cout << ' ' << LastDrawingOutcome();
            RunDrawingRoutine("DrawTest", "t.dxf", Whole);
            std::cout << ' ' << LastDrawingOutcome();
        });
        other.join();
        std::cout << ' ' << LastDrawingOutcome();
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "2 2 0 2");
}

bool innerRan = false;
DrawingOutcome innerOutcome = DrawingOutcome::kWrittenWhole;

DrawingOutcome Inner(const std::string&) {
    innerRan = true;
    return DrawingOutcome::kWrittenWhole;
}

DrawingOutcome CallsAnotherRoutine(const std::string&) {
    innerOutcome = RunDrawingRoutine("DrawTest1", "inner.dxf", Inner);
    return DrawingOutcome::kWrittenWhole;
}

// A routine called from inside a routine on the same thread (as a signal handler or a host's
// stream buffer would call it) does nothing and is not written, instead of waiting for the
// routine it is called from; that one goes on to its end. The child ends itself if it hangs.
TEST(DrawingRoutine, ARoutineCalledFromInsideARoutineOnItsThreadIsRefusedWithoutWaiting) {
    const test::ChildOutput child = test::RunInChild([] {
        alarm(20);
        test::InstallFixtureConfiguration();
        const DrawingOutcome outer = RunDrawingRoutine("DrawTest", "t.dxf", CallsAnotherRoutine);
        std::cout << (innerRan ? "ran" : "refused") << ' ' << static_cast<int>(innerOutcome) << ' '
                  << static_cast<int>(outer) << ' ' << LastDrawingOutcome();
    });
    EXPECT_TRUE(child.exitedCleanly);
    EXPECT_EQ(child.out, "refused 2 0 0");
    EXPECT_EQ(child.err, "");
}

}  // namespace
}  // namespace bridge
