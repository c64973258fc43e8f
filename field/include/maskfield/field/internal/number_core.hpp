#pragma once
// The numeric field of the UTF-8 interfaces: VARLONUM's rules (NumericEditor) with numbers as
// people write them around them. It shows the decimal point character of its NumberFormat and
// groups between the digits that are there, takes the point key to go on to the decimals, and
// returns the number in its canonical form, whatever the field shows. Its mask, texts and view are
// UTF-8 of any script: the rules see only where the digit places and the point are, each other
// column of the mask a literal that they never look into.

#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/internal/core_options.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/numeric_editor.hpp>
#include <maskfield/field/internal/symbols.hpp>

namespace maskfield {

// A column of the editor's mask that shows a literal beyond ASCII: the rules never look into it.
inline constexpr char kLiteralColumn = '\x01';

class NumberCore final : public FieldCore {
 public:
  // `mask` UTF-8 that NumericMaskFault finds nothing wrong with; `preset` a number in the field's
  // own writing (NumberInput), else std::invalid_argument; under Editing::TextBox also one that
  // fits the mask whole (its sign, integer digits and decimals). The format's characters are ones
  // NumberFormatFault takes.
  NumberCore(std::string_view mask, std::string_view preset, const CoreOptions& options,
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
  std::string ValueArgument() const override;
  int width() const override { return width_; }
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
  // The editor's field with the mask's own literals in place, one symbol per column.
  void WithLiteralsInto(std::string_view field, Symbols& columns) const;
  void ShowSymbols(const Symbols& symbols);
  void ShowPlain(bool blank);
  void TrackEmpty(std::string_view key, KeyEffect effect);

  SymbolTable symbols_;
  Symbols literals_;  // the mask's symbol of each column of the editor's mask
  NumericEditor editor_;
  bool plain_;  // the mask's own look: VARLONUM's
  NumberFormat format_;
  std::string point_key_;  // the decimal point as typed, UTF-8
  Colours colours_, done_colours_;
  std::string blank_;  // UTF-8 of one column
  std::string shown_mask_;
  int width_ = 0;  // columns
  std::string shown_;
  // One per column; a field of ASCII alone is its own columns, in shown_, and leaves them be.
  Symbols shown_symbols_;
  bool shown_ascii_ = false;
  // Under a format of its own, the mask's literals before its first digit place and after its
  // last, which stay around the number ("€ ", " Kč"); those between them give way to the groups.
  Symbols prefix_, suffix_;
  // Where the number starts under a format of its own: the columns before it.
  int lead_ = 0;
  // Once the point key was typed, digits go to the decimals, left to right.
  bool in_decimals_ = false;
  std::string integer_;  // sign and integer digits
  std::string decimals_;
  bool classic_;  // Editing::Classic: no fit check, an untouched number is zero
  // Nothing typed and nothing preset: the text is "" (TextBox editing).
  bool empty_ = false;
  bool entry_empty_ = false;
};

}  // namespace maskfield
