#pragma once
// The user's own masks: typed on a format-entry screen, tried on a test screen, and repeated for
// as long as the user answers Y.

#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/demo/shared_state.hpp>

namespace maskfield {

// Masks tried with the string editor, then StringNote emptied.
void RunStringFormatTrials(Console& console, SharedState& state);

// Masks tried with the numeric editor.
void RunNumericFormatTrials(Console& console, SharedState& state);

// Whether a typed mask holds at least one of the characters "#@~0123456789*" and so is tried.
bool HasTestedPlaceholder(std::string_view typed_mask);

}  // namespace maskfield
