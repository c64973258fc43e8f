#pragma once
// What a caller chooses for one field: its colours, the first-key clearing, the case of typed
// letters, a character for empty positions, secrecy, a placeholder, the bell, and two hooks. The
// keys that end an edit are not among them: a field object and EditString/EditNumber take them
// apart, and a form moves between its fields with keys of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <maskfield/console/key.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/field/suggestions.hpp>

namespace maskfield {

// What the string field does with typed letters; letters already in the value never change. The
// string field object cases letters of any script by their simple case mapping; VARLOSTR only the
// 26 unaccented letters.
enum class LetterCase : std::int16_t { AsTyped = 0, Upper = 1, Lower = 2 };

struct FieldOptions {
  LetterCase letter_case = LetterCase::AsTyped;  // the numeric field has no case
  // The colours while the field is edited.
  Colours colours = kFieldColours;
  // The colours of the field once its edit has ended.
  Colours done_colours = kDoneColours;
  // Whether the first key of the edit starts the value afresh: for the string field, an accepted
  // typed character clears the field first; for the numeric field, a digit replaces the preset.
  bool first_key_clears = true;
  // Shown at every empty data position (one holding a blank) while the field is edited, such as
  // U'_' to show where to type; U'\0' shows blanks. The character must be one the screen has.
  char32_t blank = U'\0';
  // Whether only the codes 32-126 are typed, as VARLOSTR does. Otherwise a "#" position of a
  // string field takes any printable character of any script.
  bool ascii_only = false;
  // A secret field (a string field; others ignore it) shows each data character it holds as
  // this character, such as U'*', or with U'\0' shows nothing at all (blanks, the cursor kept at
  // the first data position). Its value is never drawn; its text is the program's alone, and a
  // form's message that would quote it is replaced. The character must be one the screen has.
  std::optional<char32_t> secret = std::nullopt;
  // Shown in a string field (others ignore it) while it holds no data character, in
  // placeholder_colours (none: dark grey on the field's background), cut to the field's width;
  // typing replaces it. UTF-8, of characters the screen has.
  std::string placeholder = "";
  std::optional<Colours> placeholder_colours = std::nullopt;
  // Whether every refused key, and in a form every value that fails its check, asks for the
  // bell (KeyOutcome::bell), which the edit loop or the form sounds once.
  bool bell_on_refusal = false;
  // How the numeric field shows numbers: its decimal point character and group separator.
  NumberFormat number_format = {};
  // A string field's earlier values, oldest first (others ignore them): Ctrl-P shows the one
  // before the one shown and Ctrl-N the one after, the text being edited kept as the newest;
  // with history_on_arrows Up and Down do so too, rather than end the edit.
  std::vector<std::string> history = {};
  bool history_on_arrows = false;
  // A string field's suggestions (maskfield/field/suggestions.hpp; others ignore them): the rest
  // of the suggestion for the text typed so far shows dim after it, in suggestion_colours (none:
  // dark grey on the field's background), and Right at the end of the typed text takes it, laid
  // in as a paste.
  Suggester suggest = nullptr;
  std::optional<Colours> suggestion_colours = std::nullopt;
  // Called with every key the field refuses: a character its position does not take, a digit
  // over its limit or one that no longer fits, typing into a full insert. A form also calls it
  // when a value fails its check. For sound, use bell_on_refusal instead.
  std::function<void(const Key& key)> on_refused = nullptr;
  // Called after every key that changed what the field shows.
  std::function<void()> on_change = nullptr;
};

}  // namespace maskfield
