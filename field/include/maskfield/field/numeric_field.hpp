#pragma once
// The numeric field as an object that takes one key at a time: the rules of VARLONUM (digits
// typed right to left against a fixed point, digit limits by typing order, "-", Del, Ctrl-E, Esc
// and the exit keys) with its state held between keys. VARLONUM is the blocking loop over it.

#include <string>
#include <string_view>

#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/numeric_mask.hpp>

namespace maskfield {

class NumericField final : public Field {
 public:
  // `preset` is aligned at the mask's point (maskfield/field/numeric_mask.hpp). Mask and preset
  // may hold at most 32767 characters: longer ones are a FatalError, as is a blank character
  // that code page 437 lacks. The options' letter case and ascii_only do not apply.
  NumericField(std::string_view mask, std::string_view preset, FieldOptions options = {});

  KeyOutcome HandleKey(std::string_view key) override;
  void ViewInto(FieldView& view) const override;
  // The number, trimmed, with "." where the mask has its point ("123.45", ".05", "-5.67"); under
  // a mask without a point the whole number ("-5").
  std::string Text() const override;
  // The field as shown: as long as the mask, the number against its right end.
  const std::string& Shown() const override { return field_; }
  const std::string& mask() const override { return mask_.text; }
  void Resume() override;
  void Reenter() override;

  // What VARLONUM leaves in its value argument: Text() under a mask with a point, else Shown().
  std::string ValueArgument() const;
  const FieldOptions& options() const { return options_; }

 private:
  KeyEffect HandleAny(std::string_view key);
  bool RefusedByDigitLimit(char k) const;
  bool DigitStep(char k);
  void MinusStep();
  void DelStep();

  NumericMask mask_;
  FieldOptions options_;
  Colours colours_;
  char blank_ = ' ';
  std::string field_;
  std::string entry_value_;
  std::string shown_before_;  // the field before the key being handled
  bool first_key_ = true;
  int check_pos_ = 1;
};

}  // namespace maskfield
