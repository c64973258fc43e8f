#pragma once
// What a caller chooses for one field: its colours, the first-key clearing, the case of typed
// letters, the keys that end the edit, a character for empty positions, and two hooks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>

namespace maskfield {

// What the string field does with typed letters; letters already in the value never change, and
// only the 26 unaccented letters have a case here.
enum class LetterCase : std::int16_t { AsTyped = 0, Upper = 1, Lower = 2 };

struct FieldOptions {
  LetterCase letter_case = LetterCase::AsTyped;  // the numeric field has no case
  // The edit goes on until one of these keys is pressed; with an empty set it never ends. Esc
  // restores the value as first shown whether or not it is in the set. A form uses its own
  // navigation keys instead (maskfield/field/form.hpp).
  ExitKeys exit_keys = {ExitKey::Enter, ExitKey::Esc};
  // The colours while the field is edited; none: FieldFore on FieldBack as they stand when the
  // field is made.
  std::optional<Colours> colours = std::nullopt;
  // The colours of the field once its edit has ended.
  Colours done_colours = kDoneColours;
  // Whether the first key of the edit starts the value afresh: for the string field, an accepted
  // typed character clears the field first; for the numeric field, a digit replaces the preset.
  bool first_key_clears = true;
  // Shown at every empty data position (one holding a blank) while the field is edited, such as
  // U'_' to show where to type; U'\0' shows blanks. The character must be in code page 437.
  char32_t blank = U'\0';
  // Whether only the codes 32-126 are typed, as VARLOSTR does. Otherwise a "#" position also
  // takes the characters of code page 437 codes 128-254 (é, ü, ñ, £ and the like), which the
  // terminal delivers as one-character key texts with that code.
  bool ascii_only = false;
  // Called with the key text of every key the field refuses: a character its position does not
  // take, a digit over its limit or one that no longer fits, typing into a full insert. A form
  // also calls it when a value fails its check. Nothing by default: refusals are silent.
  std::function<void(std::string_view key)> on_refused = nullptr;
  // Called after every key that changed what the field shows.
  std::function<void()> on_change = nullptr;
};

}  // namespace maskfield
