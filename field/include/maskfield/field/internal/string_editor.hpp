#pragma once
// The rules of VARLOSTR with their state held between keys, in code page 437: overtype and
// insert, the cursor stepping over the mask's literals, Backspace, Del, Ctrl-E, Esc and the exit
// keys. VARLOSTR is the blocking loop over it; StringField converts around it.

#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/value_cover.hpp>

namespace maskfield {

class StringEditor final : public FieldCore {
 public:
  // `value` holds data characters only; it is laid into `mask` (maskfield/field/mask.hpp), what
  // does not fit is lost. A mask without a data position shows as it is and takes no key but the
  // exit keys. The options' hooks are not called here. A blank character that code page 437
  // lacks is a std::invalid_argument.
  StringEditor(std::string_view mask, std::string_view value, const FieldOptions& options,
               ExitKeys exit_keys);

  KeyOutcome HandleKey(std::string_view key) override;
  // Lays pasted text in from the cursor (string_paste.cpp).
  KeyOutcome Paste(std::string_view text) override;
  // Moves the cursor to the clicked position when it is a data position.
  KeyOutcome Click(int offset) override;
  void ViewInto(FieldView& view) const override;
  // The data characters, trimmed.
  std::string Text() const override;
  // The formatted value: as long as the mask, its literals in place.
  const std::string& Shown() const override { return value_; }
  const std::string& mask() const override { return mask_; }
  void Resume() override;
  void Reenter() override;

  // The cursor's 1-based position within the mask, and whether insert mode is on.
  int position() const { return edit_pos_; }
  bool inserting() const { return insert_mode_; }

 private:
  bool IsLiteral(int position) const { return literal_[std::size_t(position - 1)]; }
  void Settle();
  KeyEffect HandleCharacter(std::string_view key, bool& bell);
  KeyEffect HandleExtended(std::string_view key);
  void Type(char typed, bool& bell);
  void Insert(char c, bool& bell);
  void StepBack();
  void MarkLiterals();
  void CloseUpMarkers();
  // The data position from `from` on whose placeholder takes the pasted `c`, or 0.
  int PastePosition(int from, unsigned char c) const;

  std::string mask_;
  ExitKeys exit_keys_;
  LetterCase letter_case_;
  bool first_key_clears_;
  bool ascii_only_;
  bool bell_on_refusal_;
  Colours colours_;
  Colours done_colours_;
  char blank_ = ' ';
  ValueCover cover_;
  std::vector<bool> literal_;
  bool has_data_ = false;
  bool hides_cursor_ = false;
  std::string value_;  // always the current formatted value
  std::string entry_value_;
  std::string shown_before_;  // the value before the key being handled
  int edit_pos_ = 1;
  bool insert_mode_ = false;
  bool first_key_ = true;
};

}  // namespace maskfield
