#pragma once
// A calendar date of the Gregorian calendar, years 1 to 9999, and the arithmetic that date
// fields step by: days carry into months and years, and a month or year step that lands on a day
// the month lacks takes the month's last day (31.01 + 1 month is 28.02 or 29.02).

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

struct Date {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  auto operator<=>(const Date&) const = default;
};

// Whether `date` is a day that exists, within years 1 to 9999.
bool IsRealDate(const Date& date);
int DaysInMonth(int year, int month);
// 0 for Monday to 6 for Sunday.
int WeekdayOf(const Date& date);

// The steps of a real date; a step past year 1 or 9999 stops at its first or last day.
Date AddDays(const Date& date, long days);
Date AddMonths(const Date& date, long months);
Date AddYears(const Date& date, long years);

// yyyy-mm-dd (ISO 8601).
std::string IsoText(const Date& date);
// The date of a console's mm-dd-yyyy text (Console::TodaysDate), or none when it is no real date.
std::optional<Date> DateOfConsoleText(std::string_view mm_dd_yyyy);

}  // namespace maskfield
