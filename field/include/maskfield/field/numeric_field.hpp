#pragma once
// The numeric field as an object that takes one key at a time: the rules of VARLONUM (digits
// typed right to left against a fixed point, digit limits by typing order, "-", Del, Ctrl-E, Esc
// and the exit keys) with its state held between keys, and its texts in UTF-8.

#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>

namespace maskfield {

class NumericField final : public Field {
 public:
  // `preset` is aligned at the mask's point: integer digits right-aligned before it, decimals
  // left-aligned after it. The edit ends on the keys of `exit_keys`. std::invalid_argument for
  // a mask without a digit place (NumericMaskFault), a mask or preset with a character the screen
  // lacks or longer than 32767 characters, and such a blank character. The options' letter case
  // and ascii_only do not apply.
  NumericField(std::string_view mask, std::string_view preset, FieldOptions options = {},
               ExitKeys exit_keys = kEditExitKeys);

  // What VARLONUM leaves in its value argument: Text() under a mask with a point, else Shown().
  std::string ValueArgument() const;
};

}  // namespace maskfield
