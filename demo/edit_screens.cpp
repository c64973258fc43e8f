#include <maskfield/demo/edit_screens.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include <maskfield/console/text.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/varlonum.hpp>
#include <maskfield/field/varlostr.hpp>
#include <maskfield/screen/frame.hpp>

namespace maskfield {
namespace {

// Only Enter and Tab end an edit on a test screen.
constexpr ExitKeyFlags kTestScreenExits{.enter = 1, .tab = 1};

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.PlaceCursor(row, column);
  console.WriteText(text);
}

// "label", then the value between double quotes.
void WriteQuoted(Console& console, int row, std::string_view label, std::string_view value) {
  WriteAt(console, row, 3, label);
  console.WriteText("\"");
  console.WriteText(value);
  console.WriteText("\"");
}

// Everything before the edit: the title, the prompt, the four shared strings, the field label
// and a box as wide as the mask, with the cursor left on the box's first inside column.
void LayOutTestScreen(Console& console, SharedState& state, std::string_view title,
                      std::string_view field_label) {
  ClearArea(console, 4, 20, 2, 78);
  WriteAt(console, 2, 28, title);
  state.MessageText = "Press ENTER key to Continue (TAB to exit)";
  CenterLine(console, state.MessageText, 22);
  WriteQuoted(console, 6, "User String$ = ", state.UserString);
  WriteAt(console, 7, 16, state.StringNote);
  WriteQuoted(console, 8, "User format$ = ", state.UserFormat);
  WriteAt(console, 9, 16, state.FormatNote);
  WriteAt(console, 11, 3, field_label);
  state.ExitCode = 0;

  const int label_end = console.CursorColumn();
  const int mask_length = static_cast<int>(state.UserFormat.size());
  DrawSingleBox(console, label_end + 1, 10, label_end + mask_length + 2, 12);
  console.PlaceCursor(11, label_end + 2);
}

void WriteLengthAndResult(Console& console, const SharedState& state) {
  WriteAt(console, 13, 8, "Length of string: ");
  console.WriteInteger(static_cast<std::int16_t>(state.UserString.size()));
  WriteAt(console, 14, 8, "String as returned: ");
  console.WriteText(state.UserString);
}

// Tab ends the program. Enter waits for any key and puts the help line back. The screens enable
// only Enter and Tab, so no other code can arrive; should one come, it is treated as Enter.
void FinishTestScreen(Console& console, SharedState& state, std::string_view wait_text) {
  WriteAt(console, 17, 8, "ExitCode : ");
  console.WriteInteger(state.ExitCode);
  if (state.ExitCode == static_cast<std::int16_t>(ExitKey::Tab)) EndDemo(console);

  state.MessageText = wait_text;
  CenterLine(console, state.MessageText, 22);
  console.WaitForKey();  // the key itself means nothing
  state.MessageText = kHelpLine;
  CenterLine(console, state.MessageText, 3);
}

}  // namespace

void TestStrField(Console& console, SharedState& state) {
  LayOutTestScreen(console, state, "TEST VARLOSTR", "Test Varlostr : ");
  const std::int16_t upper_case = 1;
  const ExitKeyFlags& flags = kTestScreenExits;
  state.UserString =
      VARLOSTR(console, state.UserString, state.UserFormat, upper_case, state.ExitCode, flags.up,
               flags.pg_up, flags.down, flags.pg_dn, flags.enter, flags.tab, flags.esc);
  WriteLengthAndResult(console, state);
  // ApplyFormat rewrites its argument; UserString must keep what the editor returned.
  std::string laid_into_mask = state.UserString;
  WriteAt(console, 16, 8, "User formatted string ");
  console.WriteText(ApplyFormat(laid_into_mask, state.UserFormat));
  FinishTestScreen(console, state, "Anykey to Continue");
}

void TestNumField(Console& console, SharedState& state) {
  LayOutTestScreen(console, state, "TEST VARLONUM", "Test Varlonum : ");
  const ExitKeyFlags& flags = kTestScreenExits;
  state.UserString =
      VARLONUM(console, state.UserString, state.UserFormat, state.ExitCode, flags.up, flags.pg_up,
               flags.down, flags.pg_dn, flags.enter, flags.tab, flags.esc);
  WriteLengthAndResult(console, state);
  WriteAt(console, 16, 8, "Print using #########.##");
  // A lone minus sign comes back as "-.00": the number zero, which the picture shows unsigned.
  console.WritePicture("#########.##", TextToNumber(state.UserString));
  FinishTestScreen(console, state, "Anykey to Continue ");
}

void EndDemo(Console& console) {
  console.SetColours(7, 0);
  console.ClearScreen();
  console.EndProgram();
}

}  // namespace maskfield
