#pragma once
// The thirteen preset demonstrations with which every cycle of the program begins.

#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/demo/shared_state.hpp>

namespace maskfield {

// Runs the thirteen demonstrations in their order, each on its test screen, then empties
// StringNote. Tab in any of them ends the program.
void RunPresetSequence(Console& console, SharedState& state);

// The date preset: month, day and two-digit year of a date text mm-dd-yyyy ("07-04-1991" gives
// "070491").
std::string DatePreset(std::string_view date);

}  // namespace maskfield
