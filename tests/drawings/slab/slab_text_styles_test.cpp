// Which of the sheet's three text styles each text of the slab bridge sheet takes. The sheet is
// given renamed copies of the styles, so a text that took a global style instead of the sheet's
// own (or the title style instead of the subtitle style) shows by its style name: the view
// titles and table titles take the title style, scale texts, table cells and notes the subtitle
// style, every label, mark, stirrup text, the section mark and the straight-bar sketches the
// annotation style; the legged, bent and stirrup sketches keep the global style "标注".
#include "drawings/slab/slab_fixture.h"

#include "drawing/configuration.h"
#include "support/capture_stream.h"
#include "support/fixture_configuration.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace bridge {
namespace {

const std::string kTitle = "sheet title";
const std::string kSubtitle = "sheet subtitle";
const std::string kAnnotation = "sheet annotation";
const std::string kGlobalAnnotation = "标注";

struct StyledText {
    std::string what;
    std::string style;
};

void AddTexts(std::vector<StyledText>& to, const std::string& what,
              const std::vector<TextEntity>& texts) {
    for (const TextEntity& text : texts) to.push_back({what, text.Style()});
}

void AddCallout(std::vector<StyledText>& to, const std::string& what,
                const Tam::Label_Sample& callout) {
    AddTexts(to, what, callout.UpperTexts());
    AddTexts(to, what, callout.LowerTexts());
    to.push_back({what + " bubble", callout.Bubble().Text().Style()});
}

TEST(SlabTextStyles, EachTextTakesTheStyleOfItsRole) {
    test::InstallFixtureConfiguration();
    const StartupGlobals& globals = Globals();
    SlabTextStyles styles = {globals.styles.title, globals.styles.subtitle,
                             globals.styles.annotation};
    styles[kSlabTitleStyle].name = kTitle;
    styles[kSlabSubtitleStyle].name = kSubtitle;
    styles[kSlabAnnotationStyle].name = kAnnotation;
    ASSERT_EQ(globals.styles.annotation.name, kGlobalAnnotation);

    const SlabBridgeInputs inputs = FixedSlabBridgeInputs();
    test::CaptureStream out(std::cout);
    const SlabBridgeDrawing d(inputs.dimensions, inputs.barTypes, inputs.covers, inputs.layout,
                              inputs.origin, globals.dimStyles.Dim25, styles);

    std::vector<StyledText> title, subtitle, annotation, global;
    for (const ViewTitle& view : d.ViewTitles()) {
        title.push_back({"view title", view.Title().Style()});
        subtitle.push_back({"view scale text", view.ScaleText().Style()});
    }
    for (const TitledTable& table : d.QuantityTables()) {
        title.push_back({"table title", table.Title().Title().Style()});
        for (const std::vector<TextEntity>& row : table.GetTable().Cells()) {
            AddTexts(subtitle, "table cell", row);
        }
        AddTexts(subtitle, "table extra column", table.GetTable().ExtraTexts());
    }
    for (const DrawingNotes& notes : d.Notes()) subtitle.push_back({"notes", notes.Data().style});

    for (const Tam::Label_Sample& label : d.LeaderLabels()) {
        AddCallout(annotation, "label", label);
    }
    for (const FanRebarMark& mark : d.SectionFanMarks())
        annotation.push_back({"section fan mark", mark.Label().Text().Style()});
    for (const ArrowRebarMark& mark : d.SectionArrowMarks())
        annotation.push_back({"section arrow mark", mark.Label().Text().Style()});
    AddTexts(annotation, "stirrup text", d.StirrupTexts());
    for (const FanRebarMark& mark : d.ElevationFanMarks())
        annotation.push_back({"elevation fan mark", mark.Label().Text().Style()});
    for (const ArrowRebarMark& mark : d.ElevationArrowMarks())
        annotation.push_back({"elevation arrow mark", mark.Label().Text().Style()});
    for (const std::optional<LabelRow>* row :
         {&d.CantileverBarLabelRow(), &d.TransverseBarLabelRow()}) {
        ASSERT_TRUE(row->has_value());
        for (const CircledLabel& label : (*row)->Labels())
            annotation.push_back({"label row", label.Text().Style()});
    }
    ASSERT_TRUE(d.GetSectionMark().has_value());
    annotation.push_back({"section mark", d.GetSectionMark()->LowerLabel().Style()});
    annotation.push_back({"section mark", d.GetSectionMark()->UpperLabel().Style()});
    for (const StraightBarSketch& sketch : d.StraightSketches())
        AddCallout(annotation, "straight sketch", sketch.Callout());

    for (const LeggedBarSketch& sketch : d.LeggedSketches())
        AddCallout(global, "legged sketch", sketch.Straight().Callout());
    for (const BentBarSketch& sketch : d.BentSketches())
        AddCallout(global, "bent sketch", sketch.Callout());
    for (const HookedBarSketch& sketch : d.HookedSketches())
        AddCallout(global, "stirrup sketch", sketch.Callout());

    const struct {
        const std::vector<StyledText>& texts;
        const std::string& style;
        size_t atLeast;
    } roles[] = {
        {title, kTitle, 2 + 3},        // two views, three tables
        {subtitle, kSubtitle, 2 + 1},  // two scale texts and the notes, besides the cells
        // two labels, eight section marks, eleven stirrup texts, four elevation marks, the
        // section mark's two labels, three straight sketches, besides the label rows
        {annotation, kAnnotation, 2 + 8 + 11 + 4 + 2 + 3},
        {global, kGlobalAnnotation, 4},  // two legged sketches, the bent one, the stirrup
    };
    for (const auto& role : roles) {
        EXPECT_GE(role.texts.size(), role.atLeast) << role.style;
        for (const StyledText& text : role.texts) EXPECT_EQ(text.style, role.style) << text.what;
    }
}

}  // namespace
}  // namespace bridge
