#pragma once
// A small C++ entry point to the two fields: a value and a mask in, a result out, texts in UTF-8.
// The edit runs the field objects (maskfield/field/string_field.hpp and numeric_field.hpp) with
// the options of their kind and those of every kind (maskfield/field/field_options.hpp).

#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {

struct EditResult {
  // What the editor returned: the string editor's data characters, trimmed; the numeric
  // editor's number, trimmed, with "." where the mask has its point.
  std::string text;
  // What the editor left in its value argument: the string editor's formatted value (as long as
  // the mask); the numeric editor's number as in `text` for a mask with a point, or the field as
  // last shown (blanks on the left) for a mask without one.
  std::string formatted;
  std::optional<ExitKey> exit_key = std::nullopt;  // the key that ended the edit
};

// Edits the raw `value` (data characters only) under the format mask `mask` with the string
// field, in a field that begins at the console's cursor, until one of `exit_keys` is pressed.
// Value, mask and results are UTF-8. "#" positions take typed characters of any script (é, ж,
// 李, 😀). std::invalid_argument, before anything is drawn, for what StringField refuses and for a
// field that does not fit on the row from the cursor to the console's last column. Afterwards
// the field stays on screen in its done colours, which remain set, and the cursor is hidden.
EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const StringFieldOptions& kind = {}, ExitKeys exit_keys = kEditExitKeys,
                      const FieldOptions& options = {});
// Edits the number `value` under the numeric mask `mask` (digit places and at most one ".") with
// the numeric field, in a field that begins at the console's cursor. Digits enter at the right;
// "-" starts a negative number. Texts, refusals and the screen as for EditString.
EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const NumericFieldOptions& kind = {}, ExitKeys exit_keys = kEditExitKeys,
                      const FieldOptions& options = {});

}  // namespace maskfield
