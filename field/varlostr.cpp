#include <maskfield/field/varlostr.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

// The screen's own colours, in which the field is left when the edit ends.
constexpr int kDoneFore = 15;
constexpr int kDoneBack = 1;

constexpr unsigned char kCtrlE = 5;
constexpr unsigned char kEsc = 27;

// One call of the editor: all of its state lives and dies with this object.
//
// Two kinds of field fall outside what callers are meant to pass, and are handled so that the
// user can always leave with an enabled exit key:
// - A mask without a data position (empty, or literals only) is shown as it is, the cursor stays
//   hidden since there is nowhere to type, and every key but Esc and the enabled exit keys is
//   ignored (Esc restores, which changes nothing here). The result is "".
// - A field that runs past column 80 is clipped: only the columns up to 80 are drawn, so the
//   screen never wraps or scrolls, and the cursor is hidden while it stands on a position past
//   column 80. The value keeps the mask's full length and is edited as usual.
class StringEdit {
 public:
  StringEdit(Console& console, std::string& value, const std::string& mask, std::int16_t case_mode,
             const ExitKeyFlags& flags)
      : console_(console),
        value_(value),
        mask_(mask),
        length_(static_cast<int>(mask_.size())),
        case_mode_(case_mode),
        flags_(flags),
        start_row_(console.CursorRow()),
        start_col_(console.CursorColumn()),
        shown_width_(std::min(length_, kColumns + 1 - start_col_)),
        hides_cursor_(mask_.find('~') != std::string::npos) {
    literal_.reserve(mask_.size());
    for (char c : mask_) literal_.push_back(!IsPlaceholder(c));
    has_data_ = std::find(literal_.begin(), literal_.end(), false) != literal_.end();

    value_ = LeftPart(value_, length_);
    value_ += Spaces(length_ - static_cast<int>(value_.size()));
    ApplyFormat(value_, mask_);
    entry_value_ = value_;

    console_.SetColours(FieldFore, FieldBack);
    Draw();
  }

  // Edits until an enabled exit key arrives; returns its exit code.
  std::int16_t Run() {
    for (;;) {
      Settle();
      Draw();
      ShowCursor();
      const std::string key = console_.WaitForKey();
      console_.PlaceCursor(std::nullopt, std::nullopt, 0);
      if (const std::int16_t code = Handle(key)) return code;
      first_key_ = false;
    }
  }

  // Shows the field once more in the screen's colours, the cursor hidden after it, and returns
  // the data characters.
  std::string Finish() {
    console_.SetColours(kDoneFore, kDoneBack);
    console_.PlaceCursor(start_row_, start_col_, 0);
    console_.WriteText(std::string_view(value_).substr(0, shown_width_));
    return UnformatField(value_, mask_);
  }

 private:
  bool IsLiteral(int position) const { return literal_[position - 1]; }

  void Draw() {
    console_.PlaceCursor(start_row_, start_col_);
    console_.WriteText(std::string_view(value_).substr(0, shown_width_));
  }

  // Moves the position off a literal: to the next data position, or to the last one when
  // there is none after it.
  void Settle() {
    if (!has_data_) return;
    while (edit_pos_ <= length_ && IsLiteral(edit_pos_)) ++edit_pos_;
    if (edit_pos_ > length_) {
      edit_pos_ = length_;
      while (IsLiteral(edit_pos_)) --edit_pos_;
    }
  }

  // A block in insert mode, a line in overtype. A mask with a message position keeps the
  // cursor hidden for the whole edit: it only waits for an exit key.
  void ShowCursor() {
    const int column = start_col_ + edit_pos_ - 1;
    if (!has_data_ || column > kColumns) {
      console_.PlaceCursor(start_row_, start_col_, 0);
    } else if (hides_cursor_) {
      console_.PlaceCursor(start_row_, column, 0, 7, 7);
    } else if (insert_mode_) {
      console_.PlaceCursor(start_row_, column, 1, 0, 15);
    } else {
      console_.PlaceCursor(start_row_, column, 1, 7, 7);
    }
  }

  std::int16_t Handle(const std::string& key) {
    if (key.size() == 1) return HandleCharacter(key);
    if (key::IsExtended(key)) return HandleExtended(key);
    return 0;
  }

