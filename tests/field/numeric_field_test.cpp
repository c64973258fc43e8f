/*
 * Checks a numeric field in its default format by feeding it keys and comparing three things: the
 * effect of each key, the text on view and the text returned. A table covers most typing rules,
 * and the tests after it cover what a table row cannot hold: cursor and colours, a second visit
 * through Reenter, the hooks, and masks that the constructor refuses. Whether a key is the first
 * of a visit matters throughout, since a first digit may replace the preset.
 */
#include <maskfield/field/numeric_field.hpp>

#include <stdexcept>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/keys.hpp>

#include "support/key_effects.hpp"

namespace maskfield {
namespace {

const std::string kAmount = "99999.99";
const std::string kF1 = key::Extended(59);

struct Case {
  const char* name;
  std::string mask, preset;
  std::vector<std::string> keys;
  NumericFieldOptions options;
  std::string effects;  // one letter per key: Taken, Refused, No meaning, Ended
  std::string shown;    // the view's text after the keys
  std::string text;     // what the field returns
  // Rows that send Esc, Enter or Tab and go on typing pass an empty set, so that these keys do not
  // end the field.
  ExitKeys exit_keys = kEditExitKeys;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class NumericFieldKeys : public ::testing::TestWithParam<Case> {};

TEST_P(NumericFieldKeys, OutcomesViewAndText) {
  const Case& c = GetParam();
  NumericField field(c.mask, c.preset, c.options, {}, c.exit_keys);
  // The keys must run before the view and text are read, since both are checked as they stand
  // after the last key.
  EXPECT_EQ(testing::KeyEffects(field, c.keys), c.effects);
  EXPECT_EQ(field.View().text, c.shown);
  EXPECT_EQ(field.Text(), c.text);
}

// The first key decides what becomes of the preset, even when it does nothing. In
// FullFieldRefusesDigits, Right has no meaning but uses up the first key, so 9 is appended, finds
// no room and is refused. After Esc a digit is appended too: 123.45 comes back and 2 makes it
// 1234.52. The minus of a zero is shown but not returned, so "-.00" on view gives "0.00".
const Case kCases[] = {
    {"FirstDigitReplacesThePreset",
     kAmount,
     "123.4500",
     {"7", "8", "9"},
     {},
     "TTT",
     "    7.89",
     "7.89"},
    {"OtherFirstKeyKeepsThePreset",
     kAmount,
     "123.4500",
     {"x", "8"},
     {},
     "RT",
     " 1234.58",
     "1234.58"},
    {"FirstDigitAppendsWhenAsked",
     kAmount,
     "123.45",
     {"6"},
     {.first_key_clears = false},
     "T",
     " 1234.56",
     "1234.56"},
    // Limits by typing order; the third digit no longer fits and is refused.
    {"DigitLimitsAndAFullField", "19", "", {"2", "1", "5", "3"}, {}, "RTTR", "15", "15"},
    {"FullFieldRefusesDigits",
     kAmount,
     "12345.68",
     {key::Right, "9"},
     {},
     "NR",
     "12345.68",
     "12345.68"},
    {"MinusStartsANegativeNumber",
     kAmount,
     "",
     {"-", "5", "6", "7"},
     {},
     "TTTT",
     "   -5.67",
     "-5.67"},
    {"DelMovesTheDigitsRight", kAmount, "123.45", {key::Del}, {}, "T", "   12.34", "12.34"},
    {"DelOnANegativeNumberBelowOne",
     kAmount,
     "",
     {"-", "5", key::Del},
     {},
     "TTT",
     "    -.00",
     "0.00"},
    {"CtrlEClears", kAmount, "123.45", {key::CtrlE}, {}, "T", "     .00", "0.00"},
    {"EscRestoresWithoutEnding",
     kAmount,
     "123.45",
     {"1", key::Esc, "2"},
     {},
     "TTT",
     " 1234.52",
     "1234.52",
     ExitKeys{}},
    {"KeysWithoutMeaning",
     kAmount,
     "123.45",
     {key::Left, key::Home, key::Ins, key::Backspace, key::Enter, key::Tab, kF1},
     {},
     "NNNNNNN",
     "  123.45",
     "123.45",
     ExitKeys{}},
    {"CharactersWithoutAPlace",
     kAmount,
     "123.45",
     {",", "+", " ", "a", "\x82"},
     {},
     "RRRRR",
     "  123.45",
     "123.45"},
    {"WholeNumbers", "9999999", "", {"-", "5"}, {}, "TT", "     -5", "-5"},
    {"BlankCharacterShowsEmptyPlaces", kAmount, "44", {}, {.blank = U'_'}, "", "___44.00", "44.00"},
};
INSTANTIATE_TEST_SUITE_P(Scripts, NumericFieldKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericFieldTest, TheCursorStandsOnTheLastColumnAndTheRightEndStaysInSight) {
  NumericField field(kAmount, "49.95", {},
                     {.colours = Colours{0, 7}, .done_colours = Colours{7, 0}});
  FieldView view = field.View();
  // Offset 7 is the last of the mask's eight columns, where the next digit arrives.
  EXPECT_EQ(view.cursor, (FieldCursor{7, true, CursorShape::Line}));
  EXPECT_TRUE(view.keeps_right_end);
  EXPECT_EQ(view.colours, (Colours{0, 7}));

  // Ending changes the view as well as the state: the cursor is hidden and done_colours replace
  // colours.
  const KeyOutcome end = field.HandleKey(key::Esc);
  EXPECT_EQ(end.effect, KeyEffect::Ended);
  EXPECT_EQ(end.exit_key, ExitKey::Esc);
  view = field.View();
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(view.cursor.visible);
  EXPECT_EQ(view.colours, (Colours{7, 0}));
}

TEST(NumericFieldTest, ValueArgumentIsTheNumberOrTheFieldAsShown) {
  NumericField pointed(kAmount, "-5.5");
  // With a decimal point in the mask the argument is the number alone; without one it is the whole
  // field, with the blanks that pad -5 to seven columns.
  EXPECT_EQ(pointed.ValueArgument(), "-5.50");
  NumericField whole("9999999", "-5");
  EXPECT_EQ(whole.ValueArgument(), "     -5");
  EXPECT_EQ(whole.Text(), "-5");
}

TEST(NumericFieldTest, ReenterKeepsTheNumberAndChecksLimitsFromTheStart) {
  NumericField field("19", "");
  field.HandleKey("1");
  field.HandleKey(key::Enter);
  // The number survives the new visit, but the first-digit check starts over: 5 is over the mask's
  // leading 1 and is refused, although the second place would take it, while 0 passes and makes
  // 10.
  field.Reenter();
  // The first digit of the new visit is appended, and checked against the mask's first
  // character again.
  EXPECT_EQ(field.HandleKey("5").effect, KeyEffect::Refused);
  EXPECT_EQ(field.HandleKey("0").effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "10");
  // The visit started with 1, so Esc returns to that and not to the empty preset.
  field.HandleKey(key::Esc);  // back to the number the visit started with
  EXPECT_EQ(field.Text(), "1");
}

TEST(NumericFieldTest, HooksHearRefusedKeysAndChanges) {
  std::vector<std::string> refused;
  int changes = 0;
  // The hooks hold references to the two locals, which are declared before the field and therefore
  // outlive it.
  NumericField field("59.99", "", {},
                     {.on_refused = [&](const Key& k) { refused.emplace_back(*k.Text()); },
                      .on_change = [&] { ++changes; }});
  // The 6 is over the mask's first digit, 5, and "+" has no place, so both reach on_refused. The
  // 5, 9 and 0 are taken, one change each.
  testing::KeyEffects(field, {"6", "5", "9", "+", "0"});
  EXPECT_EQ(refused, (std::vector<std::string>{"6", "+"}));
  EXPECT_EQ(changes, 3);
}

// Place counts are 16-bit: a mask of 32,768 to 65,535 characters would wrap them.
TEST(NumericFieldTest, TextsLongerThanATextMayBeAreRefused) {
  // 32767 is the largest signed 16-bit value, and a mask of exactly that length still works.
  const std::string longest(32767, '9');
  EXPECT_EQ(NumericField(longest, "12").Text(), "12");
  for (std::size_t length : {32768u, 40000u, 65535u, 65536u}) {
    EXPECT_THROW(NumericField(std::string(length, '9'), ""), std::invalid_argument) << length;
    // The integer part alone is too long here, so a mask with decimals must be refused as well.
    EXPECT_THROW(NumericField(std::string(length, '9') + ".99", ""), std::invalid_argument)
        << length;
  }
  // The preset has the same bound as the mask, even where the mask is short.
  EXPECT_THROW(NumericField(kAmount, std::string(32768, '1')), std::invalid_argument);
}

TEST(NumericFieldTest, AMaskWithoutADigitPlaceIsRefused) {
  // Points and minus signs are not digit places, so a mask made only of them could hold no number.
  for (const char* mask : {"", ".", "..", "--"}) {
    EXPECT_THROW(NumericField(mask, ""), std::invalid_argument) << mask;
  }
}

}  // namespace
}  // namespace maskfield
