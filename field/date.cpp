/*
 * Does calendar arithmetic on plain year, month and day values through std::chrono, and reads and
 * writes them as text. The Add functions stop at the first or last supported date instead of
 * leaving the range, and they expect a real date, which IsRealDate tests.
 */
#include <maskfield/field/date.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <tuple>

namespace maskfield {

namespace {

namespace chrono = std::chrono;

constexpr Date kFirstDate{kFirstYear, 1, 1};
constexpr Date kLastDate{kLastYear, 12, 31};

chrono::year_month_day Calendar(const Date& date) {
  return {chrono::year(date.year), chrono::month(unsigned(date.month)),
          chrono::day(unsigned(date.day))};
}

Date FromCalendar(const chrono::year_month_day& date) {
  return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

Date Bounded(const Date& date) {
  if (date.year < kFirstYear) return kFirstDate;
  if (date.year > kLastYear) return kLastDate;
  return date;
}

}  // namespace

bool IsRealDate(const Date& date) {
  return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int DaysInMonth(int year, int month) {
  const chrono::year_month_day_last last{chrono::year(year),
                                         chrono::month_day_last(chrono::month(unsigned(month)))};
  // chrono works out the month's last day, leap years included: 29 for February 2024, 28 for 2023.
  return int(unsigned(last.day()));
}

int WeekdayOf(const Date& date) {
  // ISO numbers Monday 1 to Sunday 7, so the result runs from 0 for Monday to 6 for Sunday.
  return int(chrono::weekday(chrono::sys_days(Calendar(date))).iso_encoding()) - 1;
}

Date AddDays(const Date& date, long days) {
  // Years 1 to 9999 are about 3.65 million days, far inside the range of sys_days.
  if (days > 4'000'000) return kLastDate;
  if (days < -4'000'000) return kFirstDate;
  const chrono::sys_days moved = chrono::sys_days(Calendar(date)) + chrono::days(days);
  // Four million days are under 11,000 years, so the sum stays within chrono's years and Bounded
  // compares a true year.
  return Bounded(FromCalendar(chrono::year_month_day(moved)));
}

Date AddMonths(const Date& date, long months) {
  // Counts months from year 0, so that division gives back year and month. January 31, 2023 plus
  // one month is 24277, which is year 2023, remainder 1: February, with the day cut to 28.
  const long index = long(date.year) * 12 + (date.month - 1) + months;
  if (index < long(kFirstYear) * 12) return kFirstDate;
  if (index > long(kLastYear) * 12 + 11) return kLastDate;
  Date moved{int(index / 12), int(index % 12) + 1, date.day};
  if (moved.day > DaysInMonth(moved.year, moved.month)) {
    moved.day = DaysInMonth(moved.year, moved.month);
  }
  return moved;
}

Date AddYears(const Date& date, long years) {
  if (years > kLastYear) return kLastDate;
  if (years < -kLastYear) return kFirstDate;
  return AddMonths(date, years * 12);
}

std::string IsoText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::optional<Date> DateOfConsoleText(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  Date date;
  for (auto [from, size, part] :
       {std::tuple{0, 2, &date.month}, std::tuple{3, 2, &date.day}, std::tuple{6, 4, &date.year}}) {
    const char* first = text.data() + from;
    const auto [end, error] = std::from_chars(first, first + size, *part);
    // Requiring the end to be reached refuses a part such as "1 ", where parsing stops early. A
    // minus sign does parse, and IsRealDate then turns the negative part down.
    if (error != std::errc() || end != first + size) return std::nullopt;
  }
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

}  // namespace maskfield
