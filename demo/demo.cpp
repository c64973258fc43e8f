#include <maskfield/demo/demo.hpp>

#include <maskfield/demo/format_trials.hpp>
#include <maskfield/demo/preset_sequence.hpp>
#include <maskfield/demo/shared_state.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/screen/frame.hpp>

namespace maskfield {
namespace {

// Bright white on blue, the title frame, an empty work area and the help line.
void StartDemo(Console& console, SharedState& state) {
  state.ScreenFore = 15;
  FieldBack = 15;
  FieldFore = 1;
  console.SetColours(state.ScreenFore, 1);
  console.ClearScreen();
  DrawTitleFrame(console, kVersionText, kBanner);
  ClearArea(console, 4, 20, 2, 78);
  state.MessageText = kHelpLine;
  CenterLine(console, state.MessageText, 3);
}

}  // namespace

void RunDemo(Console& console) {
  SharedState state;
  StartDemo(console, state);
  // Only Tab in a test screen's field leaves this cycle, by ending the program.
  for (;;) {
    RunPresetSequence(console, state);
    RunStringFormatTrials(console, state);
    RunNumericFormatTrials(console, state);
  }
}

}  // namespace maskfield
