#include <maskfield/field/string_field.hpp>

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

const std::string kPhone = "(999) 999-9999";
const std::string kDate = " 19/39/99 ";
const std::string kF1 = key::Extended(59);
const std::string kE = "\x82";  // é in code page 437, as the terminal delivers it

struct Case {
  const char* name;
  std::string mask, value;
  std::vector<std::string> keys;
  StringFieldOptions options;
  std::string effects;  // one letter per key
  std::string shown;    // the view's text after the keys
  int cursor;           // the view's cursor offset after the keys
  ExitKeys exit_keys = kEditExitKeys;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Keys in, outcomes and the view out, with no console anywhere.
class StringFieldKeys : public ::testing::TestWithParam<Case> {};

TEST_P(StringFieldKeys, OutcomesAndView) {
  const Case& c = GetParam();
  StringFieldOptions options = c.options;
  options.editing = Editing::Classic;  // the classic rules' cases (text_box_editing_test: the new)
  StringField field(c.mask, c.value, options, {}, c.exit_keys);
  EXPECT_EQ(testing::KeyEffects(field, c.keys), c.effects);
  const FieldView view = field.View();
  EXPECT_EQ(view.text, c.shown);
  EXPECT_EQ(view.cursor.offset, c.cursor);
}

const Case kCases[] = {
    {"FirstTypedKeyClears", kPhone, "5550142233", {"1"}, {}, "T", "(1  )    -    ", 2},
    {"FirstKeyCursorKeyUsesTheChance",
     kPhone,
     "5550142233",
     {key::Right, "1"},
     {},
     "TT",
     "(515) 014-2233",
     3},
    {"FirstKeyKeepsThePresetWhenAsked",
     kPhone,
     "5550142233",
     {"1"},
     {.first_key_clears = false},
     "T",
     "(155) 014-2233",
     2},
    // A refused first key uses the chance up too: the next key overwrites one position.
    {"RefusedFirstKey", kDate, "122226", {"2", "0"}, {}, "RT", " 02/22/26 ", 2},
    {"CharactersThePositionRefuses",
     kPhone,
     "5550142233",
     {"a", " ", "/", "~"},
     {},
     "RTTR",
     "( /5) 014-2233",
     3},
    {"KeysWithoutMeaning",
     kPhone,
     "",
     {kF1, key::Enter, key::Tab, "\x01"},
     {},
     "NNNN",
     "(   )    -    ",
     1,
     ExitKeys{}},
    {"LettersOnlyAtALetterPosition", "@@", "", {"7", "q", "Z"}, {}, "RTT", "qZ", 1},
    {"InsertOnTheLastPositionRefusesWithTheBell",
     kPhone,
     "5550142233",
     {key::Ins, key::End, "9"},
     {},
     "TTR",
     "(555) 014-2233",
     13},
    {"EscRestoresWithoutEnding",
     kPhone,
     "5550142233",
     {"1", "2", key::Esc},
     {},
     "TTT",
     "(555) 014-2233",
     1,
     ExitKeys{}},
    {"EscEndsWhenEnabled", kPhone, "5550142233", {"1", key::Esc}, {}, "TE", "(555) 014-2233", 0},
    {"CtrlEClears", kPhone, "5550142233", {key::Right, key::CtrlE}, {}, "TT", "(   )    -    ", 1},
    {"DelClosesTheGap",
     kPhone,
     "5550142233",
     {key::Right, key::Right, key::Right, key::Del},
     {},
     "TTTT",
     "(555) 142-233 ",
     6},
    {"BackspaceBlanksUnderTheCursorAndStepsBack",
     kPhone,
     "5550142233",
     {key::Right, key::Right, key::Right, key::Backspace},
     {},
     "TTTT",
     "(555)  14-2233",
     3},
    {"BackspaceRefusedAtAYesNoPosition",
     "**",
     "YN",
     {key::Right, key::Backspace},
     {},
     "TR",
     "YN",
     1},
    {"MessageMaskTakesNothing",
     "MESSAGE~",
     "",
     {"a", key::Backspace, key::Left},
     {},
     "RRT",
     "MESSAGE ",
     7,
     ExitKeys{}},
    {"UpperCaseForTypedLettersOnly",
     "@@@@",
     "ab",
     {key::Right, key::Right, "c", "d"},
     {.letter_case = LetterCase::Upper},
     "TTTT",
     "abCD",
     3},
    // Characters of code page 437 beyond ASCII go into "#" positions only, and not at all when
    // only ASCII is typed.
    {"CodePageCharacterAtAFreePosition", "####", "Jos", {key::End, kE}, {}, "TT", "José", 3},
    {"CodePageCharacterRefusedWhenAsciiOnly",
     "####",
     "Jos",
     {key::End, kE},
     {.ascii_only = true},
     "TR",
     "Jos ",
     3},
    {"LetterOfAnyScriptAtALetterPosition", "@@@@", "Jos", {key::End, kE}, {}, "TT", "José", 3},
    {"BlankCharacterShowsEmptyPositions",
     kPhone,
     "555",
     {key::Right},
     {.blank = U'_'},
     "T",
     "(555) ___-____",
     2},
};
INSTANTIATE_TEST_SUITE_P(Scripts, StringFieldKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringFieldTest, ViewColoursCursorShapeAndTheEnd) {
  StringField field(kPhone, "5550142233", {.blank = U'.'},
                    {.colours = Colours{0, 7}, .done_colours = Colours{7, 0}});
  FieldView view = field.View();
  EXPECT_EQ(view.colours, (Colours{0, 7}));
  EXPECT_EQ(view.cursor, (FieldCursor{1, true, CursorShape::Line}));
  EXPECT_FALSE(view.keeps_right_end);

  field.HandleKey(key::Ins);
  EXPECT_EQ(field.View().cursor, (FieldCursor{1, true, CursorShape::Block}));
  field.HandleKey(key::CtrlE);

  const KeyOutcome end = field.HandleKey(key::Enter);
  EXPECT_EQ(end.effect, KeyEffect::Ended);
  EXPECT_EQ(end.exit_key, ExitKey::Enter);
  ASSERT_TRUE(field.ended());
  view = field.View();
  // Once ended: the done colours, no blank character, the cursor hidden and left alone.
  EXPECT_EQ(view.text, "(   )    -    ");
  EXPECT_EQ(view.colours, (Colours{7, 0}));
  EXPECT_TRUE(view.ended);
  EXPECT_FALSE(view.cursor.visible);
  EXPECT_EQ(field.HandleKey("1").effect, KeyEffect::NoMeaning);
}

TEST(StringFieldTest, ColoursComeFromTheOptionsAloneNotFromTheEditorsSharedOnes) {
  const std::int16_t fore = FieldFore, back = FieldBack;
  FieldFore = 4;
  FieldBack = 6;
  StringField field("###", "");
  FieldFore = fore;
  FieldBack = back;
  EXPECT_EQ(field.View().colours, kFieldColours);
  field.HandleKey(key::Enter);
  EXPECT_EQ(field.View().colours, kDoneColours);
}

TEST(StringFieldTest, TextsAreUtf8InAndOut) {
  StringField field("#### ###", "JoséZoë");
  EXPECT_EQ(field.Shown(), "José Zoë");
  EXPECT_EQ(field.View().text, "José Zoë");
  EXPECT_EQ(field.Text(), "JoséZoë");
  field.HandleKey(key::End);   // just after the ë
  field.HandleKey(key::Left);  // onto it
  EXPECT_EQ(field.HandleKey(Key::Character(U'ñ')).effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "JoséZoñ");
  // A character of any script is typed; one a position does not take is refused, bell and all.
  std::vector<Key> refused;
  StringField strict("9##", "", {}, {.bell_on_refusal = true, .on_refused = [&](const Key& k) {
                                       refused.push_back(k);
                                     }});
  EXPECT_EQ(strict.HandleKey(Key::Character(U'€')),
            (KeyOutcome{KeyEffect::Refused, std::nullopt, false, /*bell=*/true}));
  EXPECT_EQ(strict.HandleKey(Key::Character(U'\u009b')).effect, KeyEffect::NoMeaning);
  EXPECT_EQ(refused, std::vector<Key>{Key::Character(U'€')});
  EXPECT_EQ(strict.HandleKey("5").effect, KeyEffect::Taken);
  EXPECT_EQ(strict.HandleKey(Key::Character(U'€')).effect, KeyEffect::Taken);
  EXPECT_EQ(strict.Text(), "5€");
}

TEST(StringFieldTest, MessagePositionHidesTheCursorWithALine) {
  StringField message("MESSAGE~", "");
  EXPECT_EQ(message.View().cursor, (FieldCursor{7, false, CursorShape::Line}));
}

TEST(StringFieldTest, ResumeGoesOnWhereTheEditStoppedAndReenterStartsAVisit) {
  StringField field(kPhone, "5550142233");
  testing::KeyEffects(field, {"4", "1", "5"});
  field.HandleKey(key::Enter);
  ASSERT_TRUE(field.ended());

  field.Resume();
  EXPECT_FALSE(field.ended());
  EXPECT_EQ(field.position(), 7);  // where it stopped
  field.HandleKey("5");
  EXPECT_EQ(field.Text(), "4155");
  field.HandleKey(key::Esc);  // Esc still restores the value as first shown
  EXPECT_EQ(field.Text(), "5550142233");

  field.Resume();
  field.HandleKey(key::CtrlE);
  testing::KeyEffects(field, {"4", "1", "5"});
  field.HandleKey(key::Enter);
  field.Reenter();
  EXPECT_EQ(field.position(), 2);
  EXPECT_EQ(field.View().cursor.offset, 1);
  field.HandleKey("9");  // the first key of a new visit keeps the value
  EXPECT_EQ(field.Shown(), "(915)    -    ");
  field.HandleKey(key::Esc);  // back to the value the visit started with
  EXPECT_EQ(field.Shown(), "(415)    -    ");
}

TEST(StringFieldTest, HooksHearRefusedKeysAndChanges) {
  std::vector<std::string> refused;
  int changes = 0;
  // The classic rules: End goes onto the last position, where an insert is full.
  StringField field(kPhone, "", {.editing = Editing::Classic},
                    {.on_refused = [&](const Key& k) { refused.emplace_back(*k.Text()); },
                     .on_change = [&] { ++changes; }});
  testing::KeyEffects(field, {"x", "4", key::Right, "1", "!", key::Ins, "7", key::End, "8", kF1});
  EXPECT_EQ(refused, (std::vector<std::string>{"x", "8"}));  // a letter, and a full insert
  EXPECT_EQ(changes, 4);                                     // "4", "1", "!", "7"
}

TEST(StringFieldTest, OutcomeSaysWhetherTheFieldChangedAndAsksForTheBell) {
  StringField field("##", "ab", {.editing = Editing::Classic});  // starting in overtype
  EXPECT_EQ(field.HandleKey(key::Right), (KeyOutcome{KeyEffect::Taken, std::nullopt, false}));
  EXPECT_EQ(field.HandleKey("c"), (KeyOutcome{KeyEffect::Taken, std::nullopt, true}));
  field.HandleKey(key::Ins);
  EXPECT_EQ(field.HandleKey("d"),
            (KeyOutcome{KeyEffect::Refused, std::nullopt, false, /*bell=*/true}));
  // Only an ending key says which key it was.
  EXPECT_EQ(field.HandleKey(key::Esc), (KeyOutcome{KeyEffect::Ended, ExitKey::Esc, true}));
}

TEST(StringFieldTest, TextsLongerThanATextMayBeAreRefused) {
  const std::string longest(32767, '#');
  EXPECT_NO_THROW(StringField(longest, longest));
  EXPECT_THROW(StringField(longest + "#", ""), std::invalid_argument);
  EXPECT_THROW(StringField("###", longest + "x"), std::invalid_argument);
  // A blank must take one column; a value may hold any character but a control.
  EXPECT_NO_THROW(StringField("###", "", {.blank = U'€'}));
  EXPECT_THROW(StringField("###", "", {.blank = U'李'}), std::invalid_argument);
  EXPECT_THROW(StringField("###", "5 \a"), std::invalid_argument);
}

// Such a field would wait for an exit key with nowhere to type.
TEST(StringFieldTest, AMaskWithoutADataPositionIsRefused) {
  for (const char* mask : {"", "(--)", " Note: "}) {
    EXPECT_THROW(StringField(mask, ""), std::invalid_argument) << mask;
  }
}

}  // namespace
}  // namespace maskfield
