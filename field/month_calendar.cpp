/*
 * Holds a selected date that keys move by days, weeks or months, and draws that date's month as
 * rows of text. Both drawing methods ask PlaceOf where a day stands, so the digits and the marks
 * agree. MarkedRows widens each row that Rows builds by a blank on either side and writes brackets
 * into the gaps. The rows are built afresh from the selected date on each call, so a key needs no
 * redrawing step here.
 */
#include <maskfield/field/month_calendar.hpp>

#include <array>
#include <stdexcept>
#include <string_view>

namespace maskfield {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::string_view kWeekdayInitials = "Mo Tu We Th Fr Sa Su";
constexpr int kHeaderRows = 2;

}  // namespace

MonthCalendar::MonthCalendar(Date selected, Date today) : selected_(selected), today_(today) {
  // Rows indexes the month names by month - 1, so a month outside 1-12 must not get in.
  if (!IsRealDate(selected) || !IsRealDate(today)) {
    throw std::invalid_argument("a calendar needs real dates");
  }
}

MonthCalendar::Outcome MonthCalendar::HandleKey(const Key& key) {
  const auto name = key.name();
  if (!name) return Outcome::NoMeaning;
  const Date before = selected_;
  switch (*name) {
    case NamedKey::Enter:
      return Outcome::Taken;
    case NamedKey::Esc:
      return Outcome::Closed;
    case NamedKey::Left:
      selected_ = AddDays(selected_, -1);
      break;
    case NamedKey::Right:
      selected_ = AddDays(selected_, 1);
      break;
    case NamedKey::Up:
      selected_ = AddDays(selected_, -7);
      break;
    case NamedKey::Down:
      selected_ = AddDays(selected_, 7);
      break;
    case NamedKey::PgUp:
      selected_ = AddMonths(selected_, -1);
      break;
    case NamedKey::PgDn:
      selected_ = AddMonths(selected_, 1);
      break;
    default:
      return Outcome::NoMeaning;
  }
  // A move that leaves the date as it was is reported like a key the calendar does not know.
  return selected_ == before ? Outcome::NoMeaning : Outcome::Moved;
}

MonthCalendar::Place MonthCalendar::PlaceOf(int day) const {
  // When the 1st has weekday 2, it gets index 2: row 2, column 6, under "We". Day 10 then has
  // index 11: row 3, column 12, under "Fr".
  const int first_weekday = WeekdayOf({selected_.year, selected_.month, 1});
  const int index = first_weekday + day - 1;
  return {kHeaderRows + index / 7, (index % 7) * 3};
}

bool MonthCalendar::ShowsToday() const {
  return today_.year == selected_.year && today_.month == selected_.month;
}

std::vector<std::string> MonthCalendar::Rows() const {
  std::string title = std::string(kMonthNames[std::size_t(selected_.month - 1)]) + " " +
                      std::to_string(selected_.year);
  const std::size_t left = (std::size_t(kWidth) - title.size()) / 2;
  title = std::string(left, ' ') + title;
  title.resize(std::size_t(kWidth), ' ');
  std::vector<std::string> rows{title, std::string(kWeekdayInitials)};
  const int days = DaysInMonth(selected_.year, selected_.month);
  for (int day = 1; day <= days; ++day) {
    const Place place = PlaceOf(day);
    // Days come in order, so a day's row either exists or is the next one. Day 1 falls on row 2,
    // just after the title and the initials, whatever its weekday.
    if (std::size_t(place.row) == rows.size()) rows.emplace_back(std::size_t(kWidth), ' ');
    std::string& row = rows[std::size_t(place.row)];
    row[std::size_t(place.column)] = day < 10 ? ' ' : char('0' + day / 10);
    row[std::size_t(place.column) + 1] = char('0' + day % 10);
  }
  return rows;
}

std::vector<std::string> MonthCalendar::MarkedRows() const {
  std::vector<std::string> rows = Rows();
  for (std::string& row : rows) row = " " + row + " ";
  // A day's digits are in its row's columns column + 1 and column + 2 now, with the blank
  // columns either side for the marks.
  const auto mark = [&](int day, char open, char close) {
    const Place place = PlaceOf(day);
    std::string& row = rows[std::size_t(place.row)];
    // Before a one-digit day the blank of its own, before two digits the column between days.
    const std::size_t before = std::size_t(place.column) + (day < 10 ? 1 : 0);
    const std::size_t after = std::size_t(place.column) + 3;
    if (row[before] != ' ' || row[after] != ' ') return;  // the selected day's mark is there
    row[before] = open;
    row[after] = close;
  };
  // The selected day goes first because neighbours share the column between them. With the 14th
  // selected at column 3, its "]" lands in column 6, where today's "(" for the 15th would go, and
  // today stays unmarked.
  mark(selected_.day, '[', ']');
  if (ShowsToday() && today_ != selected_) mark(today_.day, '(', ')');
  return rows;
}

}  // namespace maskfield
