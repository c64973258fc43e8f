/*
 * Checks the validators as plain functions: a FieldValue is put together by hand from label, text,
 * formatted value and mask, and the validator answers with its message. A table of cases sends
 * rule strings through ValidatorFromRule, and the tests after it call the factories directly for
 * what a rule string does not show, such as a caller's own message or one check wrapped in
 * another. No field or console takes part, so a case has to keep its text and its formatted value
 * in step itself. Further tests hold the parser to refusing bad rules with std::invalid_argument
 * and to a list of names that matches what it accepts.
 */
#include <maskfield/field/validators.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace maskfield {
namespace {

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::string rule;  // as ValidatorFromRule reads it
  // In the order in which FieldValue takes them, since the test passes them on as a braced list.
  std::string label, text, formatted, mask;
  std::string message;  // "" for a value that passes
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Rules : public ::testing::TestWithParam<Case> {};

TEST_P(Rules, PassOrGiveTheirMessage) {
  const Case& c = GetParam();
  const Validator check = ValidatorFromRule(c.rule);
  EXPECT_EQ(check({c.label, c.text, c.formatted, c.mask}), c.message);
}

// Both masks must stand above kCases: objects of one file are initialised from top to bottom, and
// the table copies them.
const std::string kDate = "19/39/99";
const std::string kPhone = "(999) 999-9999";

// A year of two digits is read as 20xx where the century matters: 02/29/00 passes because 2000 was
// a leap year, while 29.02.1900 with its four digits fails. 9007199254740993 is 2^53 + 1, which a
// double rounds to the upper bound 9007199254740992, so a comparison in floating point would let
// it pass. Forty nines are one less than a 1 with forty zeros and therefore in range.
const Case kCases[] = {
    {"RequiredPasses", "required", "Customer", "Ann", "Ann ", "@@@@", ""},
    {"RequiredFailsOnBlanks", "required", "Customer", "", "    ", "@@@@", "Customer is required."},
    {"ALabelsColonIsLeftOut", "required", "Customer:", "", "    ", "@@@@", "Customer is required."},
    {"NoLabel", "required", "", "", "    ", "@@@@", "This field is required."},
    {"CompletePasses", "complete", "Phone", "4155550123", "(415) 555-0123", kPhone, ""},
    {"CompleteFailsOnABlankInside", "complete", "Phone", "41555 0123", "(415) 55 -0123", kPhone,
     "Phone must be filled in completely."},
    {"CompleteFailsOnAnEmptyEnd", "complete", "Phone", "4", "(4  )    -    ", kPhone,
     "Phone must be filled in completely."},
    {"RealDate", "date-mdy", "Date", "022826", "02/28/26", kDate, ""},
    {"LeapDay", "date-mdy", "Date", "022928", "02/29/28", kDate, ""},
    {"LeapDayOfAYearWithoutOne", "date-mdy", "Date", "022926", "02/29/26", kDate,
     "Date must be a real date (month/day/year)."},
    {"TwoThousandWasALeapYear", "date-mdy", "Date", "022900", "02/29/00", kDate, ""},
    {"NoSuchDay", "date-mdy", "Date", "143426", "14/34/26", kDate,
     "Date must be a real date (month/day/year)."},
    {"ThirtyFirstOfApril", "date-mdy", "Date", "043126", "04/31/26", kDate,
     "Date must be a real date (month/day/year)."},
    {"MonthZero", "date-mdy", "Date", "001526", "00/15/26", kDate,
     "Date must be a real date (month/day/year)."},
    {"PartlyTyped", "date-mdy", "Date", "0215", "02/15/  ", kDate,
     "Date must be a real date (month/day/year)."},
    {"DayMonthYear", "date-dmy", "Date", "310126", "31/01/26", "39/19/99", ""},
    {"DayMonthYearTheWrongWayRound", "date-dmy", "Date", "013126", "01/31/26", "39/19/99",
     "Date must be a real date (day/month/year)."},
    {"FourDigitYear", "date-dmy", "Born", "29021900", "29.02.1900", "39.19.9999",
     "Born must be a real date (day/month/year)."},
    {"DateWithoutLiterals", "date-mdy", "Date", "12312026", "12312026", "19399999", ""},
    {"InRange", "range:1..500", "Quantity", "500", " 500", "9999", ""},
    {"BelowTheRange", "range:1..500", "Quantity", "0", "   0", "9999",
     "Quantity must be a number from 1 to 500."},
    {"AboveTheRange", "range:1..500", "Quantity", "501", " 501", "9999",
     "Quantity must be a number from 1 to 500."},
    {"EmptyIsNoNumber", "range:1..500", "Quantity", "", "    ", "9999",
     "Quantity must be a number from 1 to 500."},
    {"DecimalsAndSigns", "range:-10..0.5", "Change", "-.05", "   -.05", "9999.99", ""},
    {"NotANumber", "range:0..9", "Digit", "4 2", "4 2", "###",
     "Digit must be a number from 0 to 9."},
    // Numbers of any length compare digit by digit, beyond what a double or a long holds.
    {"LongNumbersCompareExactly", "range:0..9007199254740992", "Count", "9007199254740993",
     "9007199254740993", "9999999999999999", "Count must be a number from 0 to 9007199254740992."},
    {"VeryLongNumberInRange", "range:1..1" + std::string(40, '0'), "Count", std::string(40, '9'),
     std::string(40, '9'), std::string(40, '9'), ""},
    {"DigitGroupsOfADateOfAnyLength", "date-mdy", "Date",
     "000000000012"
     "31"
     "26",
     "000000000012/31/26", "999999999999/99/99", ""},
    {"HugeDigitGroupIsNoDate", "date-mdy", "Date",
     "999999999999"
     "31"
     "26",
     "999999999999/31/26", "999999999999/99/99", "Date must be a real date (month/day/year)."},
    {"OneOf", "oneof:S,M,L", "Size", "M", "M", "@", ""},
    {"NoneOf", "oneof:S,M,L", "Size", "X", "X", "@", "Size must be one of S, M, L."},
    {"OneOfIsExact", "oneof:S,M,L", "Size", "s", "s", "@", "Size must be one of S, M, L."},
};
INSTANTIATE_TEST_SUITE_P(Values, Rules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Validators, MessagesOfTheCallersOwn) {
  EXPECT_EQ(Required("Who is it for?")({"Customer", "", "", "@@"}), "Who is it for?");
  // Satisfies turns a predicate and a message into a validator; the predicate returns true for a
  // value that passes.
  const Validator even = Satisfies(
      [](const FieldValue& value) {
        // The test for an empty text comes first because back() on an empty string is undefined.
        return !value.text.empty() && (value.text.back() - '0') % 2 == 0;
      },
      "Pairs only.");
  EXPECT_EQ(even({"Count", "4", "4", "9"}), "");
  EXPECT_EQ(even({"Count", "5", "5", "9"}), "Pairs only.");
  EXPECT_EQ(Satisfies([](const FieldValue&) { return false; }, "")({"Code", "", "", "#"}),
            "Code is not valid.");
}

TEST(Validators, AllOfGivesTheFirstMessage) {
  // The order in the list matters: an empty quantity fails both checks, as InRange refuses it too,
  // so the message that comes back shows which one was asked first.
  const Validator quantity = AllOf({Required(), InRange("1", "500")});
  EXPECT_EQ(quantity({"Quantity", "", "    ", "9999"}), "Quantity is required.");
  EXPECT_EQ(quantity({"Quantity", "900", " 900", "9999"}),
            "Quantity must be a number from 1 to 500.");
  EXPECT_EQ(quantity({"Quantity", "12", "  12", "9999"}), "");
}

TEST(Validators, BadRulesAreRefusedWithAMessageNamingThem) {
  for (const char* rule :
       {"", "requried", "range:1-5", "range:a..5", "range:9..1", "oneof:", "date-ymd",
        "range:nan..nan", "range:0..inf", "range:-inf..5", "range:1e3..2e3", "regex:[a-"}) {
    try {
      ValidatorFromRule(rule);
      // Records the failure and lets the loop go on to the next rule. Only std::invalid_argument
      // is caught below, so an exception of another type fails the test as well.
      ADD_FAILURE() << "accepted \"" << rule << "\"";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(rule), std::string::npos) << error.what();
    }
  }
}

