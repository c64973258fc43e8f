/*
 * Shows a month as rows of text and moves the selected day through it by keys. The calendar is
 * made from the selected day and from today, which is passed in, so the expected rows do not
 * depend on the clock. Rows gives the plain text, PlaceOf finds a day in it, and MarkedRows adds
 * the marks.
 */
#include <maskfield/field/month_calendar.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfield {
namespace {

TEST(MonthCalendarTest, AMonthUnderItsWeekdayInitials) {
  const MonthCalendar calendar({2027, 1, 31}, {2027, 1, 2});
  const std::vector<std::string> expected = {
      "    January 2027    ",  //
      "Mo Tu We Th Fr Sa Su",  //
      "             1  2  3",  //
      " 4  5  6  7  8  9 10",  //
      "11 12 13 14 15 16 17",  //
      "18 19 20 21 22 23 24",  //
      "25 26 27 28 29 30 31",
  };
  EXPECT_EQ(calendar.Rows(), expected);
  // Rows count from 0 with the title and the weekdays first, and each day takes 3 columns. The
  // 31st is a Sunday, so its column is 6 times 3, or 18.
  EXPECT_EQ(calendar.PlaceOf(31), (MonthCalendar::Place{6, 18}));
  EXPECT_EQ(calendar.PlaceOf(2), (MonthCalendar::Place{2, 15}));
  EXPECT_TRUE(calendar.ShowsToday());
  // February 2027 starts on a Monday and fills four rows; a month may need six.
  EXPECT_EQ(MonthCalendar({2027, 2, 1}, {2027, 1, 2}).Rows().size(), 6u);
  // May 2027 starts on a Saturday: 5 blank days and 31 days need six weeks, plus the two heading
  // rows.
  EXPECT_EQ(MonthCalendar({2027, 5, 1}, {2027, 1, 2}).Rows().size(), 8u);
  EXPECT_FALSE(MonthCalendar({2027, 2, 1}, {2027, 1, 2}).ShowsToday());
}

TEST(MonthCalendarTest, TheSelectedDayAndTodayAreMarked) {
  const std::vector<std::string> rows = MonthCalendar({2027, 1, 3}, {2027, 1, 2}).MarkedRows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1], " Mo Tu We Th Fr Sa Su ");
  // A marked row is two wider than a plain one, so that the first and last day have room for
  // brackets.
  EXPECT_EQ(rows[2], "              1 (2)[3]");
  EXPECT_EQ(MonthCalendar({2027, 1, 12}, {2027, 1, 2}).MarkedRows()[2], "              1 (2) 3 ");
  EXPECT_EQ(MonthCalendar({2027, 1, 12}, {2027, 1, 2}).MarkedRows()[4], " 11[12]13 14 15 16 17 ");
  EXPECT_EQ(MonthCalendar({2027, 2, 12}, {2027, 1, 2}).MarkedRows()[3], "  8  9 10 11[12]13 14 ");
}

TEST(MonthCalendarTest, KeysMoveByDayWeekAndMonth) {
  using Outcome = MonthCalendar::Outcome;
  struct Step {
    Key key;
    Outcome outcome;
    Date selected;
  };
  MonthCalendar calendar({2027, 1, 31}, {2027, 1, 2});
  // Each step starts from the day the one before left. PgDn cuts January 31 to February 28, and
  // the 31 is not remembered: PgUp later gives January 28.
  const Step steps[] = {
      {NamedKey::Right, Outcome::Moved, {2027, 2, 1}},
      {NamedKey::Left, Outcome::Moved, {2027, 1, 31}},
      {NamedKey::PgDn, Outcome::Moved, {2027, 2, 28}},
      {NamedKey::Down, Outcome::Moved, {2027, 3, 7}},
      {NamedKey::Up, Outcome::Moved, {2027, 2, 28}},
      {NamedKey::PgUp, Outcome::Moved, {2027, 1, 28}},
      {NamedKey::Home, Outcome::NoMeaning, {2027, 1, 28}},
      {Key("x"), Outcome::NoMeaning, {2027, 1, 28}},
      {NamedKey::Enter, Outcome::Taken, {2027, 1, 28}},
      {NamedKey::Esc, Outcome::Closed, {2027, 1, 28}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(calendar.HandleKey(step.key), step.outcome) << step.key.KeyText();
    EXPECT_EQ(calendar.selected(), step.selected) << step.key.KeyText();
  }
  MonthCalendar last({9999, 12, 31}, {2027, 1, 2});
  EXPECT_EQ(last.HandleKey(NamedKey::Right), Outcome::NoMeaning);
  EXPECT_THROW(MonthCalendar({2027, 2, 30}, {2027, 1, 2}), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
