#include <maskfield/demo/format_trials.hpp>

#include <cstdint>
#include <string>

#include <maskfield/demo/edit_screens.hpp>
#include <maskfield/demo/format_entry_screens.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/varlostr.hpp>

namespace maskfield {
namespace {

constexpr std::string_view kEntryPrompt = " Enter Your Format String (no quotes): ";
// "|" is not among them: a mask whose only placeholder is "|" is not tried.
constexpr std::string_view kTestedPlaceholders = "#@~0123456789*";

using EntryScreen = void (*)(Console&);
using TestScreen = void (*)(Console&, SharedState&);

// Shows the entry screen and reads masks into UserString until one is accepted: not empty and
// holding a tested placeholder. A refused mask just brings the screen back.
void ReadUserFormat(Console& console, SharedState& state, EntryScreen write_entry_screen) {
  const std::int16_t upper_case = 1;
  // Enter and Tab both end the entry; which of them did is of no interest.
  constexpr ExitKeyFlags flags{.enter = 1, .tab = 1};
  do {
    state.FormatNote = kEntryPrompt;
    // The prompt's characters are literals; the 25 "#" are where the mask is typed.
    state.UserFormat = std::string(kEntryPrompt) + std::string(25, '#');
    write_entry_screen(console);
    state.UserString.clear();
    console.PlaceCursor(22, 3);
    state.UserString =
        VARLOSTR(console, state.UserString, state.UserFormat, upper_case, state.ExitCode, flags.up,
                 flags.pg_up, flags.down, flags.pg_dn, flags.enter, flags.tab, flags.esc);
  } while (!HasTestedPlaceholder(state.UserString));
}

// One trial after another until the answer to the question is not "Y".
void RunTrials(Console& console, SharedState& state, EntryScreen write_entry_screen,
               TestScreen test_screen, std::string_view trial_note, std::string_view question) {
  do {
    ReadUserFormat(console, state, write_entry_screen);
    state.UserFormat = state.UserString;
    state.UserString.clear();
    state.StringNote.clear();
    state.FormatNote = trial_note;
    test_screen(console, state);

    // The question is itself a string test screen, preset to yes.
    state.UserString = "Y";
    state.StringNote = ": maybe preset to Yes or No";
    state.UserFormat = question;
    state.FormatNote = ": only YN allowed";
    TestStrField(console, state);
  } while (state.UserString == "Y");
}

}  // namespace

bool HasTestedPlaceholder(std::string_view typed_mask) {
  return typed_mask.find_first_of(kTestedPlaceholders) != std::string_view::npos;
}

void RunStringFormatTrials(Console& console, SharedState& state) {
  RunTrials(console, state, WriteStringFormatEntryScreen, TestStrField, ": Test your Format$ ",
            "TEST another STRING format? (Y/N):*");
  state.StringNote.clear();
}

void RunNumericFormatTrials(Console& console, SharedState& state) {
  RunTrials(console, state, WriteNumericFormatEntryScreen, TestNumField,
            ": Test your NUMERIC Format$ ", "TEST another NUMERIC format? (Y/N):*");
}

}  // namespace maskfield
