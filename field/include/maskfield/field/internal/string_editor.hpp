#pragma once
// The rules of VARLOSTR with their state held between keys: overtype and insert, the cursor
// stepping over the mask's literals, Backspace, Del, Ctrl-E, Esc and the exit keys. One column
// of the mask is one unit of text: a byte of code page 437 for VARLOSTR (StringEditor), or a
// symbol of any script for the string field object (UnicodeStringEditor), whose texts are UTF-8
// and where a wide character takes two adjacent data positions of one run.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/internal/core_options.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/internal/value_cover.hpp>

namespace maskfield {

template <typename Unit>
class BasicStringEditor final : public FieldCore {
 public:
  using Units = std::basic_string<Unit>;
  static constexpr bool kUnicode = std::is_same_v<Unit, char32_t>;

  // `value` holds data characters only; it is laid into `mask` (maskfield/field/mask.hpp). Under
  // Editing::Classic what does not fit is lost; under Editing::TextBox (UnicodeStringEditor) a
  // value that does not fit whole is a std::invalid_argument. A mask without a data position shows
  // as it is and takes no key but the exit keys. The options' hooks are not called here. A blank
  // character that the screen cannot show in one column (for StringEditor: that code page 437
  // lacks) is a std::invalid_argument. UnicodeStringEditor takes UTF-8 that ShowableTextFault finds
  // nothing wrong with.
  BasicStringEditor(std::string_view mask, std::string_view value, const CoreOptions& options,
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
  const std::string& Shown() const override;
  const std::string& mask() const override { return mask_text_; }
  void CoverAtRest(FieldView& view) const override;
  int width() const override { return int(mask_.size()); }
  void Resume() override;
  void Reenter() override;

  // The cursor's 1-based position within the mask (one past its end just after the field's last
  // character, under Editing::TextBox), and whether insert mode is on.
  int position() const { return edit_pos_; }
  bool inserting() const { return insert_mode_; }

 private:
  bool IsLiteral(int position) const { return literal_[std::size_t(position - 1)]; }
  // The second column of a wide character, where the cursor never stands.
  bool IsContinuation(int position) const;
  bool Stepped(int position) const { return IsLiteral(position) || IsContinuation(position); }
  int WidthOf(Unit unit) const;
  // Text-box editing: the cursor stands just after the field's last column, where nothing can
  // be typed.
  bool AfterLast() const { return edit_pos_ > int(mask_.size()); }
  int LastDataPosition() const;
  int AfterLastCharacter() const;
  void Settle();
  KeyEffect HandleCharacter(std::string_view key, Unit unit, bool& bell);
  KeyEffect HandleExtended(std::string_view key);
  // Whether a wide character fits at `position`: the next column is a data position too.
  bool FitsWide(int position) const;
  // Before `position` is overwritten: a wide character it is the first half of loses its other
  // half, which becomes a blank.
  void BreakWide(int position);
  bool Type(Unit typed, bool& bell);
  void Insert(Unit c, int width, bool& bell);
  void Blank(int position, Unit with);
  void StepBack();
  // The first and last position of the stretch that `position` is in: the adjacent data
  // positions of one mask character.
  std::pair<int, int> StretchOf(int position) const;
  // Whether the stretch at `position` closes up over a removed character ("#", "@").
  bool Closes(int position) const;
  // The position of the character before `position`, or 0 at the first data position.
  int PreviousCharacter(int position) const;
  // Text-box editing: removes the character at `position`, and inserts at the cursor.
  void RemoveAt(int position);
  bool InsertInStretch(Unit c, int width);
  void MarkLiterals();
  void CloseUpMarkers();
  // The data position from `from` on whose placeholder takes the pasted `unit` (`width`
  // columns), or 0.
  int PastePosition(int from, Unit unit, int width) const;
  // Whether every data position is blank or holds what its placeholder takes.
  bool FitsMask() const;
  // Whether `placeholder` takes the printable `unit` as typed.
  bool Takes(Unit unit, Unit placeholder) const;
  // Under Editing::TextBox, std::invalid_argument naming the position when the preset does not
  // fit the mask whole.
  void CheckPresetFits(std::string_view mask, std::string_view value) const;
  // Lays the data characters of value_ (no literals, markers or continuations) into the mask.
  void Lay();
  void Changed();

  Units mask_;
  std::string mask_text_;  // the mask as given
  SymbolTable symbols_;    // the clusters of a UnicodeStringEditor
  LetterCase letter_case_;
  bool first_key_clears_;
  bool ascii_only_;
  Colours colours_;
  Colours done_colours_;
  Unit blank_ = ' ';
  bool text_box_;  // Editing::TextBox; a StringEditor (VARLOSTR) always edits as Classic
  bool starts_inserting_ = false;
  // The secret or placeholder of a field of any script; VARLOSTR has neither.
  std::optional<ValueCover> cover_;
  std::vector<bool> literal_;
  bool has_data_ = false;
  bool hides_cursor_ = false;
  Units value_;  // always the current formatted value
  Units entry_value_;
  Units shown_before_;  // the value before the key being handled
  std::string shown_;   // value_ in UTF-8, for a UnicodeStringEditor
  int edit_pos_ = 1;
  bool insert_mode_ = false;
  bool first_key_ = true;
};

using StringEditor = BasicStringEditor<char>;
using UnicodeStringEditor = BasicStringEditor<char32_t>;

extern template class BasicStringEditor<char>;
extern template class BasicStringEditor<char32_t>;

}  // namespace maskfield
