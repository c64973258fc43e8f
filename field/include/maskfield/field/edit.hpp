#pragma once
// A small C++ entry point to the two fields: options in, a result out, texts in UTF-8. The edit
// runs the same field objects as VARLOSTR and VARLONUM (maskfield/field/string_field.hpp and
// numeric_field.hpp), with the options of maskfield/field/field_options.hpp.

#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_options.hpp>

namespace maskfield {

using EditOptions = FieldOptions;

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
// field, in a field that begins at the console's cursor; the mask needs at least one placeholder.
// Value, mask and results are UTF-8: a character that code page 437 lacks is a FatalError that
// names it. "#" positions take typed characters of the code page beyond ASCII (é, ü, ñ, £).
// Afterwards the field stays on screen in its done colours (15 on 1 unless the options say
// otherwise), which remain set, and the cursor is hidden.
EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});
// Edits the number `value` under the numeric mask `mask` (digit places and at most one ".") with
// the numeric field, in a field that begins at the console's cursor. Digits enter at the right;
// "-" starts a negative number. Texts and the screen as for EditString.
EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});

}  // namespace maskfield
