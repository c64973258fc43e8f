// The field objects' text-box editing: the value always fits the mask, Backspace and Del remove a
// character (a "#"/"@" stretch closing up over it), insert shifts only within a stretch and never
// pushes a character out, the cursor may stand just after the last character, and a preset that
// does not fit is refused.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

#include "support/key_effects.hpp"

namespace maskfield {
namespace {

const std::string kLi = "\u674e", kXiao = "\u5c0f", kLong = "\u9f8d";  // 李 小 龍: wide

struct Case {
  const char* name;
  std::string mask, preset;
  std::vector<std::string> keys;
  std::string effects;  // one letter per key: Taken, Refused, No meaning, Ended
  std::string shown;    // the field as it shows, literals in place
  int cursor = -1;      // the cursor's offset in the view after the keys; -1: not looked at
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TextBoxKeys : public ::testing::TestWithParam<Case> {};

TEST_P(TextBoxKeys, ShowAfterTheKeys) {
  const Case& c = GetParam();
  StringField field(c.mask, c.preset);
  EXPECT_EQ(testing::KeyEffects(field, c.keys), c.effects);
  EXPECT_EQ(field.Shown(), c.shown);
  if (c.cursor >= 0) {
    EXPECT_EQ(field.View().cursor.offset, c.cursor);
  }
}

const std::string kHome = std::string(key::Home), kDel = std::string(key::Del),
                  kIns = std::string(key::Ins), kBs = std::string(key::Backspace),
                  kLeft = std::string(key::Left), kRight = std::string(key::Right),
                  kEnd = std::string(key::End);

const Case kCases[] = {
    // Backspace removes the character before the cursor.
    {"BackspaceRemovesTheLastTyped", "##########", "", {"a", "b", "c", kBs}, "TTTT", "ab        "},
    {"BackspaceClosesUpAFreeTextStretch",
     "#####",
     "",
     {"a", "b", "c", kLeft, kBs},
     "TTTTT",
     "ac   "},
    {"BackspaceBlanksADigitKeepingTheOthers",
     "9999",
     "1234",
     {kHome, kRight, kRight, kBs},
     "TTTT",
     "1 34"},
    {"BackspaceCrossesLiteralsToTheStretchBefore",
     "@@-99",
     "ab12",
     {kHome, kRight, kRight, kBs},
     "TTTT",
     "a -12"},
    {"BackspaceAtTheFirstPositionDoesNothing", "(999)", "123", {kHome, kBs}, "TT", "(123)"},
    // Del removes the character under the cursor, each stretch on its own.
    {"DelClosesTheLettersUpAndKeepsTheDigits", "@@99", "ab12", {kHome, kDel}, "TT", "b 12"},
    {"DelRemovesAWideCharacterWhole",
     "######",
     kLi + kXiao + kLong,
     {kHome, kDel},
     "TT",
     kXiao + kLong + "  "},
    // Insert shifts the rest of its stretch into blanks at the stretch's end.
    {"AFreeTextFieldStartsInserting",
     "##########",
     kLi + kXiao + kLong,
     {kHome, "x"},
     "TT",
     "x" + kLi + kXiao + kLong + "   "},
    {"InsertIsRefusedWhenTheStretchIsFull", "###", "abc", {kHome, "x"}, "TR", "abc"},
    {"InsertStopsAtTheStretchsEnd", "##-##", "ab", {kIns, kHome, "x"}, "TTR", "ab-  "},
    {"InsertKeepsBlanksAtTheStart", "####", "", {kRight, "a", kHome, "z"}, "TTTT", "z a "},
    {"InsertBeforeALiteralThatEndsTheMask", "#,", "a", {kIns, kHome, "c"}, "TTR", "a,"},
    // A narrow character typed over a wide one replaces it whole.
    {"OvertypeOverAWideCharacterClosesUp",
     "######",
     kLi + kXiao + kLong,
     {kIns, kHome, "x"},
     "TTT",
     "x" + kXiao + kLong + " "},
    // A wide character needs two positions of one stretch that both take it.
    {"AWideCharacterAcrossTwoStretchesIsRefused", "#*", "", {kIns, kXiao}, "TR", "  "},
    // The cursor stands just after the field's last character, past any literal that ends it.
    {"TypingTheLastPositionGoesJustAfterIt", "###", "", {"a", "b", "c"}, "TTT", "abc", 3},
    {"JustAfterATrailingLiteral", "(99)", "", {"1", "2"}, "TT", "(12)", 4},
    {"AWideCharacterTypedLastGoesJustAfterIt", "####", "ab", {kEnd, kLi}, "TT", "ab" + kLi, 4},
    {"NothingIsTypedJustAfterTheField", "###", "", {"a", "b", "c", "d"}, "TTTR", "abc", 3},
    {"EndGoesJustAfterTheLastCharacter", "#####", "ab", {kEnd}, "T", "ab   ", 2},
    {"EndCrossesLiteralsToTheNextPosition", "(999) 999", "415", {kEnd}, "T", "(415)    ", 6},
    {"EndInAnEmptyFieldGoesToTheFirstPosition", "(999)", "", {kEnd}, "T", "(   )", 1},
    {"BackspaceJustAfterRemovesTheLastCharacter", "###", "abc", {kEnd, kBs}, "TT", "ab ", 2},
    {"BackspaceJustAfterRemovesAWideOne", "####", "ab" + kLi, {kEnd, kBs}, "TT", "ab  ", 2},
    {"DelJustAfterDoesNothing", "###", "abc", {kEnd, kDel}, "TT", "abc", 3},
    {"LeftFromJustAfterGoesOntoTheLast", "###", "abc", {kEnd, kLeft}, "TT", "abc", 2},
    {"HomeFromJustAfter", "(99)", "12", {kEnd, kHome}, "TT", "(12)", 1},
    {"RightGoesJustAfterALastCharacter", "##", "ab", {kRight, kRight, kRight}, "TTT", "ab", 2},
    {"RightStaysOnABlankLastPosition", "###", "ab", {kRight, kRight, kRight}, "TTT", "ab ", 2},
};

INSTANTIATE_TEST_SUITE_P(Rules, TextBoxKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Classic editing keeps the cursor on the last data position, End included.
TEST(TextBoxCursor, ClassicEditingStaysOnTheLastPosition) {
  StringField field("###", "", {.editing = Editing::Classic});
  EXPECT_EQ(testing::KeyEffects(field, {"a", "b", "c", "d", kHome, kEnd}), "TTTTTT");
  EXPECT_EQ(field.Shown(), "abd");
  EXPECT_EQ(field.View().cursor.offset, 2);
}

TEST(TextBoxCursor, JustAfterTheFieldIsDrawnAfterItOrOnTheScreensLastColumn) {
  HeadlessBackend keys;
  Console console(keys);
  StringField field("###", "abc");
  testing::KeyEffects(field, {kEnd});
  DrawField(console, 5, 10, field.View());
  EXPECT_EQ(console.screen().cursor.column, 13);
  DrawField(console, 5, console.columns() - 2, field.View());  // the field ends on the last column
  EXPECT_EQ(console.screen().cursor.column, console.columns());
  EXPECT_TRUE(console.screen().cursor.visible);
}

TEST(TextBoxPresets, APresetThatDoesNotFitIsRefusedNamingWhy) {
  struct Refusal {
    std::string mask, preset, said;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {"@@99", "a1b2", "position 2"},
           {"#-##-#", kLi + kLi, "left over"},
           {"#*", kXiao, "position 2"},
           {"###", "abcd", "left over"},
       }) {
    SCOPED_TRACE(r.mask + " " + r.preset);
    try {
      StringField field(r.mask, r.preset);
      ADD_FAILURE() << "taken: " << field.Shown();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(r.said), std::string::npos) << e.what();
    }
  }
  // Classic editing cuts it to the mask instead.
  EXPECT_EQ(StringField("###", "abcd", {.editing = Editing::Classic}).Text(), "abc");
}

TEST(TextBoxPresets, ANumberKeepsItsSignOrIsRefused) {
  EXPECT_EQ(NumericField("999.99", "-12.5").Text(), "-12.50");
  for (const auto& [mask, preset, said] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"99.99", "-12.5", "sign"},
           {".99", "-.5", "sign"},
           {"99.99", "1.234", "3 decimals"},
           {"999", "1234", "4 integer digits"},
           {"999", "1.5", "1 decimals"},
           {"999", "12a", "not a number"},
       }) {
    SCOPED_TRACE(mask + " " + preset);
    EXPECT_THROW(NumericField(mask, preset), std::invalid_argument);
    try {
      NumericField field(mask, preset);
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(NumericField("99", "007").Text(), "7");  // leading zeros lose nothing
  EXPECT_EQ(NumericField("99.99", "-12.5", {.editing = Editing::Classic}).Text(), "12.50");
}

TEST(TextBoxNumbers, ANumberNothingWasTypedIntoIsEmpty) {
  NumericField untouched("99999.99", "");
  EXPECT_EQ(untouched.Text(), "");
  NumericField zero("99999.99", "");
  testing::KeyEffects(zero, {"0"});
  EXPECT_EQ(zero.Text(), "0.00");
  NumericField cleared("9999", "12");
  testing::KeyEffects(cleared, {std::string(key::CtrlE)});
  EXPECT_EQ(cleared.Text(), "");
  NumericField restored("9999", "");
  testing::KeyEffects(restored, {"5", std::string(key::Esc)});
  EXPECT_EQ(restored.Text(), "");
  EXPECT_EQ(NumericField("99999.99", "", {.editing = Editing::Classic}).Text(), "0.00");
}

// Its digit places show blank, the point and the mask's literals staying, until it holds a number.
TEST(TextBoxNumbers, ANumberThatIsEmptyDrawsNoDigits) {
  const NumberFormat comma{.decimal_point = U',', .group_separator = U'.'};
  const struct {
    std::string mask;
    NumericFieldOptions kind;
    std::string drawn;
  } cases[] = {
      {"99999.99", {}, "     .  "},
      {"9999", {}, "    "},
      {"€ 99999.99", {}, "€      .  "},
      {"99999,99", {.number_format = comma}, "      ,  "},
      {"99999.99 Kč", {.number_format = comma}, "      ,   Kč"},
      {"99999.99", {.blank = U'_'}, "_____.__"},
      {"99999,99", {.blank = U'_', .number_format = comma}, "______,__"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    NumericField field(c.mask, "", c.kind, {}, ExitKeys{});  // Esc restores and goes on
    EXPECT_EQ(field.View().text, c.drawn);
    // A typed 0 is a number, drawn as classic editing draws it; Ctrl-E and Esc empty it again.
    NumericFieldOptions classic = c.kind;
    classic.editing = Editing::Classic;
    NumericField classic_field(c.mask, "", classic);
    EXPECT_EQ(testing::KeyEffects(field, {"0"}), "T");
    testing::KeyEffects(classic_field, {"0"});
    EXPECT_EQ(field.View().text, classic_field.View().text);
    EXPECT_TRUE(field.HandleKey(key::CtrlE).changed);
    EXPECT_EQ(field.View().text, c.drawn);
    testing::KeyEffects(field, {"5", std::string(key::Esc)});
    EXPECT_EQ(field.View().text, c.drawn);
  }
  EXPECT_EQ(NumericField("99999.99", "", {.editing = Editing::Classic}).View().text, "     .00");
}

}  // namespace
}  // namespace maskfield
