#pragma once
// What a caller chooses for a field of any kind: its colours, the bell, and two hooks. What only
// some kinds have is theirs: StringFieldOptions (maskfield/field/string_field.hpp: letter case,
// the first-key clearing, a blank character, secrecy, a placeholder, history, suggestions) and
// NumericFieldOptions (maskfield/field/numeric_field.hpp: the first-key clearing, a blank
// character, the number format). The keys that end an edit are not among them: a field object and
// EditString/EditNumber take them apart, and a form moves between its fields with keys of its own.

#include <cstdint>
#include <functional>

#include <maskfield/console/key.hpp>
#include <maskfield/field/field_colours.hpp>

namespace maskfield {

// What the string field does with typed letters; letters already in the value never change. The
// string field object cases letters of any script by their simple case mapping; VARLOSTR only the
// 26 unaccented letters.
enum class LetterCase : std::int16_t { AsTyped = 0, Upper = 1, Lower = 2 };

// Which editing rules a field object follows. TextBox: the value always fits the mask (a preset
// that does not fit is refused, a number nothing was typed or preset into is empty). Classic: the
// rules of VARLOSTR and VARLONUM (a preset is cut to the mask, an untouched number is zero).
enum class Editing : std::int16_t { TextBox = 0, Classic = 1 };

struct FieldOptions {
  // The colours while the field is edited.
  Colours colours = kFieldColours;
  // The colours of the field once its edit has ended.
  Colours done_colours = kDoneColours;
  // Whether every refused key, and in a form every value that fails its check, asks for the
  // bell (KeyOutcome::bell), which the edit loop or the form sounds once.
  bool bell_on_refusal = false;
  // Called with every key the field refuses: a character its position does not take, a digit
  // over its limit or one that no longer fits, typing into a full insert. A form also calls it
  // when a value fails its check. For sound, use bell_on_refusal instead.
  std::function<void(const Key& key)> on_refused = nullptr;
  // Called after every key that changed what the field shows.
  std::function<void()> on_change = nullptr;
};

}  // namespace maskfield
