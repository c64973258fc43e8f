#pragma once
// The numeric field of the UTF-8 interfaces: VARLONUM's rules (NumericEditor) with numbers as
// people write them around them. It shows the decimal point character of its NumberFormat and
// groups between the digits that are there, takes the point key to go on to the decimals, and
// returns the number in its canonical form. In code page 437, as every core.

#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/numeric_editor.hpp>

namespace maskfield {

// The numeric mask that `mask` (code page 437) stands for under `format`: its point, the
// decimal point character or else its first ".", as "."; group separators left out.
std::string PlainNumericMask(std::string_view mask, const NumberFormat& format);

class NumberCore final : public FieldCore {
 public:
  // `mask` and `preset` in code page 437, the preset in the field's own writing (NumberInput);
  // the format's characters are ones the screen has (NumberFormatFault).
  NumberCore(std::string_view mask, std::string_view preset, const FieldOptions& options,
             ExitKeys exit_keys);

  KeyOutcome HandleKey(std::string_view key) override;
  // A pasted number, written in the field's format or with "." as its point.
  KeyOutcome Paste(std::string_view text) override;
  void ViewInto(FieldView& view) const override;
  // The canonical number (CanonicalNumber).
  std::string Text() const override;
  const std::string& Shown() const override { return shown_; }
  // What the field's columns stand for: the mask itself, or under a format of its own a mask
  // as wide as the field shows numbers ("99.999,99").
  const std::string& mask() const override { return shown_mask_; }
  std::string ValueArgument() const override { return editor_.ValueArgument(); }
  void SetExitKeys(ExitKeys keys) override {
    FieldCore::SetExitKeys(keys);
    editor_.SetExitKeys(keys);
  }
  void Resume() override;
  void Reenter() override;

 private:
  KeyEffect HandleAny(std::string_view key, KeyOutcome& outcome);
  KeyEffect PointKey();
  KeyEffect DecimalDigit(char digit);
  void LayDecimals();
  void Refresh();

  NumericEditor editor_;
  bool plain_;  // the mask's own look: VARLONUM's
  NumberFormat format_;
  char point_;  // the decimal point and the group separator in code page 437 (0: none)
  char group_;
  bool bell_on_refusal_;
  Colours colours_, done_colours_;
  char blank_ = ' ';
  std::string shown_mask_;
  std::string shown_;
  // Once the point key was typed, digits go to the decimals, left to right.
  bool in_decimals_ = false;
  std::string integer_;  // sign and integer digits
  std::string decimals_;
};

}  // namespace maskfield
