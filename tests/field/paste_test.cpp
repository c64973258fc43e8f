#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <maskfield/console/key.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {
namespace {

struct PasteCase {
  std::string mask;
  std::string preset;
  std::string pasted;
  std::string text;  // what the field returns afterwards
};

void PrintTo(const PasteCase& c, std::ostream* out) {
  *out << "mask \"" << c.mask << "\" pasted \"" << c.pasted << "\"";
}

class StringPasteTest : public testing::TestWithParam<PasteCase> {};

// One paste is one key, and a line break inside it, as in "415.555.0123\n", must not act as Enter
// and end the field.
TEST_P(StringPasteTest, LaysThePasteIntoTheMask) {
  const PasteCase& c = GetParam();
  StringField field(c.mask, c.preset);
  const KeyOutcome outcome = field.HandleKey(Key::Paste(c.pasted));
  EXPECT_EQ(field.Text(), c.text);
  EXPECT_NE(outcome.effect, KeyEffect::Ended);
  EXPECT_FALSE(field.ended());
}

// In "19/39" the places limited to 1 and 3 cannot hold a 9 and stay blank, leaving " 9/ 9"; Text()
// trims the data to "9 9". The last pasted text is split into several literals because a hex
// escape takes in the hex digits that follow it: "\xfe" directly before "a" would read as one
// escape.
INSTANTIATE_TEST_SUITE_P(
    Masks, StringPasteTest,
    testing::Values(
        // The phone number however it is written.
        PasteCase{"(999) 999-9999", "", "(415) 555-0123", "4155550123"},
        PasteCase{"(999) 999-9999", "", "415-555-0123", "4155550123"},
        PasteCase{"(999) 999-9999", "", "4155550123", "4155550123"},
        PasteCase{"(999) 999-9999", "5550142233", "415.555.0123\n", "4155550123"},
        PasteCase{"19/39/9999", "", "12/25/2026", "12252026"},
        // The demonstration's masks.
        PasteCase{"(999)-(99)-(9999) SS number", "", "900-55-1234", "900551234"},
        PasteCase{"before:>999<:after", "", "409", "409"},
        PasteCase{" 999-9999  seven digit phone", "", "555-0199", "5550199"},
        PasteCase{"Area Code: (999) Phone: 999-9999", "", "(415) 555-0123", "4155550123"},
        PasteCase{" 19/39/99 ", "", "12/25/26", "122526"},
        PasteCase{"Enter Male or Female ? (M/F):|", "", "F", "F"},
        PasteCase{"ACC NO: @99-9999", "", "A12-4444", "A124444"},
        PasteCase{">@@@@@@@@@@@@@@@@@@@@@@@<", "", "morgan t sample", "morgan t sample"},
        // What no position takes is dropped; what does not fit is lost; a digit position takes
        // digits alone, and a letter position no digits.
        PasteCase{"999", "", "12345", "123"}, PasteCase{"@@@", "", "a1b2c3d", "abc"},
        PasteCase{"19/39", "", "99/99", "9 9"},  // the digit limits hold
        PasteCase{"###", "", "\x1b[A\t", "[A"},  // control characters never arrive
        PasteCase{"###", "abc", "", "abc"},      // nothing pasted: nothing changes
        PasteCase{"###", "",
                  "\xff\xfe"
                  "a\xc3\xa9"
                  "\xe2\x82\xac",
                  "a\xc3\xa9\xe2\x82\xac"}));  // the invalid bytes dropped

TEST(StringPasteTest, StartsAtTheCursorAndKeepsWhatIsBeforeIt) {
  StringField field("(999) 999-9999", "4150000000");
  // The three steps pass over 415. They also use up the first key, so the paste does not replace
  // the whole preset.
  field.HandleKey(NamedKey::Right);
  field.HandleKey(NamedKey::Right);
  field.HandleKey(NamedKey::Right);
  field.HandleKey(Key::Paste("555-0123"));
  EXPECT_EQ(field.Text(), "4155550123");
  EXPECT_EQ(field.Shown(), "(415) 555-0123");
}

TEST(StringPasteTest, FollowsTheLetterCaseAndInsertMode) {
  StringField upper("@@@@@", "", {.letter_case = LetterCase::Upper});
  upper.HandleKey(Key::Paste("abc"));
  EXPECT_EQ(upper.Text(), "ABC");

  StringField inserting("@@@@@", "de", {.first_key_clears = false});  // it starts inserting
  inserting.HandleKey(Key::Paste("abc"));
  EXPECT_EQ(inserting.Text(), "abcde");
}

// Under the classic rules inserting closes up the blanks before the cursor: a letter pasted at the
// "@" of a blank field would land on a digit position, where it does not fit, so it is dropped.
TEST(StringPasteTest, InsertingNeverCarriesACharacterWhereItDoesNotFit) {
  StringField field("77AR@@", "", {.first_key_clears = false, .editing = Editing::Classic});
  field.HandleKey(NamedKey::Ins);
  field.HandleKey(Key::Paste("c"));
  EXPECT_EQ(field.Shown(), "  AR  ");
  field.HandleKey(NamedKey::Ins);  // overtype again
  field.HandleKey(Key::Paste("12c"));
  EXPECT_EQ(field.Shown(), "12ARc ");
}

struct NumberCase {
  std::string mask;
  std::string pasted;
  std::string text;
  // Taken unless a row says otherwise.
  KeyEffect effect = KeyEffect::Taken;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << "mask \"" << c.mask << "\" pasted \"" << c.pasted << "\"";
}

class NumericPasteTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumericPasteTest, TakesTheDigitsAndALeadingMinus) {
  const NumberCase& c = GetParam();
  // The preset 7 shows whether a paste replaced the number or left it alone.
  NumericField field(c.mask, "7");
  EXPECT_EQ(field.HandleKey(Key::Paste(c.pasted)).effect, c.effect);
  EXPECT_EQ(field.Text(), c.text);
}

// A paste without a point is a whole number: "$ 12" gives 12.00, where typing 1 and 2 would give
// .12. Decimals beyond the mask's are lost, as in 3.14159, but an integer that is too long is
// refused: nine digits do not fit seven places, and the 7 stays. A string field differs here,
// since "12345" pasted into "999" leaves "123".
INSTANTIATE_TEST_SUITE_P(Masks, NumericPasteTest,
                         testing::Values(NumberCase{"99999.99", "1,234.50", "1234.50"},
                                         NumberCase{"99999.99", "$ 12", "12.00"},
                                         NumberCase{"99999.99", "-3.5", "-3.50"},
                                         NumberCase{"99999.99", "3.14159", "3.14"},
                                         NumberCase{"9999999", "123456789", "7",
                                                    KeyEffect::Refused},  // kept whole
                                         NumberCase{"9999", "-123\n", "-123"},
                                         NumberCase{"9999", "no digits", "7", KeyEffect::Refused},
                                         NumberCase{"99999.999", "44", "44.000"}));

}  // namespace
}  // namespace maskfield
