/*
 * Builds a slab sheet under the fixture configuration, capturing what its constructor prints to
 * std::cout.
 */
#include "drawings/slab/slab_fixture.h"

#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/fixture_configuration.h"

#include <iostream>

namespace bridge::test {

SlabBridgeDrawing BuildFixtureSlab(std::string* report,
                                   const std::function<void(SlabBridgeInputs&)>& change) {
    // Must come before Globals() is read below, which supplies the fixture's Dim25 and text
    // styles.
    InstallFixtureConfiguration();
    SlabBridgeInputs inputs = FixedSlabBridgeInputs();
    if (change) change(inputs);
    const StartupGlobals& globals = Globals();
    CaptureStream out(std::cout);
    // The constructor itself prints the quantity report, so the capture has to be in place
    // already.
    SlabBridgeDrawing drawing(
        inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout, inputs.origin,
        globals.dimStyles.Dim25,
        {globals.styles.title, globals.styles.subtitle, globals.styles.annotation});
    // With a null report the captured text is simply dropped.
    if (report != nullptr) *report = out.Text();
    return drawing;
}

}  // namespace bridge::test
