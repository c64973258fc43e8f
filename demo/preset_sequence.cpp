#include <maskfield/demo/preset_sequence.hpp>

#include <maskfield/console/text.hpp>
#include <maskfield/demo/edit_screens.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

void SetNotesAndMask(SharedState& state, std::string_view string_note, std::string_view format,
                     std::string_view format_note) {
  state.StringNote = string_note;
  state.UserFormat = format;
  state.FormatNote = format_note;
}

// A demonstration's preset value, its notes and its mask.
void SetPreset(SharedState& state, std::string_view value, std::string_view string_note,
               std::string_view format, std::string_view format_note) {
  state.UserString = value;
  SetNotesAndMask(state, string_note, format, format_note);
}

}  // namespace

std::string DatePreset(std::string_view date) {
  return StripChar(LeftPart(date, 6), "-") + RightPart(date, 2);
}

void RunPresetSequence(Console& console, SharedState& state) {
  SetPreset(state, "900551234", ": string returned unformated", "(999)-(99)-(9999) SS number",
            ": enter data at specified position");
  TestStrField(console, state);

  SetPreset(state, "409", ": enter at specified area using string input", "before:>999<:after",
            ": before and after prompts");
  TestStrField(console, state);

  SetPreset(state, "123456789", ": numeric input are right justified", "9999999",
            ": if longer than format left characters are lost");
  TestNumField(console, state);

  SetPreset(state, "123.4500", ": decimal numbers are aligned", "99999.99",
            ": for numeric input all numbers are input right to left");
  TestNumField(console, state);

  SetPreset(state, "44.00", ": instring$ maybe upto 80 char", "99999.999",
            ": format maybe different decimal pos");
  TestNumField(console, state);

  SetPreset(state, "5550199", ": seven digit phone numbers", " 999-9999  seven digit phone",
            ": allmost any format using string input");
  TestStrField(console, state);

  SetPreset(state, "5550142233", ": ten digit phone numbers", "(999) 999-9999",
            ": allmost any format");
  TestStrField(console, state);

  // The same number under a longer mask: UserString still holds what the last edit returned.
  SetNotesAndMask(state, ": ten digit phone numbers", "Area Code: (999) Phone: 999-9999",
                  ": allmost any format, even user prompt ");
  TestStrField(console, state);

  // The date is read afresh on every pass.
  SetPreset(state, DatePreset(console.TodaysDate()), ": date formated input", " 19/39/99 ",
            ": with limited entry");
  TestStrField(console, state);

  SetPreset(state, "M", ": maybe preset to Male or Female", "Enter Male or Female ? (M/F):|",
            ": only MF allowed");
  TestStrField(console, state);

  SetPreset(state, "A124444", ": account numbers", "ACC NO: @99-9999",
            ": any format with alpha only first digit");
  TestStrField(console, state);

  SetPreset(state, "morgan t sample", ": may force caps, upper, lower or any case ",
            ">@@@@@@@@@@@@@@@@@@@@@@@<", ": alpha input only, alphanumeric or numeric only");
  TestStrField(console, state);

  SetPreset(state, "", ": force enterkey or exitkey only, for msg display ",
            " Press ENTER key to Continue ~", ": any single line message can be displayed");
  TestStrField(console, state);

  state.StringNote.clear();
}

}  // namespace maskfield
