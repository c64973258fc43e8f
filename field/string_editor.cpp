#include <maskfield/field/internal/string_editor.hpp>

#include <algorithm>
#include <utility>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

constexpr unsigned char kCtrlE = 5;
constexpr unsigned char kEsc = 27;

char Cased(char c, LetterCase letter_case) {
  if (letter_case == LetterCase::Upper && c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  if (letter_case == LetterCase::Lower && c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  return c;
}

}  // namespace

// Two kinds of field fall outside what callers are meant to pass, and are handled so that the
// user can always leave with an enabled exit key:
// - A mask without a data position (empty, or literals only) is shown as it is, the cursor stays
//   hidden since there is nowhere to type, and every key but Esc and the enabled exit keys is
//   without meaning (Esc restores, which changes nothing here). The text is "".
// - A field too wide for its row is edited in full; DrawField shows the part that fits.
StringEditor::StringEditor(std::string_view mask, std::string_view value,
                           const FieldOptions& options, ExitKeys exit_keys)
    : mask_(mask),
      exit_keys_(exit_keys),
      letter_case_(options.letter_case),
      first_key_clears_(options.first_key_clears),
      ascii_only_(options.ascii_only),
      bell_on_refusal_(options.bell_on_refusal),
      colours_(options.colours),
      done_colours_(options.done_colours),
      blank_(BlankCode(options.blank)),
      cover_(options, mask, "StringField") {
  hides_cursor_ = mask_.find('~') != std::string::npos;
  literal_.reserve(mask_.size());
  for (char c : mask_) literal_.push_back(!IsPlaceholder(c));
  has_data_ = std::find(literal_.begin(), literal_.end(), false) != literal_.end();

  const int length = int(mask_.size());
  value_ = LeftPart(value, length);
  value_ += Spaces(length - int(value_.size()));
  ApplyFormat(value_, mask_);
  entry_value_ = value_;
  Settle();
}

KeyOutcome StringEditor::HandleKey(std::string_view key) {
  if (ended()) return {};
  // Only a character or Del can change the value: the cursor keys are spared the comparison.
  const bool may_change = !key::IsExtended(key) || key::ScanCode(key) == key::scan::kDel;
  if (may_change) shown_before_ = value_;
  KeyOutcome outcome;
  if (key.size() == 1) {
    outcome.effect = HandleCharacter(key, outcome.bell);
  } else if (key::IsExtended(key)) {
    outcome.effect = HandleExtended(key);
  }
  if (outcome.effect == KeyEffect::Ended) outcome.exit_key = exit_key_;
  if (outcome.effect == KeyEffect::Refused && bell_on_refusal_) outcome.bell = true;
  Settle();
  first_key_ = false;
  outcome.changed = may_change && value_ != shown_before_;
  return outcome;
}

KeyEffect StringEditor::HandleCharacter(std::string_view key, bool& bell) {
  const auto code = static_cast<unsigned char>(key[0]);
  // The placeholder is the one under the cursor before the key changes anything.
  const char placeholder = has_data_ ? mask_[std::size_t(edit_pos_ - 1)] : '~';

  bool command = false;
  if (code == kCtrlE) {
    value_ = Spaces(int(mask_.size()));
    ApplyFormat(value_, mask_);
    edit_pos_ = 1;
    command = true;
  } else if (code == kEsc) {
    value_ = entry_value_;  // Esc restores whether or not it also ends the edit
    edit_pos_ = 1;
    command = true;
  }
  if (const auto exit_key = ExitKeyOf(key); exit_key && exit_keys_.contains(*exit_key)) {
    exit_key_ = exit_key;
    return KeyEffect::Ended;
  }
  if (command) return KeyEffect::Taken;

  // No placeholder gives the codes of command keys a meaning; a character that cannot go where
  // the cursor stands is refused.
  const bool typable = IsTypable(code) && (code <= 126 || !ascii_only_);
  const bool backspace = code == 8 || code == 127;
  if (!has_data_ || !Accepts(code, placeholder)) {
    return IsTypable(code) || backspace ? KeyEffect::Refused : KeyEffect::NoMeaning;
  }
  if (typable) {
    Type(static_cast<char>(code), bell);
    return bell ? KeyEffect::Refused : KeyEffect::Taken;
  }
  if (backspace) {
    // Blanks the character under the cursor (not the one before it) and steps back.
    if (edit_pos_ > 1) {
      value_[std::size_t(edit_pos_ - 1)] = ' ';
      StepBack();
    }
    return KeyEffect::Taken;
  }
  return IsTypable(code) ? KeyEffect::Refused : KeyEffect::NoMeaning;
}

KeyEffect StringEditor::HandleExtended(std::string_view key) {
  KeyEffect effect = has_data_ ? KeyEffect::Taken : KeyEffect::NoMeaning;
  if (has_data_) {
    switch (key::ScanCode(key)) {
      case key::scan::kLeft:
        StepBack();
        break;
      case key::scan::kRight:
        ++edit_pos_;
        break;
      case key::scan::kHome:
        edit_pos_ = 1;
        break;
      case key::scan::kEnd:
        edit_pos_ = int(mask_.size());
        break;
      case key::scan::kIns:
        insert_mode_ = !insert_mode_;
        break;
      case key::scan::kDel:
        value_[std::size_t(edit_pos_ - 1)] = kBlankMarker;
        MarkLiterals();
        CloseUpMarkers();
        break;
      default:
        effect = KeyEffect::NoMeaning;
        break;
    }
  }
  if (const auto exit_key = ExitKeyOf(key); exit_key && exit_keys_.contains(*exit_key)) {
    exit_key_ = exit_key;
    return KeyEffect::Ended;
  }
  return effect;
}

// Moves the position off a literal: to the next data position, or to the last one when there is
// none after it.
void StringEditor::Settle() {
  if (!has_data_) return;
  const int length = int(mask_.size());
  while (edit_pos_ <= length && IsLiteral(edit_pos_)) ++edit_pos_;
  if (edit_pos_ > length) {
    edit_pos_ = length;
    while (IsLiteral(edit_pos_)) --edit_pos_;
  }
}

void StringEditor::Type(char typed, bool& bell) {
  const char c = Cased(typed, letter_case_);
  if (insert_mode_) {
    Insert(c, bell);
    return;
  }
  value_[std::size_t(edit_pos_ - 1)] = c;
  ++edit_pos_;
  // The first key of the edit replaces the whole preset rather than one character of it.
  if (first_key_ && first_key_clears_) {
    value_ = std::string(1, c) + Spaces(int(mask_.size()) - 1);
    ApplyFormat(value_, mask_);
  }
}

// Shifts the data characters from the cursor on one data position to the right. Literals are
// marked first, so that trimming stops at them and the relaying skips them; blanks at the very
// start of the field are trimmed away and the text moves left over them.
void StringEditor::Insert(char c, bool& bell) {
  MarkLiterals();
  const int length = int(mask_.size());
  if (edit_pos_ < length) {
    const std::string before = TrimLeading(LeftPart(value_, edit_pos_ - 1));
    const std::string after = TrimTrailing(Substring(value_, edit_pos_));
    value_ = LeftPart(before + c + after, length);
    ++edit_pos_;
  } else {
    bell = true;  // no room to the right of the last position
  }
  CloseUpMarkers();
}

// To the previous data position; stays when there is none before it.
void StringEditor::StepBack() {
  if (edit_pos_ <= 1) return;
  --edit_pos_;
  while (edit_pos_ > 0 && IsLiteral(edit_pos_)) --edit_pos_;
  if (edit_pos_ == 0) edit_pos_ = 1;  // Settle carries it to the first data position
}

void StringEditor::MarkLiterals() {
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    if (literal_[i]) value_[i] = kBlankMarker;
  }
}

