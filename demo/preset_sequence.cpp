/*
 * Plays a fixed table of demonstrations, one test screen after another. For each entry the loop
 * loads the value, mask and notes into the shared state, then calls the string or numeric test
 * screen, which edits the value in place. Because the result stays in UserString, an entry can
 * take up where the one before it stopped, so the order of the table matters.
 */
#include <maskfield/demo/preset_sequence.hpp>

#include <maskfield/console/text.hpp>
#include <maskfield/demo/edit_screens.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

enum class Editor { kString, kNumber };
// Where a demonstration's preset comes from.
enum class Preset {
  kGiven,  // the value of the step
  kKept,   // what the last edit returned, still in UserString
  kToday,  // today's date, read afresh on every pass
};

// `value` is read for kGiven alone; the kKept and kToday entries leave it empty.
struct Demonstration {
  Editor editor;
  Preset preset;
  std::string_view value;
  std::string_view string_note;
  std::string_view format;
  std::string_view format_note;
};

using enum Editor;
using enum Preset;

// The demonstrations in their order.
constexpr Demonstration kDemonstrations[] = {
    {kString, kGiven, "900551234", ": string returned unformated", "(999)-(99)-(9999) SS number",
     ": enter data at specified position"},
    {kString, kGiven, "409", ": enter at specified area using string input", "before:>999<:after",
     ": before and after prompts"},
    {kNumber, kGiven, "123456789", ": numeric input are right justified", "9999999",
     ": if longer than format left characters are lost"},
    {kNumber, kGiven, "123.4500", ": decimal numbers are aligned", "99999.99",
     ": for numeric input all numbers are input right to left"},
    {kNumber, kGiven, "44.00", ": instring$ maybe upto 80 char", "99999.999",
     ": format maybe different decimal pos"},
    {kString, kGiven, "5550199", ": seven digit phone numbers", " 999-9999  seven digit phone",
     ": allmost any format using string input"},
    {kString, kGiven, "5550142233", ": ten digit phone numbers", "(999) 999-9999",
     ": allmost any format"},
    // The same number under a longer mask.
    {kString, kKept, "", ": ten digit phone numbers", "Area Code: (999) Phone: 999-9999",
     ": allmost any format, even user prompt "},
    {kString, kToday, "", ": date formated input", " 19/39/99 ", ": with limited entry"},
    {kString, kGiven, "M", ": maybe preset to Male or Female", "Enter Male or Female ? (M/F):|",
     ": only MF allowed"},
    {kString, kGiven, "A124444", ": account numbers", "ACC NO: @99-9999",
     ": any format with alpha only first digit"},
    {kString, kGiven, "morgan t sample", ": may force caps, upper, lower or any case ",
     ">@@@@@@@@@@@@@@@@@@@@@@@<", ": alpha input only, alphanumeric or numeric only"},
    {kString, kGiven, "", ": force enterkey or exitkey only, for msg display ",
     " Press ENTER key to Continue ~", ": any single line message can be displayed"},
};

}  // namespace

// For "07-04-1991" the left six characters are "07-04-", which lose their dashes to become "0704";
// the right two, "91", complete "070491". The digits then fall into the mask's three pairs.
std::string DatePreset(std::string_view date) {
  return StripChar(LeftPart(date, 6), "-") + RightPart(date, 2);
}

void RunPresetSequence(Console& console, SharedState& state) {
  for (const Demonstration& step : kDemonstrations) {
    // For kKept neither assignment runs, so the ten-digit number as the user left it goes under
    // the longer mask. A kGiven entry with an empty value does assign, so the closing message
    // starts with an empty string and not with the name edited before it.
    if (step.preset == kGiven) state.UserString = step.value;
    if (step.preset == kToday) state.UserString = DatePreset(console.TodaysDate());
    state.StringNote = step.string_note;
    state.UserFormat = step.format;
    state.FormatNote = step.format_note;
    if (step.editor == kString) {
      TestStrField(console, state);
    } else {
      TestNumField(console, state);
    }
  }
  // The note is shared, so the last demonstration's text would otherwise still be there for the
  // next user of the state.
  state.StringNote.clear();
}

}  // namespace maskfield
