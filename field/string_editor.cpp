#include <maskfield/field/internal/string_editor.hpp>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/internal/mask_language.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

constexpr char32_t kCtrlE = 5;
constexpr char32_t kEsc = 27;

template <typename Unit>
constexpr Unit kMarker = static_cast<Unit>(kBlankMarker);
template <>
constexpr char32_t kMarker<char32_t> = kMarkerSymbol;

template <typename Unit>
char32_t CodeOf(Unit unit) {
  if constexpr (std::is_same_v<Unit, char>) {
    return static_cast<unsigned char>(unit);
  } else {
    return unit;
  }
}

// The text operations of the editor's rules, on units of either kind.
template <typename Units>
Units LeftOf(const Units& text, int n) {
  return text.substr(0, std::size_t(std::max(n, 0)));
}
template <typename Units>
Units From(const Units& text, int start) {  // 1-based
  const auto from = std::size_t(start - 1);
  return from >= text.size() ? Units() : text.substr(from);
}
template <typename Units>
Units TrimmedLeading(const Units& text) {
  const auto first = text.find_first_not_of(typename Units::value_type(' '));
  return first == Units::npos ? Units() : text.substr(first);
}
template <typename Units>
Units TrimmedTrailing(const Units& text) {
  const auto last = text.find_last_not_of(typename Units::value_type(' '));
  return last == Units::npos ? Units() : text.substr(0, last + 1);
}

