/*
 * Tables of cases pin the date arithmetic, the fixed text forms and the layouts that DateFormat
 * writes and reads. Each loop adds its case to the failure message, so a broken row can be found
 * without a debugger. Steps that leave years 1 to 9999 stop at the nearest end, while text that is
 * no real date reads as nullopt and a bad layout throws.
 */
#include <maskfield/field/date.hpp>
#include <maskfield/field/date_format.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace maskfield {

// GoogleTest finds this through the argument's namespace, so it has to stay outside the unnamed
// namespace below; failures then show dates in ISO form.
void PrintTo(const Date& date, std::ostream* out) {
  *out << IsoText(date);
}

namespace {

TEST(DateTest, RealDatesKnowLeapYearsAndBounds) {
  struct Case {
    Date date;
    bool real;
  };
  // A century year is a leap year only when 400 divides it: 2000 is one, 1900 is not.
  const Case cases[] = {
      {{2027, 2, 28}, true},  {{2027, 2, 29}, false}, {{2028, 2, 29}, true},
      {{1900, 2, 29}, false}, {{2000, 2, 29}, true},  {{2027, 4, 31}, false},
      {{2027, 13, 1}, false}, {{2027, 0, 1}, false},  {{2027, 1, 0}, false},
      {{1, 1, 1}, true},      {{9999, 12, 31}, true}, {{0, 12, 31}, false},
      {{10000, 1, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRealDate(c.date), c.real) << IsoText(c.date);
}

TEST(DateTest, StepsCarryIntoTheOtherParts) {
  struct Case {
    Date from;
    long days, months, years;
    Date to;
  };
  // Month and year steps keep the day where it exists and otherwise take the month's last: 31
  // January plus one month is 28 February, or 29 in 2028.
  const Case cases[] = {
      {{2027, 1, 31}, 1, 0, 0, {2027, 2, 1}},
      {{2027, 12, 31}, 1, 0, 0, {2028, 1, 1}},
      {{2027, 3, 1}, -1, 0, 0, {2027, 2, 28}},
      {{2028, 3, 1}, -1, 0, 0, {2028, 2, 29}},
      {{2027, 1, 1}, -7, 0, 0, {2026, 12, 25}},
      {{2027, 1, 31}, 0, 1, 0, {2027, 2, 28}},
      {{2028, 1, 31}, 0, 1, 0, {2028, 2, 29}},
      {{2027, 3, 31}, 0, -1, 0, {2027, 2, 28}},
      {{2027, 12, 15}, 0, 1, 0, {2028, 1, 15}},
      {{2027, 1, 15}, 0, -13, 0, {2025, 12, 15}},
      {{2028, 2, 29}, 0, 0, 1, {2029, 2, 28}},
      {{2028, 2, 29}, 0, 0, 4, {2032, 2, 29}},
      // The ends of years 1 and 9999 hold.
      {{9999, 12, 31}, 1, 0, 0, {9999, 12, 31}},
      {{1, 1, 1}, -1, 0, 0, {1, 1, 1}},
      {{9999, 6, 1}, 0, 7, 0, {9999, 12, 31}},
      {{1, 6, 1}, 0, 0, -1, {1, 1, 1}},
      {{2027, 6, 1}, 0, 0, 100000, {9999, 12, 31}},
      {{2027, 6, 1}, -100000000, 0, 0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    Date moved = c.from;
    // Each row sets a single amount, so one function is tested at a time and the order of these
    // steps does not matter.
    if (c.days != 0) moved = AddDays(moved, c.days);
    if (c.months != 0) moved = AddMonths(moved, c.months);
    if (c.years != 0) moved = AddYears(moved, c.years);
    EXPECT_EQ(moved, c.to) << IsoText(c.from) << " " << c.days << "d " << c.months << "m "
                           << c.years << "y";
  }
}

TEST(DateTest, WeekdaysCountFromMonday) {
  EXPECT_EQ(WeekdayOf({2027, 1, 4}), 0);  // a Monday
  EXPECT_EQ(WeekdayOf({2027, 1, 2}), 5);
  EXPECT_EQ(WeekdayOf({2027, 1, 3}), 6);
  EXPECT_EQ(WeekdayOf({2000, 2, 29}), 1);
}

TEST(DateTest, IsoTextAndTheConsolesText) {
  EXPECT_EQ(IsoText({2027, 1, 2}), "2027-01-02");
  EXPECT_EQ(IsoText({33, 11, 9}), "0033-11-09");
  // The extra parentheses keep the macro from splitting the braced date at its commas.
  EXPECT_EQ(DateOfConsoleText("12-22-2026"), (Date{2026, 12, 22}));
  // In turn: no such day, wrong separators, a one-digit month, nothing at all, and a letter in the
  // year.
  for (const char* wrong : {"02-30-2026", "12/22/2026", "1-22-2026", "", "12-22-20x6"}) {
    EXPECT_EQ(DateOfConsoleText(wrong), std::nullopt) << wrong;
  }
}

TEST(DateFormatTest, PartsInAnyOrderWithAnySeparators) {
  struct Case {
    const char* layout;
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {"dd.mm.yyyy", {2027, 1, 31}, "31.01.2027"},
      {"mm/dd/yyyy", {2027, 1, 31}, "01/31/2027"},
      {"yyyy-mm-dd", {7, 11, 5}, "0007-11-05"},
      {"yyyymmdd", {2027, 1, 2}, "20270102"},
      {"dd. mm. yyyy", {2027, 1, 2}, "02. 01. 2027"},
      {"yyyy年mm月dd日", {2027, 1, 2}, "2027年01月02日"},
      {"[dd|mm|yyyy]", {2027, 1, 2}, "[02|01|2027]"},
  };
  for (const Case& c : cases) {
    const DateFormat format(c.layout);
    EXPECT_EQ(format.Write(c.date), c.text) << c.layout;
    // Reading back the written text must give the same date, even for year 7, which is padded to
    // "0007".
    EXPECT_EQ(format.Read(c.text), c.date) << c.layout;
  }
  const DateFormat wide("yyyy年mm月dd日");
  // Width counts screen columns: eight digits and three wide characters of two columns make 14.
  EXPECT_EQ(wide.width(), 14);
  // Three parts and three literals. This must stop the test on failure, since the next line
  // indexes the pieces.
  ASSERT_EQ(wide.pieces().size(), 6u);
  EXPECT_EQ(wide.pieces()[2].column, 6);  // the month, after four digits and a wide 年
}

TEST(DateFormatTest, ReadsOnlyWholeRealDates) {
  const DateFormat format("dd.mm.yyyy");
  // Neither a missing leading zero nor a trailing blank is forgiven.
  for (const char* text : {"31.02.2027", "1.01.2027", "01.01.27", "01-01-2027", "01.01.2027 ",
                           "  .  .    ", "aa.01.2027", "00.01.2027"}) {
    EXPECT_EQ(format.Read(text), std::nullopt) << text;
  }
}

TEST(DateFormatTest, RefusesALayoutWithoutEachPartOnce) {
  // Besides missing, short and repeated parts, a digit, a control character or a byte that is not
  // UTF-8 is refused between parts.
  for (const char* layout : {"dd.mm", "dd.mm.yy", "dd.dd.mm.yyyy", "", "mm/yyyy/dd/mm",
                             "dd1mm.yyyy", "dd\tmm.yyyy", "dd\xff.mm.yyyy"}) {
    // With parentheses instead of braces this would declare a variable named layout.
    EXPECT_THROW(DateFormat{layout}, std::invalid_argument) << layout;
  }
  // Only the wording is checked here; the loop above already fails if "dd.mm" does not throw.
  try {
    DateFormat{"dd.mm"};
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "the date layout \"dd.mm\" has no yyyy");
  }
}

}  // namespace
}  // namespace maskfield
