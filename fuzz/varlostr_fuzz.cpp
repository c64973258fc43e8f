// Fuzzes the string editor with random masks, presets, places, case modes, exit-key flags and
// key streams, and checks its invariants every time it waits for a key and when it returns.
//
// Input: row, mask length, the mask's bytes (bytes below 32 stand for placeholders), column,
// case mode, two bytes of flags, field foreground and background, preset length, the preset's
// bytes, then the keys (see DecodeKeys).

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/varlostr.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

// All 15 digits, signs and marks here are places to type in; any other mask byte is a literal. A
// '5' in a mask is therefore a data place, while '-' or '.' must stay in the value as it is.
constexpr std::string_view kPlaceholders = "~@0123456789#*|";

bool IsData(char c) {
  return kPlaceholders.find(c) != std::string_view::npos;
}

// Strips blanks only, so tabs and other control characters stay. The early return matters: substr
// from npos would throw on a text that is all blanks.
std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void RunOne(FuzzInput& input) {
  const int row = 1 + input.Byte() % kRows;
  const int length = 1 + input.Byte() % kColumns;
  std::string mask;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = input.Byte();
    // Byte 17 gives index 2, the placeholder '0'. Bytes from 32 up are taken as they are and can
    // be placeholders too: 35 is '#'.
    mask += b < 32 ? kPlaceholders[b % kPlaceholders.size()] : char(b);
  }
  bool has_data = false;
  for (char c : mask) has_data = has_data || IsData(c);
  // The check below wants the cursor on a data place, so a mask of literals alone gives up its
  // last character.
  if (!has_data) mask.back() = '#';
  // Keeps the whole field on the row: a mask as long as the row leaves only column 1.
  const int column = 1 + input.Byte() % (kColumns + 1 - length);
  const auto case_mode = static_cast<std::int16_t>(input.Byte() % 4);
  const Flags flags = DecodeFlags(input);
  FieldFore = static_cast<std::int16_t>(input.Byte() % 32);
  FieldBack = static_cast<std::int16_t>(input.Byte() % 16);
  const int fore = FieldFore, back = FieldBack;
  // The preset's length is independent of the mask's, so the editor must bring it to the mask's
  // length before its first wait.
  std::string value = input.Bytes(input.Byte() % 100);
  const std::string preset = value;

  static const std::vector<std::string> favoured = {
      key::Left, key::Right, key::Home, key::End,   key::Ins, key::Del, key::Up,
      key::PgUp, key::Down,  key::PgDn, key::Enter, key::Tab, key::Esc, key::Backspace,
      "\x7f",    key::CtrlE, "9",       "1",        "y",      "M",      " "};
  // Decoded last, after every setting has taken its bytes from the input.
  CheckingBackend backend(DecodeKeys(input, favoured));
  Console console(backend);
  // VARLOSTR gets no row or column; it takes the field's place from the cursor.
  console.PlaceCursor(row, column);

  const bool hidden_cursor = mask.find('~') != std::string::npos;
  std::int16_t exit_code = 0;
  // Captures by reference, so each message shows the value and last key of the moment it is built.
  auto context = [&] {
    std::string text = "mask \"" + Printable(mask) + "\" preset \"" + Printable(preset) + "\" at " +
                       std::to_string(row) + "," + std::to_string(column) + " case " +
                       std::to_string(case_mode) + " flags";
    for (std::int16_t f : flags.value) text += " " + std::to_string(f);
    text += "\nvalue now \"" + Printable(value) + "\", last key \"" +
            Printable(backend.last_key()) + "\"";
    return text;
  };
  // The length is compared first, which keeps value[i] within bounds.
  auto literals_kept = [&] {
    if (value.size() != mask.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
      if (!IsData(mask[i]) && value[i] != mask[i]) return false;
    }
    return true;
  };

  Trace(context());
  backend.set_check([&] {
    Trace("value \"" + Printable(value) + "\"");
    // Each earlier key was the last key at some wait, so testing only the latest covers them all.
    Require(ExitCodeOf(backend.last_key(), flags) == 0, "edit went on after an enabled exit key",
            context());
    Require(exit_code == 0, "ExitCode set while the edit goes on", context());
    Require(value.size() == mask.size(), "value not as long as the mask", context());
    Require(literals_kept(), "a literal position lost the mask's character", context());
    Require(Shows(console, row, column, value, fore, back),
            "field on screen differs from the value or its colours", context());
    const Cursor& cursor = console.screen().cursor;
    if (hidden_cursor) {
      Require(!cursor.visible, "cursor visible under a mask with ~", context());
    } else {
      Require(cursor.visible, "cursor hidden while waiting", context());
      Require(cursor.row == row && cursor.column >= column && cursor.column < column + length,
              "cursor outside the field while waiting", context());
      // The range check just above keeps this index inside the mask.
      Require(IsData(mask[cursor.column - column]), "cursor on a literal position", context());
      Require((cursor.start == 7 && cursor.stop == 7) || (cursor.start == 0 && cursor.stop == 15),
              "cursor shape neither line nor block", context());
    }
  });

  std::string result;
  try {
    result =
        VARLOSTR(console, value, mask, case_mode, exit_code, flags.value[0], flags.value[1],
                 flags.value[2], flags.value[3], flags.value[4], flags.value[5], flags.value[6]);
  } catch (const InputExhausted&) {
    // The keys ran out during the edit, so there is no result to judge. This handler must precede
    // the general ones, which would report a failure.
    return;
  } catch (const std::exception& error) {
    Require(false, std::string("exception: ") + error.what(), context());
  } catch (...) {
    Require(false, "an exception that is no std::exception", context());
  }

  Require(exit_code >= 1 && exit_code <= 7 && exit_code == ExitCodeOf(backend.last_key(), flags),
          "ExitCode " + std::to_string(exit_code) + " not that of the enabled key that ended it",
          context());
  Require(literals_kept(), "returned value not the formatted value", context());
  // Rebuilds the result from the final field: mask "##-##" with value "12-34" gives "1234". Blank
  // markers are dropped, and blanks at the ends are trimmed before the comparison.
  std::string data;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (IsData(mask[i]) && value[i] != kBlankMarker) data += value[i];
  }
  Require(result == TrimSpaces(data),
          "result \"" + Printable(result) + "\" not the data characters", context());
  Require(console.fore() == 15 && console.back() == 1, "colours not 15 on 1 after the edit",
          context());
  Require(Shows(console, row, column, value, 15, 1), "field not redrawn in 15 on 1", context());
  const Cursor& cursor = console.screen().cursor;
  // For a field ending in the last column, this is one past the screen's width.
  Require(!cursor.visible && cursor.row == row && cursor.column == column + length,
          "cursor not hidden just after the field", context());
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  maskfield::fuzz::RunOne(input);
  return 0;
}
