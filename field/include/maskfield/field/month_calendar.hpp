#pragma once
// A month's calendar to pick a date from: the month and year, a row of weekday initials from
// Monday, then one row a week, seven columns of three. Left and Right move by a day, Up and Down
// by a week, PgUp and PgDn by a month (onto the month's last day when it is shorter), across
// months and years; Enter takes the date, Esc closes the calendar without it. The selected date
// and today are marked where they show. Drawn by whoever holds it (a date field draws it below
// itself).

#include <cstdint>
#include <string>
#include <vector>

#include <maskfield/console/key.hpp>
#include <maskfield/field/date.hpp>

namespace maskfield {

class MonthCalendar {
 public:
  static constexpr int kWidth = 20;  // columns

  enum class Outcome : std::uint8_t { Moved, Taken, Closed, NoMeaning };

  // Both are real dates (std::invalid_argument otherwise).
  MonthCalendar(Date selected, Date today);

  Outcome HandleKey(const Key& key);
  const Date& selected() const { return selected_; }
  const Date& today() const { return today_; }

  // The rows as text, each kWidth columns: "January 2027" centred, "Mo Tu We Th Fr Sa Su", then
  // the weeks of the selected date's month, each day right-aligned in its two columns.
  std::vector<std::string> Rows() const;
  // The same with a blank column on either side, 22 columns, and the selected day between
  // brackets, "[31]", today between parentheses, "(2)", where the brackets leave room.
  std::vector<std::string> MarkedRows() const;
  // Where `day` of the shown month stands in Rows(): its row and its first column.
  struct Place {
    int row = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
  };
  Place PlaceOf(int day) const;
  // Whether today is in the shown month.
  bool ShowsToday() const;

 private:
  Date selected_;
  Date today_;
};

}  // namespace maskfield