// Removes every marked character and lays the rest into the mask again.
void StringEditor::CloseUpMarkers() {
  value_ = StripChar(value_, std::string(1, kBlankMarker));
  ApplyFormat(value_, mask_);
}

void StringEditor::ViewInto(FieldView& view) const {
  const auto is_data = [this](std::size_t i) { return !literal_[i]; };
  const bool editing =
      StartView(view, value_, ended(), colours_, done_colours_, blank_, false, is_data);
  if (!editing) {
    cover_.Apply(view, value_, ' ');
    return;
  }
  // A block in insert mode, a line in overtype. A mask with a message position keeps the cursor
  // hidden for the whole edit: it only waits for an exit key.
  if (has_data_) {
    view.cursor.offset = edit_pos_ - 1;
    view.cursor.visible = !hides_cursor_;
    view.cursor.shape = insert_mode_ && !hides_cursor_ ? CursorShape::Block : CursorShape::Line;
  }
  cover_.Apply(view, value_, blank_);
}

std::string StringEditor::Text() const {
  return UnformatField(value_, mask_);
}

void StringEditor::Resume() {
  exit_key_.reset();
  first_key_ = false;
}

void StringEditor::Reenter() {
  Resume();
  entry_value_ = value_;
  edit_pos_ = 1;
  insert_mode_ = false;
  Settle();
}

}  // namespace maskfield
