// Fuzzes the numeric editor with random numeric masks (placeholders and at most one point),
// presets, places, exit-key flags and key streams, and checks its invariants every time it waits
// for a key and when it returns.
//
// Input: row, mask length, the mask's bytes (each picks a placeholder or the point), column, two
// bytes of flags, field foreground and background, preset length, the preset's bytes (taken as
// printable characters), then the keys (see DecodeKeys).

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/varlonum.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

constexpr std::string_view kMaskCharacters = "~@0123456789#*|.";

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text the editor returns for a mask with a point, from the field as last shown: the
// characters off the point, blanks trimmed, zeros after a lone sign up to the decimal places, a
// zero in front of a single character, and the point put back before the decimals. Empty where
// those steps give no number: a lone sign, or fewer characters than decimal places (a field
// that only a preset with blanks among its decimals can produce).
std::string ExpectedNumber(const std::string& field, const std::string& mask, int decimals) {
  std::string r;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != '.' && field[i] != kBlankMarker) r += field[i];
  }
  r = TrimSpaces(r);
  if (!r.empty() && r[0] == '-') {
    while (int(r.size()) - 1 < decimals) r.insert(1, "0");
  }
  if (r == "-") return "";  // a zero in front would make "0-", no number
  if (r.size() < 2) r = "0" + r;
  if (int(r.size()) < decimals) return "";
  const std::size_t split = r.size() - decimals;
  return TrimSpaces(r.substr(0, split) + "." + r.substr(split));
}

void RunOne(FuzzInput& input) {
  const int row = 1 + input.Byte() % kRows;
  const int length = 1 + input.Byte() % 30;
  std::string mask;
  for (int i = 0; i < length; ++i) {
    char c = kMaskCharacters[input.Byte() % kMaskCharacters.size()];
    if (c == '.' && mask.find('.') != std::string::npos) c = '9';
    mask += c;
  }
  if (mask == ".") mask = "9";  // a field needs a digit place
  const int column = 1 + input.Byte() % (kColumns + 1 - length);
  const Flags flags = DecodeFlags(input);
  FieldFore = static_cast<std::int16_t>(input.Byte() % 32);
  FieldBack = static_cast<std::int16_t>(input.Byte() % 16);
  const int fore = FieldFore, back = FieldBack;
  std::string value;
  for (int n = input.Byte() % 40; n > 0; --n) value += char(32 + input.Byte() % 95);
  const std::string preset = value;

  const std::size_t point = mask.find('.');
  const bool has_point = point != std::string::npos;
  const int decimals = has_point ? length - 1 - int(point) : 0;

  static const std::vector<std::string> favoured = {
      "0",        "1",      "2",     "3",       "4",       "5",        "6",
      "7",        "8",      "9",     "-",       key::Del,  key::CtrlE, key::Esc,
      key::Enter, key::Tab, key::Up, key::PgUp, key::Down, key::PgDn,  key::Backspace,
      "."};
  CheckingBackend backend(DecodeKeys(input, favoured));
  Console console(backend);
  console.PlaceCursor(row, column);

  std::int16_t exit_code = 0;
  std::string entry_field, last_field;
  auto context = [&] {
    std::string text = "mask \"" + mask + "\" preset \"" + Printable(preset) + "\" at " +
                       std::to_string(row) + "," + std::to_string(column) + " flags";
    for (std::int16_t f : flags.value) text += " " + std::to_string(f);
    text += "\nvalue now \"" + Printable(value) + "\", last key \"" +
            Printable(backend.last_key()) + "\"";
    return text;
  };

  Trace(context());
  backend.set_check([&] {
    Trace("value \"" + Printable(value) + "\"");
    Require(ExitCodeOf(backend.last_key(), flags) == 0, "edit went on after an enabled exit key",
            context());
    Require(exit_code == 0, "ExitCode set while the edit goes on", context());
    Require(value.size() == mask.size(), "field not as long as the mask", context());
    // Without an integer place a lone "-" may take the point's place; otherwise the point stays.
    if (has_point && point > 0) {
      Require(value[point] == '.', "the point left its position", context());
    }
    Require(Shows(console, row, column, value, fore, back),
            "field on screen differs from the value or its colours", context());
    const Cursor& cursor = console.screen().cursor;
    Require(cursor.visible && cursor.row == row && cursor.column == column + length - 1,
            "cursor not on the field's last column while waiting", context());
    Require(cursor.start == 7 && cursor.stop == 7, "cursor shape not a line", context());
    if (entry_field.empty()) entry_field = value;
    last_field = value;
  });

  std::string result;
  try {
    result =
        VARLONUM(console, value, mask, exit_code, flags.value[0], flags.value[1], flags.value[2],
                 flags.value[3], flags.value[4], flags.value[5], flags.value[6]);
  } catch (const InputExhausted&) {
    return;
  } catch (const std::exception& error) {
    Require(false, std::string("exception: ") + error.what(), context());
  } catch (...) {
    Require(false, "an exception that is no std::exception", context());
  }

  Require(exit_code >= 1 && exit_code <= 7 && exit_code == ExitCodeOf(backend.last_key(), flags),
          "ExitCode " + std::to_string(exit_code) + " not that of the enabled key that ended it",
          context());
  // Esc puts the first field back before it ends the edit; every other exit key leaves the field.
  const std::string& field = exit_code == 7 ? entry_field : last_field;
  Require(Shows(console, row, column, field, 15, 1), "field not redrawn in 15 on 1", context());
  Require(console.fore() == 15 && console.back() == 1, "colours not 15 on 1 after the edit",
          context());
  const Cursor& cursor = console.screen().cursor;
  Require(!cursor.visible, "cursor visible after the edit", context());
  Require(result == TrimSpaces(result), "result has blanks at its ends", context());
  if (!has_point) {
    Require(value == field, "value argument not the field as last shown", context());
    Require(result == TrimSpaces(field), "result not the field trimmed", context());
  } else {
    Require(value == result, "value argument differs from the result", context());
    const std::string expected = ExpectedNumber(field, mask, decimals);
    if (!expected.empty()) {
      Require(result == expected,
              "result \"" + Printable(result) + "\" where \"" + expected + "\" was due", context());
    }
  }
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  maskfield::fuzz::RunOne(input);
  return 0;
}
