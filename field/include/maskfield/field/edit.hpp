#pragma once
// A small C++ entry point to the two editors: options in, a result out. It is a thin layer over
// VARLOSTR and VARLONUM, which do all the editing; the field's colours while it is edited are
// FieldFore on FieldBack (maskfield/field/field_colours.hpp).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>

namespace maskfield {

// The keys that can end an edit; the values are the editors' exit codes.
enum class ExitKey : std::int16_t {
  Up = 1,
  PgUp = 2,
  Down = 3,
  PgDn = 4,
  Enter = 5,
  Tab = 6,
  Esc = 7
};

// A set of exit keys, such as {ExitKey::Enter, ExitKey::Tab}.
class ExitKeys {
 public:
  ExitKeys(std::initializer_list<ExitKey> keys) {
    for (ExitKey key : keys) bits_ |= Bit(key);
  }
  bool contains(ExitKey key) const { return (bits_ & Bit(key)) != 0; }

 private:
  static unsigned Bit(ExitKey key) { return 1u << static_cast<int>(key); }
  unsigned bits_ = 0;
};

// What the string editor does with typed letters; letters already in the value never change.
enum class LetterCase : std::int16_t { AsTyped = 0, Upper = 1, Lower = 2 };

struct EditOptions {
  LetterCase letter_case = LetterCase::AsTyped;  // the numeric editor has no case mode
  // The edit goes on until one of these keys is pressed; with an empty set it never ends. Esc
  // restores the value as first shown whether or not it is in the set.
  ExitKeys exit_keys = {ExitKey::Enter, ExitKey::Esc};
};

struct EditResult {
  // What the editor returned: the string editor's data characters, trimmed; the numeric
  // editor's number, trimmed, with "." where the mask has its point.
  std::string text;
  // What the editor left in its value argument: the string editor's formatted value (as long as
  // the mask); the numeric editor's number as in `text` for a mask with a point, or the field as
  // last shown (blanks on the left) for a mask without one.
  std::string formatted;
  ExitKey exit_key = ExitKey::Enter;  // the key that ended the edit
};

// Edits the raw `value` (data characters only) under the format mask `mask` with the string
// editor (VARLOSTR), in a field that begins at the console's cursor and must fit on its row; the
// mask needs at least one placeholder. Afterwards the field stays on screen in colours 15 on 1,
// which remain set, and the cursor is hidden.
EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});
// Edits the number `value` under the numeric mask `mask` (digit places and at most one ".") with
// the numeric editor (VARLONUM), in a field that begins at the console's cursor. Digits enter at
// the right; "-" starts a negative number. Leaves the screen as EditString does.
EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});

}  // namespace maskfield
