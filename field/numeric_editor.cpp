#include <maskfield/field/internal/numeric_editor.hpp>

#include <algorithm>
#include <utility>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

std::string Zeros(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), '0');
}

}  // namespace

NumericEditor::NumericEditor(std::string_view mask, std::string_view preset,
                             const CoreOptions& options, ExitKeys exit_keys)
    : FieldCore(exit_keys),
      mask_(mask),
      first_key_clears_(options.first_key_clears),
      colours_(options.colours),
      done_colours_(options.done_colours),
      blank_(BlankCode(options.blank)) {
  field_ = mask_.AlignPreset(preset);
  entry_value_ = field_;
}

KeyOutcome NumericEditor::HandleKey(std::string_view key) {
  if (ended()) return {};
  check_pos_ = std::clamp(check_pos_, 1, std::max(mask_.length(), 1));
  shown_before_ = field_;
  KeyOutcome outcome;
  outcome.effect = HandleAny(key);
  if (outcome.effect == KeyEffect::Ended) outcome.exit_key = exit_key_;
  first_key_ = false;
  outcome.changed = field_ != shown_before_;
  return outcome;
}

KeyEffect NumericEditor::HandleAny(std::string_view key) {
  if (key == key::Esc) {
    // Esc restores whether or not it also ends the edit.
    field_ = entry_value_;
    check_pos_ = 1;
  }
  if (const auto exit_key = ExitKeyOf(key); exit_key && exit_keys_.contains(*exit_key)) {
    exit_key_ = exit_key;
    return KeyEffect::Ended;
  }
  if (key == key::Esc) return KeyEffect::Taken;
  if (key::IsExtended(key)) {
    if (key::ScanCode(key) != key::scan::kDel) return KeyEffect::NoMeaning;
    DelStep();
    return KeyEffect::Taken;
  }
  if (key.size() != 1) return KeyEffect::NoMeaning;
  const char k = key[0];
  if (key == key::CtrlE) {
    field_ = mask_.LayDigits(Zeros(mask_.dec_places()));
    return KeyEffect::Taken;
  }
  if (k == '-') {
    MinusStep();
    return KeyEffect::Taken;
  }
  if (k >= '0' && k <= '9') {
    if (RefusedByDigitLimit(k)) return KeyEffect::Refused;
    return DigitStep(k) ? KeyEffect::Taken : KeyEffect::Refused;
  }
  // The point is fixed by the mask; letters, the space and signs other than "-" have no place.
  return IsTypable(static_cast<unsigned char>(k)) ? KeyEffect::Refused : KeyEffect::NoMeaning;
}

// The mask character at CheckPos limits the digit: the first digit taken is checked against the
// mask's first character, the second against its second, whatever place they end up in.
bool NumericEditor::RefusedByDigitLimit(char k) const {
  if (check_pos_ > mask_.length()) return false;
  const char limit = mask_.text()[std::size_t(check_pos_ - 1)];
  return limit >= '0' && limit <= '9' && static_cast<unsigned char>(k) > limit;
}

// The digit enters at the right and the others move one place left. A digit typed as the very
// first key starts a new number instead. One leading zero goes per digit, so that a number below
// 1 shows no zero before the point. Returns false when the field was full and the digit is lost.
bool NumericEditor::DigitStep(char k) {
  std::string digits = first_key_ && first_key_clears_ ? Zeros(mask_.dec_places()) : Digits();
  digits += k;
  const auto dec = std::size_t(mask_.dec_places());
  if (dec > 0) {
    if (digits.size() >= dec && digits[0] == '0') digits.erase(0, 1);
    if (digits.size() >= dec + 1 && digits[0] == '-' && digits[1] == '0') digits.erase(1, 1);
  }
  // On a full field the laying in drops the digit just typed; CheckPos moves on regardless.
  const bool fits = int(digits.size()) <= mask_.digit_places();
  field_ = mask_.LayDigits(std::move(digits));
  ++check_pos_;
  return fits;
}

// "-" starts a new negative number at zero, whatever the field held. Without an integer place
// there is nowhere before the point for the sign, and the field starts over at a plain zero.
void NumericEditor::MinusStep() {
  const std::string zeros = Zeros(mask_.dec_places());
  field_ = mask_.LayDigits(mask_.int_places() > 0 ? "-" + zeros : zeros);
}

// Removes the rightmost digit; the others move one place right and a "0" moves in so that the
// decimal places stay filled.
void NumericEditor::DelStep() {
  std::string digits = Digits();
  if (mask_.dec_places() > 0 && int(digits.size()) <= mask_.dec_places())
    digits.insert(digits.begin(), '0');
  if (!digits.empty()) digits.pop_back();
  field_ = mask_.LayDigits(std::move(digits));
  --check_pos_;
}

void NumericEditor::ViewInto(FieldView& view) const {
  const auto is_data = [this](std::size_t i) { return IsPlaceholder(mask_.text()[i]); };
  if (!StartView(view, field_, ended(), colours_, done_colours_, blank_, true, is_data)) {
    return;
  }
  // The cursor always stands on the field's last column.
  view.cursor = {std::max(mask_.length() - 1, 0), true, CursorShape::Line};
}

std::string NumericEditor::Text() const {
  return mask_.Number(field_);
}

std::string NumericEditor::ValueArgument() const {
  return mask_.has_point() ? Text() : field_;
}

std::string NumericEditor::Digits() const {
  // Trimmed in place: every digit typed reads the digits.
  std::string digits = mask_.TakeDigits(field_);
  digits.erase(std::min(digits.find_last_not_of(' ') + 1, digits.size()));
  digits.erase(0, std::min(digits.find_first_not_of(' '), digits.size()));
  return digits;
}

void NumericEditor::SetDigits(std::string digits) {
  field_ = mask_.LayDigits(std::move(digits));
  first_key_ = false;
}

void NumericEditor::Resume() {
  exit_key_.reset();
  first_key_ = false;
}

void NumericEditor::Reenter() {
  Resume();
  entry_value_ = field_;
  check_pos_ = 1;
}

}  // namespace maskfield
