// Pastes, secrets, placeholders, clicks and choices with text in any script: wide characters
// by the two-position rule of typing, covers that keep every column, clicks that never land on
// the second half of a wide character.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <maskfield/console/key.hpp>
#include <maskfield/field/choice_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {
namespace {

struct PasteCase {
  const char* name;
  std::string mask, preset, pasted;
  std::string shown;  // the view's text afterwards
  std::string text;   // what the field returns
};
void PrintTo(const PasteCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptPaste : public testing::TestWithParam<PasteCase> {};

TEST_P(ScriptPaste, LaysWholeCharactersIntoPositionsThatTakeThem) {
  const PasteCase& c = GetParam();
  StringField field(c.mask, c.preset);
  const KeyOutcome outcome = field.HandleKey(Key::Paste(c.pasted));
  EXPECT_EQ(outcome.effect, KeyEffect::Taken);
  EXPECT_EQ(field.View().text, c.shown);
  EXPECT_EQ(field.Text(), c.text);
  EXPECT_FALSE(field.ended());
}

INSTANTIATE_TEST_SUITE_P(
    AnyScript, ScriptPaste,
    testing::Values(
        PasteCase{"CjkFillsTwoColumnsEach", "######", "", "李小龍", "李小龍", "李小龍"},
        PasteCase{"WhatDoesNotFitIsLost", "####", "", "李小龍", "李小", "李小"},
        // The last column alone cannot take a wide character: it stays blank.
        PasteCase{"AWideCharacterNeedsTwoColumnsOfOneRun", "###", "", "李小龍", "李 ", "李"},
        PasteCase{"ARunOfOneIsSkipped", "#-###", "", "李小", " -李 ", "李"},
        PasteCase{"TheMasksLiteralsInAnyScriptAreDropped", "€ 99999.99", "", "€ 123,45.67",
                  "€ 12345.67", "1234567"},
        PasteCase{"GreekAtLetterPositionsDigitsNot", "@@@@@@@", "", "Ιωάννης 7", "Ιωάννης",
                  "Ιωάννης"},
        PasteCase{"CyrillicAndCjkAreLettersButNotDigits", "@@@@@", "", "Ла1李", "Ла李 ", "Ла李"},
        // Digit positions take ASCII digits alone, whatever script's digits are pasted.
        PasteCase{"OtherScriptsDigitsAreNoDigits", "9999", "", "\u0661\u0662 34", "34  ", "34"},
        PasteCase{"EmojiAndNarrowMixed", "#####", "", "😀a😀b", "😀a😀", "😀a😀"},
        PasteCase{"AClusterIsOneCharacter", "###", "",
                  "e\xcc\x81\U0001F468\u200D\U0001F469\u200D\U0001F467",  // é decomposed, family
                  "\xc3\xa9\U0001F468\u200D\U0001F469\u200D\U0001F467",
                  "\xc3\xa9\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        PasteCase{"FreeTextKeepsItsSpaces", "#############", "", "Αθήνα 李小龍!", "Αθήνα 李小龍!",
                  "Αθήνα 李小龍!"},
        PasteCase{"TheFirstPasteReplacesThePreset", "######", "Łukasz", "小龍", "小龍  ", "小龍"}));

TEST(ScriptPaste, StartsAtTheCursorAndOverwritesHalvesWhole) {
  StringField field("######", "ab李小", {.first_key_clears = false});
  field.HandleKey(NamedKey::Right);  // onto "b"
  // "龍" over "b" and the first half of "李": that character goes, both its halves.
  field.HandleKey(Key::Paste("龍"));
  EXPECT_EQ(field.View().text, "a龍 小");
  EXPECT_EQ(field.View().cursor.offset, 3);
}

struct CoverCase {
  const char* name;
  std::string mask, pasted;
  StringFieldOptions options;
  std::string editing;  // the view while edited
  std::string done;     // the view once ended
};
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptCover : public testing::TestWithParam<CoverCase> {};

TEST_P(ScriptCover, CoversEveryColumnOfTheValue) {
  const CoverCase& c = GetParam();
  StringField field(c.mask, "", c.options);
  field.HandleKey(Key::Paste(c.pasted));
  EXPECT_EQ(field.View().text, c.editing);
  field.HandleKey(NamedKey::Enter);
  EXPECT_EQ(field.View().text, c.done);
  EXPECT_EQ(field.Text(), Key::Paste(c.pasted).pasted().value_or(""));
}

INSTANTIATE_TEST_SUITE_P(AnyScript, ScriptCover,
                         testing::Values(CoverCase{"AWideCharacterShowsTheStandInInBothColumns",
                                                   "#####",
                                                   "李a",
                                                   {.secret = U'*'},
                                                   "***  ",
                                                   "***  "},
                                         CoverCase{"LiteralsInAnyScriptStay",
                                                   "№ ##-##",
                                                   "小龍",
                                                   {.blank = U'_', .secret = U'●'},
                                                   "№ ●●-●●",
                                                   "№ ●●-●●"},
                                         CoverCase{"NothingShownNotEvenTheWidth",
                                                   "####",
                                                   "龍",
                                                   {.blank = U'_', .secret = U'\0'},
                                                   "____",
                                                   "    "},
                                         CoverCase{"APlaceholderInAnyScriptFitsTheColumns",
                                                   "###",
                                                   "",
                                                   {.placeholder = "名前です"},
                                                   "名 ",
                                                   "名 "}));

TEST(ScriptCover, TheCursorStaysWhereTheCharactersAre) {
  StringField field("######", "", {.secret = U'*'});
  field.HandleKey(Key::Paste("李小"));
  EXPECT_EQ(field.View().cursor.offset, 4);
  field.HandleKey(NamedKey::Left);
  EXPECT_EQ(field.View().cursor.offset, 2);  // on the first half of 小, never its second
}

TEST(ScriptClick, ASecondHalfLandsOnItsFirstHalf) {
  // Columns: 0-1 李, 2 '-', 3 a, 4-5 龍.
  StringField field("##-###", "李a龍");
  const int expected[] = {0, 0, -1, 3, 4, 4};  // -1: a literal, the cursor stays
  int before = field.View().cursor.offset;
  for (int offset = 0; offset < 6; ++offset) {
    EXPECT_EQ(field.Click(offset).effect, KeyEffect::Taken) << offset;
    const int now = expected[offset] < 0 ? before : expected[offset];
    EXPECT_EQ(field.View().cursor.offset, now) << offset;
    before = now;
  }
  field.Click(5);
  field.HandleKey(Key::Character("x"));  // types over the whole of 龍
  EXPECT_EQ(field.Text(), "李ax");
  EXPECT_EQ(field.View().text, "李-ax ");
}

TEST(ScriptChoice, ChoicesInAnyScriptAreAsWideAsTheirColumns) {
  ChoiceField field({"Да", "Нет", "是的"});
  EXPECT_EQ(field.View().text, "Да  ");  // as wide as 是的, four columns
  EXPECT_EQ(field.mask(), "####");
  EXPECT_EQ(field.HandleKey(Key::Character("н")).effect, KeyEffect::Taken);  // either case
  EXPECT_EQ(field.Text(), "Нет");
  field.HandleKey(NamedKey::Right);
  EXPECT_EQ(field.Shown(), "是的");
  EXPECT_EQ(field.HandleKey(Key::Character("д")).effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "Да");
}

}  // namespace
}  // namespace maskfield
