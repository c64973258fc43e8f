#pragma once
// The editing of a date field: a digit a position, laid out by a DateFormat. Digits fill the
// positions from the cursor as a mask's digit positions do; "+" and "-" step the part under the
// cursor (the day, the month or the year), carrying into the others, and start an empty field at
// today; a paste lays its digits in from the cursor; F4 (or Alt+Down) opens the month's calendar,
// which takes the keys until Enter or Esc.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/key.hpp>
#include <maskfield/field/date.hpp>
#include <maskfield/field/date_format.hpp>
#include <maskfield/field/month_calendar.hpp>

namespace maskfield {

// The PC keyboard's scan code of F4, which opens the calendar, as Alt+Down (key::AltDown) does.
inline constexpr std::uint8_t kF4Scan = 62;

class DateEditor {
 public:
  enum class Effect : std::uint8_t { Taken, Refused, NoMeaning };

  DateEditor(DateFormat format, std::optional<Date> date, Date today);

  Effect HandleKey(const Key& key);

  const DateFormat& format() const { return format_; }
  // The date the digits make, when they all stand and make a real one.
  std::optional<Date> date() const;
  bool blank() const;
  void SetDate(std::optional<Date> date);
  // The digits as shown, a blank position as `blank` (UTF-8).
  std::string Shown(std::string_view blank = " ") const;
  // The cursor's column in Shown(): a position's, or the column after the last.
  int CursorColumn() const;
  // Where the cursor stands: a digit position, or positions() when after the last.
  std::size_t cursor() const { return cursor_; }
  std::size_t positions() const { return digits_.size(); }
  void SetCursor(std::size_t position) { cursor_ = std::min(position, digits_.size()); }
  // The position at `column` of Shown(), or the nearest one after it.
  std::size_t PositionAt(int column) const;
  // The calendar while it is open.
  const std::optional<MonthCalendar>& calendar() const { return calendar_; }

 private:
  Effect Step(int direction);
  Effect CalendarKey(const Key& key);

  DateFormat format_;
  Date today_;
  std::string digits_;           // one a position, ' ' for a blank
  std::vector<int> columns_;     // each position's column
  std::vector<DatePart> parts_;  // each position's part
  std::size_t cursor_ = 0;
  std::optional<MonthCalendar> calendar_;
};

}  // namespace maskfield
