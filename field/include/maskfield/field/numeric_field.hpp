#pragma once
// The numeric field as an object that takes one key at a time: the rules of VARLONUM (digits
// typed right to left against a fixed point, digit limits by typing order, "-", Del, Ctrl-E, Esc
// and the exit keys) with its state held between keys, and its texts in UTF-8.

#include <string>
#include <string_view>

#include <maskfield/field/core_field.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/number_format.hpp>

namespace maskfield {

// What only a numeric field has.
struct NumericFieldOptions {
  // Whether the first key of the edit starts the value afresh: a digit replaces the preset.
  bool first_key_clears = true;
  // Shown at every empty digit place while the field is edited, such as U'_'; U'\0' shows
  // blanks. The character must take one column.
  char32_t blank = U'\0';
  // How the field shows numbers: its decimal point character and group separator.
  NumberFormat number_format = {};
};

class NumericField final : public CoreField {
 public:
  // `preset` is aligned at the mask's point: integer digits right-aligned before it, decimals
  // left-aligned after it; it may be written in the options' number format ("1.234,5"). The
  // mask's literals may be of any script ("€ 99999.99"). The edit ends on the keys of
  // `exit_keys`. std::invalid_argument for a mask that NumericMaskFault refuses, a preset longer
  // than 32767 characters or with a character beyond ASCII once the format is read, a blank
  // character that does not take one column, and a number format that NumberFormatFault refuses.
  //
  // The field shows the format's point and groups between the digits that are there, and the
  // mask's literals before its first digit place and after its last around them; typing the
  // point (or "." when it is ",") takes the digits typed so far as the integer, and the digits
  // after it fill the decimals from the left, Del taking them back. Text() is the number in its
  // canonical form (CanonicalNumber: "12", "0.50", "-3.25"), whatever the field shows.
  NumericField(std::string_view mask, std::string_view preset, NumericFieldOptions kind = {},
               FieldOptions options = {}, ExitKeys exit_keys = kEditExitKeys);

  // What VARLONUM leaves in its value argument: Text() under a mask with a point, else Shown().
  std::string ValueArgument() const;
  bool numeric() const override { return true; }
  // At rest, as while edited, the right end shows where the room is short.
  void RestingViewInto(FieldView& view) const override {
    CoreField::RestingViewInto(view);
    view.keeps_right_end = true;
  }
};

// The columns a numeric field of `mask` takes under `format`: the mask's length, or with a format
// of its own room for the point and every group separator. std::invalid_argument as for
// NumericField.
int NumericFieldWidth(std::string_view mask, const NumberFormat& format);

}  // namespace maskfield