// The names a help text and a completion offer are the ones the rules take, and a rule that is
// none of them is refused with the list.
TEST(Validators, EveryRuleNameIsTakenAndListed) {
  const std::string list = RuleList();
  // Has to be raised together with the list when a rule is added.
  EXPECT_EQ(RuleNames().size(), 7u);
  for (const std::string_view name : RuleNames()) {
    std::string rule(name);
    // A name that ends in a colon needs an argument before it makes a valid rule. Range and oneof
    // get their own here and any other such name gets a pattern, so a new rule whose argument is
    // not a pattern needs a branch of its own.
    if (name.ends_with(':'))
      rule += name == "range:" ? "1..5" : name == "oneof:" ? "A,B" : "[0-9]+";
    EXPECT_NO_THROW(ValidatorFromRule(rule)) << rule;
    EXPECT_NE(list.find(name), std::string::npos) << name;
  }
  try {
    ValidatorFromRule("requried");
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("(rules: " + list + ")"), std::string::npos);
  }
  // 18 is the length of the text compared: 8 letters, a comma and a blank, 8 letters.
  EXPECT_EQ(list.substr(0, 18), "required, complete");
  EXPECT_TRUE(list.ends_with("oneof:A,B,..., regex:PATTERN")) << list;
}

TEST(Validators, InRangeRefusesBoundsThatAreNoDecimalNumbers) {
  // The first element is spelled as a std::pair because the type of the whole list is deduced from
  // it; the bare braces after it could not give one.
  for (const auto& [min, max] :
       {std::pair{"nan", "nan"}, {"0", "inf"}, {"-infinity", "1"}, {"", "1"}, {"1", "."}}) {
    EXPECT_THROW(InRange(min, max), std::invalid_argument) << min << ".." << max;
  }
  // A sign on zero is accepted and makes no difference: -0 and +0 are the same bound, and 0 lies
  // between them.
  EXPECT_EQ(InRange("-0", "+0")({"Zero", "0", "0", "9"}), "");
}

// "Blank, or else a real date" without a check of one's own.
TEST(Validators, OptionalLetsBlankPassAndChecksTheRest) {
  const Validator date = Optional(RealDate(DateOrder::MonthDayYear));
  EXPECT_EQ(date({"Date", "", "  /  /  ", kDate}), "");
  EXPECT_EQ(date({"Date", "022826", "02/28/26", kDate}), "");
  // Four digits of six are not blank, so the wrapped check runs and refuses the date.
  EXPECT_EQ(date({"Date", "0228", "02/28/  ", kDate}),
            "Date must be a real date (month/day/year).");
  // With no check to wrap, a value that is filled in passes too.
  EXPECT_EQ(Optional(nullptr)({"Any", "x", "x", "#"}), "");
}

}  // namespace
}  // namespace maskfield
