// The string field's pastes and clicks: where pasted characters go, and the cursor put where the
// user clicked.

#include <maskfield/console/text.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/internal/string_editor.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {

namespace {

bool IsDigitPlaceholder(char c) {
  return c >= '0' && c <= '9';
}

// Whether every data position of `value` is blank or holds what its placeholder takes.
bool FitsMask(const std::string& value, const std::string& mask) {
  for (std::size_t i = 0; i < mask.size() && i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (IsPlaceholder(mask[i]) && c != ' ' && !Accepts(c, mask[i])) return false;
  }
  return true;
}

}  // namespace

int StringEditor::PastePosition(int from, unsigned char c) const {
  for (int position = from; position <= int(mask_.size()); ++position) {
    if (IsLiteral(position)) continue;
    const char placeholder = mask_[std::size_t(position - 1)];
    // Typed, a digit position takes the punctuation below its digit too; pasted, only digits,
    // so that "(415) 555-0123" fills a phone mask with its digits.
    if (IsDigitPlaceholder(placeholder) && (c < '0' || c > '9')) continue;
    if (Accepts(c, placeholder)) return position;
  }
  return 0;
}

KeyOutcome StringEditor::Paste(std::string_view text) {
  if (ended() || !has_data_) return {};
  shown_before_ = value_;
  const int length = int(mask_.size());
  int last_data = length;
  while (IsLiteral(last_data)) --last_data;

  for (const char character : text) {
    const auto c = static_cast<unsigned char>(character);
    if (!IsTypable(c) || (ascii_only_ && c > 126)) continue;
    const int position = PastePosition(edit_pos_, c);
    if (position == 0) continue;
    // The mask's own literals stay where they are; pasted copies of them are dropped, unless a
    // letter, Y/N or M/F position takes them: the "M" of a mask that reads "(M/F):|" is the
    // answer, while the "/" of a date pasted into "##/##" is not data.
    bool literal = false;
    for (int at = 1; at <= length && !literal; ++at) {
      literal = IsLiteral(at) && mask_[std::size_t(at - 1)] == character;
    }
    const char placeholder = mask_[std::size_t(position - 1)];
    if (literal && placeholder != '@' && placeholder != '*' && placeholder != '|') continue;
    // The first character taken starts the value afresh, as a first typed key does.
    if (first_key_ && first_key_clears_) {
      value_ = Spaces(length);
      ApplyFormat(value_, mask_);
    }
    first_key_ = false;
    const std::string before = value_;
    const int before_pos = edit_pos_;
    edit_pos_ = position;
    bool full = false;
    Type(character, full);
    // Inserting relays the characters after the cursor, and may carry one to a position that
    // would not take it typed: that pasted character does not fit, and is dropped.
    if (insert_mode_ && !FitsMask(value_, mask_)) {
      value_ = before;
      edit_pos_ = before_pos;
      continue;
    }
    if (full || position == last_data) break;  // the rest does not fit
    Settle();
  }
  Settle();
  first_key_ = false;
  KeyOutcome outcome;
  outcome.effect = KeyEffect::Taken;
  outcome.changed = value_ != shown_before_;
  return outcome;
}

KeyOutcome StringEditor::Click(int offset) {
  KeyOutcome outcome;
  if (ended() || !has_data_ || offset < 0 || offset >= int(mask_.size())) return outcome;
  first_key_ = false;  // the user chose where to type: the value stays
  if (!IsLiteral(offset + 1)) edit_pos_ = offset + 1;
  outcome.effect = KeyEffect::Taken;
  return outcome;
}

}  // namespace maskfield