  std::int16_t HandleCharacter(const std::string& key) {
    const auto code = static_cast<unsigned char>(key[0]);
    // The placeholder is the one under the cursor before the key changes anything.
    const char placeholder = has_data_ ? mask_[edit_pos_ - 1] : '~';

    if (code == kCtrlE) {
      value_ = Spaces(length_);
      ApplyFormat(value_, mask_);
      edit_pos_ = 1;
    } else if (code == kEsc) {
      value_ = entry_value_;
      edit_pos_ = 1;
    }
    if (const std::int16_t exit_code = EnabledExitCode(key, flags_)) return exit_code;

    // Command keys that did not end the edit come through here too; no placeholder gives
    // their codes a meaning.
    if (!has_data_ || !Accepts(code, placeholder)) return 0;
    if (code >= 32 && code <= 126) {
      Type(static_cast<char>(code));
    } else if (code == 8 || code == 127) {
      Backspace();
    }
    return 0;
  }

  std::int16_t HandleExtended(const std::string& key) {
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
          edit_pos_ = length_;
          break;
        case key::scan::kIns:
          insert_mode_ = !insert_mode_;
          break;
        case key::scan::kDel:
          value_[edit_pos_ - 1] = kBlankMarker;
          MarkLiterals();
          CloseUpMarkers();
          break;
        default:
          break;
      }
    }
    return EnabledExitCode(key, flags_);
  }

  char Cased(char c) const {
    const std::string one(1, c);
    if (case_mode_ == 1) return UpperCase(one)[0];
    if (case_mode_ == 2) return LowerCase(one)[0];
    return c;
  }

  void Type(char typed) {
    const char c = Cased(typed);
    if (insert_mode_) {
      Insert(c);
      return;
    }
    value_[edit_pos_ - 1] = c;
    ++edit_pos_;
    // The first key of the edit replaces the whole preset rather than one character of it.
    if (first_key_) {
      value_ = std::string(1, c) + Spaces(length_ - 1);
      ApplyFormat(value_, mask_);
    }
  }

  // Shifts the data characters from the cursor on one data position to the right. Literals
  // are marked first, so that trimming stops at them and the relaying skips them; blanks at the
  // very start of the field are trimmed away and the text moves left over them.
  void Insert(char c) {
    MarkLiterals();
    if (edit_pos_ < length_) {
      const std::string before = TrimLeading(LeftPart(value_, edit_pos_ - 1));
      const std::string after = TrimTrailing(Substring(value_, edit_pos_));
      value_ = LeftPart(before + c + after, length_);
      ++edit_pos_;
    } else {
      console_.SoundBell();  // no room to the right of the last position
    }
    CloseUpMarkers();
  }

  // Blanks the character under the cursor (not the one before it) and steps back.
  void Backspace() {
    if (edit_pos_ <= 1) return;
    value_[edit_pos_ - 1] = ' ';
    StepBack();
  }

  // To the previous data position; stays when there is none before it.
  void StepBack() {
    if (edit_pos_ <= 1) return;
    --edit_pos_;
    while (edit_pos_ > 0 && IsLiteral(edit_pos_)) --edit_pos_;
    if (edit_pos_ == 0) edit_pos_ = 1;  // Settle carries it to the first data position
  }

  void MarkLiterals() {
    for (int position = 1; position <= length_; ++position) {
      if (IsLiteral(position)) value_[position - 1] = kBlankMarker;
    }
  }

  // Removes every marked character and lays the rest into the mask again.
  void CloseUpMarkers() {
    value_ = StripChar(value_, std::string(1, kBlankMarker));
    ApplyFormat(value_, mask_);
  }

  Console& console_;
  std::string& value_;  // the caller's variable: always the current formatted value
  const std::string mask_;
  const int length_;
  const std::int16_t case_mode_;
  const ExitKeyFlags flags_;
  const int start_row_;
  const int start_col_;
  const int shown_width_;  // the columns of the field that fit on its row
  const bool hides_cursor_;
  std::vector<bool> literal_;
  bool has_data_ = false;
  std::string entry_value_;
  int edit_pos_ = 1;
  bool insert_mode_ = false;
  bool first_key_ = true;
};

}  // namespace

std::string VARLOSTR(Console& console, std::string& value, const std::string& mask,
                     const std::int16_t& CaseMode, std::int16_t& ExitCode,
                     const std::int16_t& ExitOnUp, const std::int16_t& ExitOnPgUp,
                     const std::int16_t& ExitOnDown, const std::int16_t& ExitOnPgDn,
                     const std::int16_t& ExitOnEnter, const std::int16_t& ExitOnTab,
                     const std::int16_t& ExitOnEsc) {
  const ExitKeyFlags flags{ExitOnUp,    ExitOnPgUp, ExitOnDown, ExitOnPgDn,
                           ExitOnEnter, ExitOnTab,  ExitOnEsc};
  ExitCode = 0;
  StringEdit edit(console, value, mask, CaseMode, flags);
  ExitCode = edit.Run();
  return edit.Finish();
}

}  // namespace maskfield
