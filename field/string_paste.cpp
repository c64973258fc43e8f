// The string field's pastes and clicks: where pasted characters go, and the cursor put where the
// user clicked.

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/internal/mask_language.hpp>
#include <maskfield/field/internal/string_editor.hpp>

namespace maskfield {

template <typename Unit>
int BasicStringEditor<Unit>::PastePosition(int from, Unit unit, int width) const {
  for (int position = from; position <= int(mask_.size()); ++position) {
    if (Stepped(position)) continue;
    const Unit placeholder = mask_[std::size_t(position - 1)];
    if (MaskCharacterOf(placeholder)->pasted_digits_only &&
        !(unit >= Unit('0') && unit <= Unit('9')))
      continue;
    // A wide character needs this position and the next of the same run, as typed.
    if (width == 2 && !FitsWide(position)) continue;
    if (Takes(unit, placeholder)) return position;
  }
  return 0;
}

// Whether every data position is blank or holds what its placeholder takes.
template <typename Unit>
bool BasicStringEditor<Unit>::FitsMask() const {
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    const Unit c = value_[i];
    if (literal_[i] || c == Unit(' ') || IsContinuation(int(i) + 1)) continue;
    if (!Takes(c, mask_[i])) return false;
  }
  return true;
}

template <typename Unit>
KeyOutcome BasicStringEditor<Unit>::Paste(std::string_view text) {
  if (ended() || !has_data_) return {};
  shown_before_ = value_;
  const int length = int(mask_.size());
  int last_data = length;
  while (IsLiteral(last_data)) --last_data;

  while (!text.empty()) {
    // The next pasted character: a byte of code page 437, or a grapheme cluster of UTF-8.
    Unit unit{};
    int width = 1;
    bool takeable = false;
    if constexpr (kUnicode) {
      const std::size_t size = FirstGrapheme(text).length;
      const std::size_t taken = size == 0 ? 1 : size;
      if (size != 0) {
        if (const std::optional<Symbol> symbol = symbols_.OfCluster(text.substr(0, size), width)) {
          unit = *symbol;
          takeable = unit <= 126 || !ascii_only_;
        }
      }
      text.remove_prefix(taken);
    } else {
      unit = text[0];
      text.remove_prefix(1);
      const auto c = static_cast<unsigned char>(unit);
      takeable = IsTypable(c) && (!ascii_only_ || c <= 126);
    }
    if (!takeable) continue;
    const int position = PastePosition(edit_pos_, unit, width);
    if (position == 0) continue;
    // The mask's own literals stay where they are; pasted copies of them are dropped where the
    // position does not take them as data.
    bool literal = false;
    for (int at = 1; at <= length && !literal; ++at) {
      literal = IsLiteral(at) && mask_[std::size_t(at - 1)] == unit;
    }
    if (literal && !MaskCharacterOf(mask_[std::size_t(position - 1)])->takes_pasted_literal) {
      continue;
    }
    // The first character taken starts the value afresh, as a first typed key does.
    if (first_key_ && first_key_clears_) {
      value_.clear();
      Lay();
    }
    first_key_ = false;
    const Units before = value_;
    const int before_pos = edit_pos_;
    edit_pos_ = position;
    bool full = false;
    Type(unit, full);
    // Inserting relays the characters after the cursor, and may carry one to a position that
    // would not take it typed: that pasted character does not fit, and is dropped.
    if (insert_mode_ && !FitsMask()) {
      value_ = before;
      edit_pos_ = before_pos;
      continue;
    }
    if (full || position + width - 1 >= last_data) break;  // the rest does not fit
    Settle();
  }
  Settle();
  first_key_ = false;
  KeyOutcome outcome;
  outcome.effect = KeyEffect::Taken;
  outcome.changed = value_ != shown_before_;
  if (outcome.changed) Changed();
  return outcome;
}

template <typename Unit>
KeyOutcome BasicStringEditor<Unit>::Click(int offset) {
  KeyOutcome outcome;
  if (ended() || !has_data_ || offset < 0 || offset >= int(mask_.size())) return outcome;
  first_key_ = false;  // the user chose where to type: the value stays
  int position = offset + 1;
  if (IsContinuation(position)) --position;  // the second half of a wide character: its first
  if (!IsLiteral(position)) edit_pos_ = position;
  outcome.effect = KeyEffect::Taken;
  return outcome;
}

template int BasicStringEditor<char>::PastePosition(int, char, int) const;
template int BasicStringEditor<char32_t>::PastePosition(int, char32_t, int) const;
template bool BasicStringEditor<char>::FitsMask() const;
template bool BasicStringEditor<char32_t>::FitsMask() const;
template KeyOutcome BasicStringEditor<char>::Paste(std::string_view);
template KeyOutcome BasicStringEditor<char32_t>::Paste(std::string_view);
template KeyOutcome BasicStringEditor<char>::Click(int);
template KeyOutcome BasicStringEditor<char32_t>::Click(int);

}  // namespace maskfield