char Cased(char c, LetterCase letter_case) {
  if (letter_case == LetterCase::Upper && c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  if (letter_case == LetterCase::Lower && c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  return c;
}

// A letter of any script in the case asked for, when its simple case mapping has one.
char32_t Cased(char32_t c, LetterCase letter_case) {
  if (c < 0x80) return static_cast<unsigned char>(Cased(static_cast<char>(c), letter_case));
  if (letter_case == LetterCase::AsTyped || c >= kFirstClusterSymbol) return c;
  return letter_case == LetterCase::Upper ? UpperCaseOf(c) : LowerCaseOf(c);
}

char BlankOf(char32_t blank, char) {
  return BlankCode(blank);
}

char32_t BlankOf(char32_t blank, char32_t) {
  if (blank == U'\0') return U' ';
  return OneColumnCharacter(blank, "the blank character");
}

}  // namespace

// Two kinds of field fall outside what callers are meant to pass, and are handled so that the
// user can always leave with an enabled exit key:
// - A mask without a data position (empty, or literals only) is shown as it is, the cursor stays
//   hidden since there is nowhere to type, and every key but Esc and the enabled exit keys is
//   without meaning (Esc restores, which changes nothing here). The text is "".
// - A field too wide for its row is edited in full; DrawField shows the part that fits.
template <typename Unit>
BasicStringEditor<Unit>::BasicStringEditor(std::string_view mask, std::string_view value,
                                           const CoreOptions& options, ExitKeys exit_keys)
    : FieldCore(exit_keys),
      mask_text_(mask),
      letter_case_(options.letter_case),
      first_key_clears_(options.first_key_clears),
      ascii_only_(options.ascii_only),
      colours_(options.colours),
      done_colours_(options.done_colours),
      blank_(BlankOf(options.blank, Unit{})),
      text_box_(kUnicode && options.editing == Editing::TextBox) {
  if constexpr (kUnicode) {
    cover_.emplace(options, mask, "StringField");
    mask_ = symbols_.OfText(mask);
    value_ = symbols_.OfText(value);
    std::erase(value_, kContinuationSymbol);
  } else {
    mask_ = Units(mask);
    value_ = Units(value.substr(0, mask.size()));
  }
  literal_.reserve(mask_.size());
  for (Unit c : mask_) {
    const MaskCharacter* row = MaskCharacterOf(c);
    literal_.push_back(row == nullptr);
    hides_cursor_ = hides_cursor_ || (row != nullptr && row->hides_cursor);
  }
  has_data_ = std::find(literal_.begin(), literal_.end(), false) != literal_.end();
  if constexpr (kUnicode) {
    if (options.editing == Editing::TextBox) CheckPresetFits(mask, value);
  }
  Lay();
  entry_value_ = value_;
  // A field of one kind of text that closes up, without literals, edits as a text box does:
  // inserting.
  starts_inserting_ =
      text_box_ && !mask_.empty() && MaskCharacterOf(mask_[0]) != nullptr &&
      MaskCharacterOf(mask_[0])->closes_up &&
      std::all_of(mask_.begin(), mask_.end(), [this](Unit c) { return c == mask_[0]; });
  insert_mode_ = starts_inserting_;
  Settle();
  Changed();
}

// The preset is laid into the data positions as Lay lays it: each character must be taken by its
// position (a wide one by both of its positions, of one stretch), and none may be left over.
template <typename Unit>
void BasicStringEditor<Unit>::CheckPresetFits(std::string_view mask, std::string_view value) const {
  if constexpr (!kUnicode) {
    (void)mask;
    (void)value;
  } else {
    const auto refuse = [&](const std::string& why) {
      throw std::invalid_argument("the value \"" + VisibleText(value) +
                                  "\" does not fit the mask \"" + VisibleText(mask) + "\": " + why);
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i < mask_.size() && next < value_.size(); ++i) {
      if (literal_[i]) continue;
      const Unit c = value_[next];
      const bool wide = WidthOf(c) == 2;
      if (wide && (i + 1 >= mask_.size() || literal_[i + 1])) continue;  // on to the next stretch
      const auto position = [&](std::size_t at) { return "position " + std::to_string(at + 1); };
      const auto character = symbols_.Utf8(Units(1, c));
      if (c != Unit(' ') && !Takes(c, mask_[i])) {
        refuse(position(i) + " (\"" + symbols_.Utf8(Units(1, mask_[i])) + "\") does not take \"" +
               character + "\"");
      }
      if (wide) {
        if (mask_[i + 1] != mask_[i] || !Takes(c, mask_[i + 1])) {
          refuse("\"" + character + "\" takes two positions, and " + position(i + 1) + " (\"" +
                 symbols_.Utf8(Units(1, mask_[i + 1])) + "\") does not take it");
        }
        ++i;
      }
      ++next;
    }
    if (next < value_.size()) {
      const auto places = std::count(literal_.begin(), literal_.end(), false);
      refuse("\"" + symbols_.Utf8(value_.substr(next)) + "\" is left over after the " +
             std::to_string(places) + " data positions");
    }
  }
}

template <typename Unit>
bool BasicStringEditor<Unit>::IsContinuation(int position) const {
  if constexpr (kUnicode) {
    return value_[std::size_t(position - 1)] == kContinuationSymbol;
  } else {
    (void)position;
    return false;
  }
}

template <typename Unit>
int BasicStringEditor<Unit>::WidthOf(Unit unit) const {
  if constexpr (kUnicode) {
    return symbols_.Width(unit);
  } else {
    (void)unit;
    return 1;
  }
}

template <typename Unit>
KeyOutcome BasicStringEditor<Unit>::HandleKey(std::string_view key) {
  if (ended()) return {};
  // Only a character or Del can change the value: the cursor keys are spared the comparison.
  const bool may_change = !key::IsExtended(key) || key::ScanCode(key) == key::scan::kDel;
  if (may_change) shown_before_ = value_;
  KeyOutcome outcome;
  if (key.size() == 1) {
    const auto code = static_cast<unsigned char>(key[0]);
    if constexpr (kUnicode) {
      // A code page 437 key text beyond ASCII is that character.
      const std::optional<char32_t> c = code < 0x80 ? char32_t(code) : UnicodeFromCp437(code);
      if (c) outcome.effect = HandleCharacter(key, *c, outcome.bell);
    } else {
      outcome.effect = HandleCharacter(key, static_cast<char>(code), outcome.bell);
    }
  } else if (key::IsExtended(key)) {
    outcome.effect = HandleExtended(key);
  } else if constexpr (kUnicode) {
    // A typed character beyond code page 437: its UTF-8 text, one grapheme cluster.
    int width = 1;
    if (const std::optional<Symbol> symbol = symbols_.OfCluster(key, width)) {
      outcome.effect = HandleCharacter(key, *symbol, outcome.bell);
    } else {
      outcome.effect = KeyEffect::Refused;
    }
  }
  if (outcome.effect == KeyEffect::Ended) outcome.exit_key = exit_key_;
  Settle();
  first_key_ = false;
  outcome.changed = may_change && value_ != shown_before_;
  if (outcome.changed) Changed();
  return outcome;
}

template <typename Unit>
KeyEffect BasicStringEditor<Unit>::HandleCharacter(std::string_view key, Unit unit, bool& bell) {
  const char32_t code = CodeOf(unit);
  // The placeholder is the one under the cursor before the key changes anything; just after the
  // field's last character there is none, and nothing can be typed.
  const Unit placeholder =
      has_data_ && !AfterLast() ? mask_[std::size_t(edit_pos_ - 1)] : Unit('~');

  bool command = false;
  if (code == kCtrlE) {
    value_.clear();
    Lay();
    edit_pos_ = 1;
    command = true;
  } else if (code == kEsc) {
    value_ = entry_value_;  // Esc restores whether or not it also ends the edit
    edit_pos_ = 1;
    command = true;
  }
  // The exit keys among characters (Enter, Tab, Esc) are control codes: a typed character is
  // spared the look-up.
  if (code < 0x20) {
    if (const auto exit_key = ExitKeyOf(key); exit_key && exit_keys_.contains(*exit_key)) {
      exit_key_ = exit_key;
      return KeyEffect::Ended;
    }
  }
  if (command) return KeyEffect::Taken;

  // No placeholder gives the codes of command keys a meaning; a character that cannot go where
  // the cursor stands is refused.
  // Printable: a character a user can type; typable: one this field types.
  bool printable = false;
  if constexpr (kUnicode) {
    printable = !IsControlCharacter(code);
  } else {
    printable = IsTypable(static_cast<unsigned char>(code));
  }
  const bool accepted = Takes(unit, placeholder);
  const bool typable = printable && (code <= 126 || !ascii_only_);
  const bool backspace = code == 8 || code == 127;
  if (text_box_ && backspace && has_data_) {
    // Removes the character before the cursor; at the first data position there is none.
    if (const int before = PreviousCharacter(edit_pos_); before > 0) {
      RemoveAt(before);
      edit_pos_ = before;
    }
    return KeyEffect::Taken;
  }
  if (!has_data_ || !accepted) {
    return printable || backspace ? KeyEffect::Refused : KeyEffect::NoMeaning;
  }
  if (typable) {
    if (!Type(unit, bell)) return KeyEffect::Refused;
    return bell ? KeyEffect::Refused : KeyEffect::Taken;
  }
  if (backspace) {
    // Blanks the character under the cursor (not the one before it) and steps back.
    if (edit_pos_ > 1) {
      Blank(edit_pos_, Unit(' '));
      StepBack();
    }
    return KeyEffect::Taken;
  }
  return printable ? KeyEffect::Refused : KeyEffect::NoMeaning;
}

template <typename Unit>
bool BasicStringEditor<Unit>::Takes(Unit unit, Unit placeholder) const {
  const MaskCharacter* row = MaskCharacterOf(placeholder);
  if (row == nullptr) return false;
  const char32_t code = CodeOf(unit);
  if constexpr (kUnicode) {
    if (code >= 0x80) {
      return row->beyond_ascii == BeyondAscii::Printable ||
             (row->beyond_ascii == BeyondAscii::Letters && symbols_.IsLetter(unit));
    }
  }
  return TakesTyped(*row, static_cast<unsigned char>(code));
}

template <typename Unit>
KeyEffect BasicStringEditor<Unit>::HandleExtended(std::string_view key) {
  KeyEffect effect = has_data_ ? KeyEffect::Taken : KeyEffect::NoMeaning;
  if (has_data_) {
    switch (key::ScanCode(key)) {
      case key::scan::kLeft:
        StepBack();
        break;
      case key::scan::kRight:
        // A text box goes just after its last character, not after a blank.
        if (text_box_ && edit_pos_ == LastDataPosition() &&
            value_[std::size_t(edit_pos_ - 1)] == Unit(' ')) {
          break;
        }
        ++edit_pos_;
        break;
      case key::scan::kHome:
        edit_pos_ = 1;
        break;
      case key::scan::kEnd:
        edit_pos_ = text_box_ ? AfterLastCharacter() : int(mask_.size());
        break;
      case key::scan::kIns:
        insert_mode_ = !insert_mode_;
        break;
      case key::scan::kDel:
        if (text_box_) {
          if (edit_pos_ <= int(mask_.size())) RemoveAt(edit_pos_);
          break;
        }
        Blank(edit_pos_, kMarker<Unit>);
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

// Moves the position off a literal (and off the second half of a wide character): to the next
// data position; when there is none after it, a text box's cursor stands just after the field,
// a classic one on the last data position.
template <typename Unit>
void BasicStringEditor<Unit>::Settle() {
  if (!has_data_) return;
  const int length = int(mask_.size());
  while (edit_pos_ <= length && Stepped(edit_pos_)) ++edit_pos_;
  if (edit_pos_ > length) {
    if (text_box_) {
      edit_pos_ = length + 1;
      return;
    }
    edit_pos_ = length;
    while (Stepped(edit_pos_)) --edit_pos_;
  }
}

template <typename Unit>
int BasicStringEditor<Unit>::LastDataPosition() const {
  int last = int(mask_.size());
  while (last > 0 && IsLiteral(last)) --last;
  return last;
}

// Just after the last data position that is not blank (a wide character's second half counts),
// where Settle carries it on; the first position of an empty field.
template <typename Unit>
int BasicStringEditor<Unit>::AfterLastCharacter() const {
  for (int position = int(mask_.size()); position >= 1; --position) {
    if (!IsLiteral(position) && value_[std::size_t(position - 1)] != Unit(' ')) return position + 1;
  }
  return 1;
}

template <typename Unit>
bool BasicStringEditor<Unit>::FitsWide(int position) const {
  return position < int(mask_.size()) && !IsLiteral(position + 1);
}

template <typename Unit>
void BasicStringEditor<Unit>::BreakWide(int position) {
  if constexpr (kUnicode) {
    if (position < int(mask_.size()) && IsContinuation(position + 1)) {
      value_[std::size_t(position)] = U' ';
    }
  } else {
    (void)position;
  }
}

// Blanks the character at `position` (both halves of a wide one) with a space or the marker.
template <typename Unit>
void BasicStringEditor<Unit>::Blank(int position, Unit with) {
  if constexpr (kUnicode) {
    if (position < int(mask_.size()) && IsContinuation(position + 1)) {
      value_[std::size_t(position)] = with;
    }
  }
  value_[std::size_t(position - 1)] = with;
}

// Types at the cursor; false when a wide character does not fit there.
template <typename Unit>
bool BasicStringEditor<Unit>::Type(Unit typed, bool& bell) {
  Unit c = typed;
  if constexpr (kUnicode) {
    c = typed < kFirstClusterSymbol ? Cased(typed, letter_case_) : typed;
    if (WidthOf(c) != WidthOf(typed)) c = typed;
  } else {
    c = Cased(typed, letter_case_);
  }
  const int width = WidthOf(c);
  if (width == 2 && !FitsWide(edit_pos_)) return false;
  if (text_box_) {
    // Both halves of a wide character in one stretch, which takes it whole.
    if (width == 2 && mask_[std::size_t(edit_pos_)] != mask_[std::size_t(edit_pos_ - 1)]) {
      return false;
    }
    // The first key of the edit replaces the whole preset, inserting or not.
    const bool replaces_all = first_key_ && first_key_clears_;
    if (insert_mode_ && !replaces_all) return InsertInStretch(c, width);
    if (width == 1 && !replaces_all && edit_pos_ < int(mask_.size()) &&
        IsContinuation(edit_pos_ + 1)) {
      // A narrow character over a wide one takes its place whole, leaving no hole.
      RemoveAt(edit_pos_);
      if (Closes(edit_pos_)) {
        InsertInStretch(c, width);
        return true;
      }
    }
  } else if (insert_mode_) {
    Insert(c, width, bell);
    return true;
  }
  BreakWide(edit_pos_);
  if (width == 2) {
    BreakWide(edit_pos_ + 1);
    value_[std::size_t(edit_pos_)] = static_cast<Unit>(kContinuationSymbol);
  }
  value_[std::size_t(edit_pos_ - 1)] = c;
  edit_pos_ += width;
  // The first key of the edit replaces the whole preset rather than one character of it.
  if (first_key_ && first_key_clears_) {
    value_ = Units(1, c);
    Lay();
  }
  return true;
}

// Shifts the data characters from the cursor on one character to the right. Literals are
// marked first, so that trimming stops at them and the relaying skips them; blanks at the very
// start of the field are trimmed away and the text moves left over them.
template <typename Unit>
void BasicStringEditor<Unit>::Insert(Unit c, int width, bool& bell) {
  MarkLiterals();
  const int length = int(mask_.size());
  if (edit_pos_ < length) {
    const Units before = TrimmedLeading(LeftOf(value_, edit_pos_ - 1));
    const Units after = TrimmedTrailing(From(value_, edit_pos_));
    Units typed(1, c);
    if (width == 2) typed.push_back(static_cast<Unit>(kContinuationSymbol));
    value_ = LeftOf(before + typed + after, length);
    edit_pos_ += width;
  } else {
    bell = true;  // no room to the right of the last position
  }
  CloseUpMarkers();
}

template <typename Unit>
std::pair<int, int> BasicStringEditor<Unit>::StretchOf(int position) const {
  const Unit c = mask_[std::size_t(position - 1)];
  int first = position, last = position;
  while (first > 1 && !IsLiteral(first - 1) && mask_[std::size_t(first - 2)] == c) --first;
  while (last < int(mask_.size()) && !IsLiteral(last + 1) && mask_[std::size_t(last)] == c) ++last;
  return {first, last};
}

template <typename Unit>
bool BasicStringEditor<Unit>::Closes(int position) const {
  const MaskCharacter* row = MaskCharacterOf(mask_[std::size_t(position - 1)]);
  return row != nullptr && row->closes_up;
}

template <typename Unit>
int BasicStringEditor<Unit>::PreviousCharacter(int position) const {
  int before = position - 1;
  while (before >= 1 && Stepped(before)) --before;
  return std::max(before, 0);
}

// A stretch that closes up ("#", "@") does so over the removed character, blanks coming in at its
// end; in a stretch of digits, Y/N or M/F the others keep their positions and it becomes blank.
template <typename Unit>
void BasicStringEditor<Unit>::RemoveAt(int position) {
  if (!Closes(position)) {
    Blank(position, Unit(' '));
    return;
  }
  const int last = StretchOf(position).second;
  const int width = position < last && IsContinuation(position + 1) ? 2 : 1;
  const auto at = value_.begin() + (position - 1);
  value_.erase(at, at + width);
  value_.insert(value_.begin() + (last - width), std::size_t(width), Unit(' '));
}

// Shifts the rest of the cursor's stretch right, into blanks at its end; refused (false) when
// those are not there, so that nothing falls off. Shifts never cross the stretch's end.
template <typename Unit>
bool BasicStringEditor<Unit>::InsertInStretch(Unit c, int width) {
  const int last = StretchOf(edit_pos_).second;
  if (edit_pos_ + width - 1 > last) return false;
  for (int at = last - width + 1; at <= last; ++at) {
    if (value_[std::size_t(at - 1)] != Unit(' ')) return false;
  }
  value_.erase(value_.begin() + (last - width), value_.begin() + last);
  Units typed(1, c);
  if (width == 2) typed.push_back(static_cast<Unit>(kContinuationSymbol));
  value_.insert(value_.begin() + (edit_pos_ - 1), typed.begin(), typed.end());
  edit_pos_ += width;
  return true;
}

// To the previous data position; stays when there is none before it.
template <typename Unit>
void BasicStringEditor<Unit>::StepBack() {
  if (edit_pos_ <= 1) return;
  --edit_pos_;
  while (edit_pos_ > 0 && Stepped(edit_pos_)) --edit_pos_;
  if (edit_pos_ == 0) edit_pos_ = 1;  // Settle carries it to the first data position
}

template <typename Unit>
void BasicStringEditor<Unit>::MarkLiterals() {
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    if (literal_[i]) value_[i] = kMarker<Unit>;
  }
}

// Removes every marked character and lays the rest into the mask again.
template <typename Unit>
void BasicStringEditor<Unit>::CloseUpMarkers() {
  std::erase(value_, kMarker<Unit>);
  if constexpr (kUnicode) std::erase(value_, kContinuationSymbol);
  Lay();
}

// The data characters fill the data positions from the left, missing ones are spaces. A wide
// character takes two adjacent data positions; where the run has only one left, that one stays
// blank and the character goes on to the next run. What does not fit is lost.
template <typename Unit>
void BasicStringEditor<Unit>::Lay() {
  Units formatted(mask_.size(), Unit(' '));
  std::size_t next = 0;
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    if (literal_[i]) {
      formatted[i] = mask_[i];
      continue;
    }
    if (next < value_.size()) {
      if constexpr (kUnicode) {
        if (WidthOf(value_[next]) == 2) {
          if (i + 1 < mask_.size() && !literal_[i + 1]) {
            formatted[i] = value_[next++];
            formatted[++i] = kContinuationSymbol;
          }
          continue;
        }
      }
      formatted[i] = value_[next];
    }
    ++next;
  }
  value_ = std::move(formatted);
}

template <typename Unit>
void BasicStringEditor<Unit>::Changed() {
  if constexpr (kUnicode) symbols_.Utf8Into(value_, shown_);
}

template <typename Unit>
const std::string& BasicStringEditor<Unit>::Shown() const {
  if constexpr (kUnicode) {
    return shown_;
  } else {
    return value_;
  }
}

template <typename Unit>
void BasicStringEditor<Unit>::ViewInto(FieldView& view) const {
  const auto is_data = [this](std::size_t i) { return !literal_[i]; };
  if constexpr (kUnicode) {
    const bool editing =
        StartView(view, shown_, ended(), colours_, done_colours_, ' ', false, is_data);
    if (editing && blank_ != U' ') {
      view.text.clear();
      for (std::size_t i = 0; i < value_.size(); ++i) {
        symbols_.AppendUtf8(value_[i] == U' ' && !literal_[i] ? blank_ : value_[i], view.text);
      }
    }
    if (!editing) {
      cover_->Apply(view, shown_, U' ');
      return;
    }
  } else {
    if (!StartView(view, value_, ended(), colours_, done_colours_, blank_, false, is_data)) {
      return;
    }
  }
  // A block in insert mode, a line in overtype. A mask with a message position keeps the cursor
  // hidden for the whole edit: it only waits for an exit key.
  if (has_data_) {
    view.cursor.offset = edit_pos_ - 1;
    view.cursor.visible = !hides_cursor_;
    view.cursor.shape = insert_mode_ && !hides_cursor_ ? CursorShape::Block : CursorShape::Line;
  }
  if constexpr (kUnicode) cover_->Apply(view, shown_, blank_);
}

template <typename Unit>
void BasicStringEditor<Unit>::CoverAtRest(FieldView& view) const {
  if constexpr (kUnicode) cover_->Apply(view, shown_, U' ');
}

template <typename Unit>
std::string BasicStringEditor<Unit>::Text() const {
  Units data;
  for (std::size_t i = 0; i < mask_.size() && i < value_.size(); ++i) {
    if (!literal_[i] && value_[i] != kMarker<Unit>) data += value_[i];
  }
  data = TrimmedTrailing(TrimmedLeading(data));
  if constexpr (kUnicode) {
    return symbols_.Utf8(data);
  } else {
    return data;
  }
}

template <typename Unit>
void BasicStringEditor<Unit>::Resume() {
  exit_key_.reset();
  first_key_ = false;
}

template <typename Unit>
void BasicStringEditor<Unit>::Reenter() {
  Resume();
  entry_value_ = value_;
  edit_pos_ = 1;
  insert_mode_ = starts_inserting_;
  Settle();
}

template class BasicStringEditor<char>;
template class BasicStringEditor<char32_t>;

}  // namespace maskfield
