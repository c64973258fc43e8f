#pragma once
// The rules of VARLONUM with their state held between keys, in code page 437: digits typed right
// to left against a fixed point, digit limits by typing order, "-", Del, Ctrl-E, Esc and the exit
// keys. VARLONUM is the blocking loop over it; NumericField converts around it.

#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/internal/core_options.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/numeric_mask.hpp>

namespace maskfield {

class NumericEditor final : public FieldCore {
 public:
  // `preset` is aligned at the mask's point (NumericMask::AlignPreset). The options' letter
  // case, ascii_only and hooks do not apply. A blank character that code page 437 lacks is a
  // std::invalid_argument.
  NumericEditor(std::string_view mask, std::string_view preset, const CoreOptions& options,
                ExitKeys exit_keys);

  KeyOutcome HandleKey(std::string_view key) override;
  // Takes the pasted number (numeric_paste.cpp).
  KeyOutcome Paste(std::string_view text) override;
  void ViewInto(FieldView& view) const override;
  // The number, trimmed, with "." where the mask has its point ("123.45", ".05", "-5.67"); under
  // a mask without a point the whole number ("-5").
  std::string Text() const override;
  // The field as shown: as long as the mask, the number against its right end.
  const std::string& Shown() const override { return field_; }
  const std::string& mask() const override { return mask_.text(); }
  // Text() under a mask with a point, else Shown().
  std::string ValueArgument() const override;
  void Resume() override;
  void Reenter() override;

  const NumericMask& numeric_mask() const { return mask_; }
  // The digit string the field holds now ("-1205": sign and digits, no point), blanks trimmed.
  std::string Digits() const;
  // Shows `digits` (sign and digits, no point) as the field would after typing them; the first
  // key no longer starts a new number.
  void SetDigits(std::string digits);
  // Whether the next digit would start a new number.
  bool starts_afresh() const { return first_key_ && first_key_clears_; }

 private:
  KeyEffect HandleAny(std::string_view key);
  bool RefusedByDigitLimit(char k) const;
  bool DigitStep(char k);
  void MinusStep();
  void DelStep();

  NumericMask mask_;
  bool first_key_clears_;
  Colours colours_;
  Colours done_colours_;
  char blank_ = ' ';
  std::string field_;
  std::string entry_value_;
  std::string shown_before_;  // the field before the key being handled
  bool first_key_ = true;
  int check_pos_ = 1;
};

}  // namespace maskfield
