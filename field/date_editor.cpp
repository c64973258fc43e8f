/*
 * Edits a date as a row of digit positions, with a blank for each one not yet typed and the
 * separators left out. Shown weaves the digits and separators together, and date() reads that text
 * back through the format, so an incomplete or impossible date can stand in the field while
 * yielding no value. HandleKey sends keys to the month calendar while one is open; otherwise it
 * moves the cursor, changes digits or steps the date.
 */
#include <maskfield/field/internal/date_editor.hpp>

#include <algorithm>

namespace maskfield {

DateEditor::DateEditor(DateFormat format, std::optional<Date> date, Date today)
    : format_(std::move(format)), today_(today) {
  for (const DateFormat::Piece& piece : format_.pieces()) {
    if (!piece.part) continue;
    // columns_ and parts_ run in parallel, one entry per digit. For two digits, a one-column
    // separator and two digits, the columns are 0, 1, 3, 4.
    for (int i = 0; i < piece.width; ++i) {
      columns_.push_back(piece.column + i);
      parts_.push_back(*piece.part);
    }
  }
  SetDate(date);
}

void DateEditor::SetDate(std::optional<Date> date) {
  digits_.assign(columns_.size(), ' ');
  if (!date) return;
  const std::string text = format_.Write(*date);
  // Write puts each digit on its column, and separators are never digits.
  std::size_t at = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits_[at++] = c;
  }
}

std::optional<Date> DateEditor::date() const {
  return format_.Read(Shown());
}

bool DateEditor::blank() const {
  return std::all_of(digits_.begin(), digits_.end(), [](char c) { return c == ' '; });
}

std::string DateEditor::Shown(std::string_view blank) const {
  std::string text;
  std::size_t at = 0;
  for (const DateFormat::Piece& piece : format_.pieces()) {
    if (!piece.part) {
      text += piece.separator;
      continue;
    }
    for (int i = 0; i < piece.width; ++i, ++at) {
      if (digits_[at] == ' ') {
        text += blank;
      } else {
        text += digits_[at];
      }
    }
  }
  return text;
}

int DateEditor::CursorColumn() const {
  // The cursor may stand one past the last digit, which is shown at the column after the whole
  // text.
  return cursor_ < columns_.size() ? columns_[cursor_] : format_.width();
}

std::size_t DateEditor::PositionAt(int column) const {
  // The columns ascend, so a separator's column gives the digit after it (column 2 of 0, 1, 3, 4
  // gives position 2), and a column past the last digit gives the end position.
  const auto at = std::lower_bound(columns_.begin(), columns_.end(), column);
  return std::size_t(at - columns_.begin());
}

DateEditor::Effect DateEditor::Step(int direction) {
  // In an empty field either direction fills in today; a partly typed or unreal date is refused
  // below.
  if (blank()) {
    SetDate(today_);
    return Effect::Taken;
  }
  const std::optional<Date> now = date();
  if (!now) return Effect::Refused;
  // Past the last digit there is no part, so the last one is stepped.
  const DatePart part = parts_[std::min(cursor_, parts_.size() - 1)];
  const Date moved = part == DatePart::Day     ? AddDays(*now, direction)
                     : part == DatePart::Month ? AddMonths(*now, direction)
                                               : AddYears(*now, direction);
  if (moved == *now) return Effect::Refused;  // at year 1 or 9999
  SetDate(moved);
  return Effect::Taken;
}

DateEditor::Effect DateEditor::CalendarKey(const Key& key) {
  switch (calendar_->HandleKey(key)) {
    case MonthCalendar::Outcome::Taken:
      // The selection has to be read before reset destroys the calendar.
      SetDate(calendar_->selected());
      calendar_.reset();
      return Effect::Taken;
    case MonthCalendar::Outcome::Closed:
      calendar_.reset();
      return Effect::Taken;
    case MonthCalendar::Outcome::Moved:
      return Effect::Taken;
    case MonthCalendar::Outcome::NoMeaning:
      break;
  }
  return Effect::NoMeaning;
}

DateEditor::Effect DateEditor::HandleKey(const Key& key) {
  if (calendar_) return CalendarKey(key);
  if (const auto scan = key.scan_code(); scan == kF4Scan || scan == key::scan::kAltDown) {
    // Opens on the typed date, or on today while the field holds no real one.
    calendar_.emplace(date().value_or(today_), today_);
    return Effect::Taken;
  }
  if (const auto name = key.name()) {
    switch (*name) {
      case NamedKey::Left:
        if (cursor_ == 0) return Effect::NoMeaning;
        --cursor_;
        return Effect::Taken;
      case NamedKey::Right:
        if (cursor_ == digits_.size()) return Effect::NoMeaning;
        ++cursor_;
        return Effect::Taken;
      case NamedKey::Home:
        cursor_ = 0;
        return Effect::Taken;
      case NamedKey::End:
        cursor_ = digits_.size();
        return Effect::Taken;
      case NamedKey::Backspace:
        if (cursor_ == 0) return Effect::NoMeaning;
        // Blanks the position without shifting later digits, so each keeps its place in the date.
        digits_[--cursor_] = ' ';
        return Effect::Taken;
      case NamedKey::Del:
        if (cursor_ == digits_.size()) return Effect::NoMeaning;
        digits_[cursor_] = ' ';
        return Effect::Taken;
      case NamedKey::CtrlE:
        digits_.assign(digits_.size(), ' ');
        cursor_ = 0;
        return Effect::Taken;
      default:
        return Effect::NoMeaning;
    }
  }
  if (const auto pasted = key.pasted()) {
    // The pasted digits fill the positions from the cursor; what does not fit is dropped.
    bool taken = false;
    for (char c : *pasted) {
      // Skipping everything but digits lets a paste bring its own separators: "12/31" fills in 1,
      // 2, 3, 1.
      if (c < '0' || c > '9' || cursor_ == digits_.size()) continue;
      digits_[cursor_++] = c;
      taken = true;
    }
    return taken ? Effect::Taken : Effect::Refused;
  }
  const auto typed = key.character();
  if (!typed) return Effect::NoMeaning;
  // Comes before the digit test, which would refuse both signs.
  if (*typed == U'+' || *typed == U'-') return Step(*typed == U'+' ? 1 : -1);
  if (*typed < U'0' || *typed > U'9' || cursor_ == digits_.size()) return Effect::Refused;
  digits_[cursor_++] = char(*typed);
  return Effect::Taken;
}

}  // namespace maskfield
