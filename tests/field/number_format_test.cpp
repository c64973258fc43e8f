/*
 * Checks how a numeric field shows its number with a chosen decimal point and group separator, and
 * what it returns. Typed keys change the number, the view is written in the NumberFormat, and Text
 * gives a canonical form with "." and no groups whatever the view shows. The typing table runs key
 * by key, because separators come and go as digits do. Later tests take the pieces by themselves:
 * width, refused formats, reading of input, the locale and the canonical form.
 */
#include <maskfield/field/number_format.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/numeric_field.hpp>

#include "support/key_effects.hpp"

namespace maskfield {
namespace {

// The first character is the decimal point and the second the group separator, where U'\0' stands
// for no grouping.
const NumberFormat kGerman{U',', U'.'};
const NumberFormat kEnglish{U'.', U','};
const NumberFormat kComma{U',', U'\0'};
const NumberFormat kSpaced{U',', U' '};

// A key, then what the field shows after it: grouping and the point as digits arrive and go.
struct Step {
  std::string key;
  std::string shown;
};
// One field's life: it is built from the mask, preset and format, and each step is checked before
// the next key goes in.
struct Typing {
  const char* name;
  std::string mask, preset;
  NumberFormat format;
  std::vector<Step> steps;
  std::string text;  // the result afterwards
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the struct's bytes.
void PrintTo(const Typing& t, std::ostream* os) {
  *os << t.name;
}

class NumberTyping : public ::testing::TestWithParam<Typing> {};

TEST_P(NumberTyping, ShowsGroupsAndThePointAfterEachKey) {
  const Typing& t = GetParam();
  NumericField field(t.mask, t.preset, {.number_format = t.format});
  for (const Step& step : t.steps) {
    // A step of no key ("") shows the field as it starts.
    if (const std::optional<Key> key = Key::FromText(step.key)) field.HandleKey(*key);
    EXPECT_EQ(field.View().text, step.shown) << "after " << step.key;
  }
  EXPECT_EQ(field.Text(), t.text);
}

const std::string Del = key::Del;

// Digits enter at the right and push the others left: after 1 to 6 the German field shows
// 1.234,56, and each Del takes the last digit off again. Once the point key is pressed, Del first
// clears the decimals from the right, and a further Del undoes the point itself, which is how
// 1.234,00 returns to 12,34. A digit, point or minus as the first key starts a new number in place
// of the preset. The shown text keeps its full width, so the leading blanks are part of what is
// compared.
const Typing kTypings[] = {
    // Groups appear only between digits that are there, and go again with Del.
    {"GroupsAsDigitsArrive",
     "99999.99",
     "",
     kGerman,
     {{"1", "     0,01"},
      {"2", "     0,12"},
      {"3", "     1,23"},
      {"4", "    12,34"},
      {"5", "   123,45"},
      {"6", " 1.234,56"},
      {"7", "12.345,67"},
      {Del, " 1.234,56"},
      {Del, "   123,45"}},
     "123.45"},
    // A grouped mask written with its separators is the same field.
    {"AMaskThatHoldsItsGroups", "99,999.99", "1234.5", kEnglish, {{"", " 1,234.50"}}, "1234.50"},
    {"ADecimalCommaMask", "99999,99", "", kComma, {{"1", "    0,01"}}, "0.01"},
    {"APresetInTheFormat", "9999999", "1.234.567", kGerman, {{"", "1.234.567"}}, "1234567"},
    {"SpacesBetweenGroups", "999999", "", kSpaced, {{"1", "      1"}, {"2", "     12"}}, "12"},
    // The point key takes the digits so far as the integer; then the decimals fill from the left.
    {"ThePointGoesToTheDecimals",
     "99999.99",
     "",
     kGerman,
     {{"1", "     0,01"},
      {"2", "     0,12"},
      {"3", "     1,23"},
      {"4", "    12,34"},
      {",", " 1.234,00"},
      {"5", " 1.234,50"},
      {"6", " 1.234,56"},
      {"7", " 1.234,56"},
      {Del, " 1.234,50"},
      {Del, " 1.234,00"},
      {Del, "    12,34"}},
     "12.34"},
    {"ADotIsThePointWhenItIsAComma",
     "9999.99",
     "",
     kComma,
     {{"4", "   0,04"}, {"2", "   0,42"}, {".", "  42,00"}, {"5", "  42,50"}},
     "42.50"},
    {"ThePointFirstStartsANewNumber",
     "99999.99",
     "77.5",
     NumberFormat{},
     {{".", "     .00"}, {"2", "     .20"}, {"5", "     .25"}},
     "0.25"},
    {"ANegativeNumberInGroups",
     "999999.99",
     "",
     kGerman,
     {{"-", "     -0,00"},
      {"1", "     -0,01"},
      {"2", "     -0,12"},
      {".", "    -12,00"},
      {"5", "    -12,50"}},
     "-12.50"},
    // Literals of any script; a point and groups of any script.
    {"ALiteralOfAnyScript",
     "€ 99999.99",
     "",
     NumberFormat{},
     {{"1", "€      .01"}, {"2", "€      .12"}, {"3", "€     1.23"}, {"4", "€    12.34"}},
     "12.34"},
    {"ANarrowNoBreakSpaceBetweenGroups",
     "99999.99",
     "",
     NumberFormat{U',', U'\u202f'},
     {{"1", "     0,01"},
      {"2", "     0,12"},
      {"3", "     1,23"},
      {"4", "    12,34"},
      {"5", "   123,45"},
      {"0", " 1\u202f234,50"}},
     "1234.50"},
    {"LiteralsAroundAFormattedNumberStay",
     "99 999,99 Kč",
     "1234.5",
     NumberFormat{U',', U'\u202f'},
     {{"", " 1\u202f234,50 Kč"}, {"-", "    -0,00 Kč"}, {"7", "    -0,07 Kč"}},
     "-0.07"},
    {"AMiddleDotPointAndAnApostrophe",
     "9999999.99",
     "",
     NumberFormat{U'·', U'\''},
     {{"1", "        0·01"},
      {"2", "        0·12"},
      {"3", "        1·23"},
      {"4", "       12·34"},
      {"·", "    1'234·00"},
      {"5", "    1'234·50"}},
     "1234.50"},
    {"ThePointRefusedWithoutDecimals",
     "9999",
     "12",
     kGerman,
     {{"3", "    3"}, {",", "    3"}},
     "3"},
};
// The case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Steps, NumberTyping, ::testing::ValuesIn(kTypings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTypingTest, ThePointIsRefusedWhereTheIntegerWouldNotFitOrTwice) {
  NumericField full("99.9", "", {.number_format = kComma});
  // 1, 2, 3 show 12,3: the integer 123 would not fit.
  EXPECT_EQ(testing::KeyEffects(full, {"1", "2", "3", ","}), "TTTR");
  EXPECT_EQ(full.View().text, "12,3");
  NumericField twice("99.9", "", {.number_format = kComma});
  // The first point turns 1,2 into 12,0 and the 3 fills the one decimal. The second point is then
  // refused, and so is the 4, for want of a place.
  EXPECT_EQ(testing::KeyEffects(twice, {"1", "2", ",", "3", ",", "4"}), "TTTTRR");
  EXPECT_EQ(twice.View().text, "12,3");
  EXPECT_EQ(twice.Text(), "12.3");
}

TEST(NumberTypingTest, TheFieldIsWideEnoughForEveryGroupAndFormsLayItOutSo) {
  // The width counts each separator a full number would need: 99999.99 has eight characters and
  // one group sign, 9999999 has seven digits and two. Without grouping the mask's own length is
  // enough.
  EXPECT_EQ(NumericFieldWidth("99999.99", kGerman), 9);
  EXPECT_EQ(NumericFieldWidth("9999999", kGerman), 9);
  EXPECT_EQ(NumericFieldWidth("99999.99", {}), 8);
  NumericField field("9999999", "9999999", {.number_format = kGerman});
  EXPECT_EQ(field.View().text, "9.999.999");
  EXPECT_EQ(field.Shown(), "9.999.999");
  std::vector<FormField> fields;
  fields.push_back({.label = "Sum",
                    .field = std::make_unique<NumericField>(
                        "99999.99", "", NumericFieldOptions{.number_format = kGerman})});
  const FormLayout layout = LayOutForm({}, fields);
  // The label's three letters and one column between make the 4; the field adds its grouped width
  // of 9, not the mask's 8.
  EXPECT_EQ(layout.extent.columns, 4 + 9);
}

TEST(NumberTypingTest, TheBlankCharacterShowsOnlyLeftOfTheNumber) {
  NumericField field("999999", "1234", {.blank = U'_', .number_format = kSpaced});
  // The separator here is itself a blank, yet it stays a space: only the two places before the
  // first digit take the "_".
  EXPECT_EQ(field.View().text, "__1 234");
}

TEST(NumberFormatTest, FormatsThatCannotWorkAreRefused) {
  // In turn: a digit as the point, the same sign for both, a space as the point, a minus between
  // groups, a control character, a character two columns wide, and a combining mark that takes no
  // column of its own.
  for (const NumberFormat& wrong :
       {NumberFormat{U'5', U'\0'}, NumberFormat{U',', U','}, NumberFormat{U' ', U'.'},
        NumberFormat{U'.', U'-'}, NumberFormat{U'\x1b', U'\0'}, NumberFormat{U'李', U'\0'},
        NumberFormat{U'.', U'\u0301'}}) {
    // The same formats must fail both ways: as a message from the check and as an exception from
    // the field's constructor.
    EXPECT_NE(NumberFormatFault(wrong), "");
    EXPECT_THROW(NumericField("999.99", "", {.number_format = wrong}), std::invalid_argument);
  }
  EXPECT_EQ(NumberFormatFault(kGerman), "");
  EXPECT_EQ(NumberFormatFault(kSpaced), "");
}

TEST(NumberFormatTest, InputInTheFormatBecomesTheFieldsOwnWriting) {
  // With a comma present the dot can only be a group sign, so it is dropped and the comma becomes
  // the point.
  EXPECT_EQ(NumberInput("1.234,56", kGerman), "1234.56");
  EXPECT_EQ(NumberInput("1234.56", kGerman), "1234.56");  // "." is the point without a ","
  EXPECT_EQ(NumberInput("1,234.56", kEnglish), "1234.56");
  EXPECT_EQ(NumberInput("12 345,5", kSpaced), "12345.5");
  EXPECT_EQ(NumberInput("-3,5", kComma), "-3.5");
  // A single dot with no comma is read as the point even where dots group, so this is not 1234.
  // Repeated dots are groups, as in the preset 1.234.567 in kTypings.
  EXPECT_EQ(NumberInput("1.234", kGerman), "1.234");  // the canonical form reads back
}

TEST(NumberFormatTest, TheCLocaleWritesAPointAndNoGroups) {
  // Copied into a string because a later setlocale call may overwrite the storage that the
  // returned pointer refers to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "C");
  // EXPECT rather than ASSERT, so that the locale is put back for the other tests even when this
  // fails.
  EXPECT_EQ(LocaleNumberFormat(), NumberFormat{});
  std::setlocale(LC_NUMERIC, before.c_str());
}

// The canonical form of a result: what a program or a shell reads.
struct Canonical {
  std::string held;  // the number as VARLONUM's rules hold it
  int decimals;
  std::string canonical;
};

TEST(CanonicalNumberTest, ZerosSignsPointsAndTheLargestNumbers) {
  // A zero loses its minus, so "-.00" gives "0.00", but "-.05" keeps it as "-0.05". Blank input
  // stays empty rather than becoming 0, a lone minus counts as 0, and text that is no number, such
  // as "12x", passes through unchanged.
  const Canonical cases[] = {
      {"012", 0, "12"},
      {"0000", 0, "0"},
      {"", 0, ""},
      {"   ", 2, ""},
      {".50", 2, "0.50"},
      {".05", 2, "0.05"},
      {".00", 2, "0.00"},
      {"-.00", 2, "0.00"},
      {"-", 0, "0"},
      {"-0", 0, "0"},
      {"-.05", 2, "-0.05"},
      {"-5.67", 2, "-5.67"},
      {"-007", 0, "-7"},
      {"03.", 0, "3"},
      {"0.5", 1, "0.5"},
      {"44.000", 3, "44.000"},
      {"9999999", 0, "9999999"},
      {"99999.99", 2, "99999.99"},
      {"-999999", 0, "-999999"},
      {"-9999.99", 2, "-9999.99"},
      {"12x", 0, "12x"},
  };
  for (const Canonical& c : cases) {
    EXPECT_EQ(CanonicalNumber(c.held, c.decimals), c.canonical) << "of \"" << c.held << "\"";
  }
}

TEST(CanonicalNumberTest, FieldsReturnItWhateverTheyShow) {
  NumericField octal("9999", "", {});
  testing::KeyEffects(octal, {"0", "1", "2"});
  EXPECT_EQ(octal.View().text, " 012");  // as VARLONUM shows it
  // The view keeps the typed leading zero but the result drops it, since shell arithmetic would
  // read 012 as octal, that is 10.
  EXPECT_EQ(octal.Text(), "12");
  NumericField cents("99999.99", "", {.number_format = kGerman});
  testing::KeyEffects(cents, {"5", "0"});
  EXPECT_EQ(cents.Text(), "0.50");
  // The preset has a dot and no comma, so the dot is read as the point although the format groups
  // with it.
  NumericField grouped("99999.99", "12345.67", {.number_format = kGerman});
  EXPECT_EQ(grouped.Text(), "12345.67");
}

}  // namespace
}  // namespace maskfield
