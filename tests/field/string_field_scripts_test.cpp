// The string field in any script: typed keys as the console delivers them (UTF-8 texts beyond
// code page 437, clusters of several code points among them), wide characters in two data
// positions of one run, literals and presets of any script.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/string_field.hpp>

#include "../support/key_effects.hpp"

namespace maskfield {
namespace {

struct Case {
  const char* name;
  std::string mask, value;
  std::vector<std::string> keys;  // console key texts
  StringFieldOptions options;
  std::string effects;  // one letter per key
  std::string shown;    // the view's text after the keys
  int cursor;           // the view's cursor offset after the keys, in columns
  std::string text;     // what the field returns
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ScriptKeys : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptKeys, OutcomesViewAndText) {
  const Case& c = GetParam();
  StringField field(c.mask, c.value, c.options);
  std::string effects;
  for (const std::string& k : c.keys) {
    effects += testing::EffectLetter(field.HandleKey(Key::FromText(k).value()).effect);
  }
  EXPECT_EQ(effects, c.effects);
  const FieldView view = field.View();
  EXPECT_EQ(view.text, c.shown);
  EXPECT_EQ(view.cursor.offset, c.cursor);
  EXPECT_EQ(field.Text(), c.text);
}

const StringFieldOptions kKeep{.first_key_clears = false};
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one wide cluster
const std::string kFlag = "\U0001F1FA\U0001F1E6";

const Case kCases[] = {
    {"CjkTakesTwoColumns", "######", "", {"李", "小", "龍"}, {}, "TTT", "李小龍", 4, "李小龍"},
    {"GreekAndCyrillicAreLettersAtLetterPositions",
     "@@@@ @@@",
     "",
     {"Ω", "μ", "έ", "γ", "Ж", "ы", "й"},
     {},
     "TTTTTTT",
     "Ωμέγ Жый",
     7,
     "ΩμέγЖый"},
    {"DigitPositionsTakeAsciiDigitsOnly", "99", "", {"٣", "5"}, {}, "RT", "5 ", 1, "5"},
    {"WideRefusedWhereOnlyOnePositionIsLeftInTheRun",
     "#-##",
     "",
     {"李", "a", "李"},
     {},
     "RTT",
     "a-李",
     2,
     "a李"},
    {"WideRefusedOnTheLastPosition", "###", "ab", {key::End, "李"}, kKeep, "TR", "ab ", 2, "ab"},
    {"OvertypingHalfOfAWideCharacterBlanksTheOther",
     "####",
     "李小",
     {key::Right, "x"},
     kKeep,
     "TT",
     "李x ",
     3,
     "李x"},
    {"WideOverANarrowAndTheFirstHalfOfAnotherWide",
     "#####",
     "a李b",
     {"小"},
     kKeep,
     "T",
     "小 b ",
     2,
     "小 b"},
    {"CursorNeverStandsOnTheSecondHalf",
     "######",
     "李小龍",
     {key::End, key::Left, key::Left},
     kKeep,
     "TTT",
     "李小龍",
     0,
     "李小龍"},
    {"BackspaceBlanksAWholeWideCharacter",
     "####",
     "李小",
     {key::End, key::Backspace},
     kKeep,
     "TT",
     "李  ",
     0,
     "李"},
    {"DelRemovesAWholeWideCharacter", "#####", "李小a", {key::Del}, kKeep, "T", "小a  ", 0, "小a"},
    {"InsertShiftsWholeCharacters",
     "#####",
     "李a",
     {key::Ins, "小"},
     kKeep,
     "TT",
     "小李a",
     2,
     "小李a"},
    {"InsertMovesAWideCharacterOnToTheNextRun",
     "###-##",
     "a李",
     {key::Ins, "x"},
     kKeep,
     "TT",
     "xa -李",
     1,
     "xa 李"},
    {"ClustersOfSeveralCodePointsStayWhole",
     "######",
     "",
     {kFamily, kFlag, "e\u0301"},
     {},
     "TTT",
     kFamily + kFlag + "e\u0301 ",
     5,
     kFamily + kFlag + "e\u0301"},
    {"ALoneCombiningMarkIsRefused", "###", "", {"\u0301"}, {}, "R", "   ", 0, ""},
    {"ReorderingCharactersAreRefused", "###", "", {"\u202e"}, {}, "R", "   ", 0, ""},
    // Side by side these would merge into one character with their neighbour, leaving the field
    // a character short of its positions: a cluster ending in a joiner before an emoji, a lone
    // skin tone after one, half a flag before the other half, Hangul jamo, a spacing mark.
    {"ClustersThatWouldJoinTheirNeighboursAreRefused",
     "########",
     "",
     {"\U0001F468\u200D", "\U0001F469", "\U0001F3FD", "\U0001F1FA", "\U0001F1E6", "\u1100",
      "\u1161", "a", "\u0903"},
     {},
     "RTRRRRRTR",
     "\U0001F469a     ",
     3,
     "\U0001F469a"},
    {"LiteralsInAnyScript",
     "99.99.9999 г.",
     "",
     {"0", "1", "0", "2", "2", "0", "2", "6"},
     {},
     "TTTTTTTT",
     "01.02.2026 г.",
     9,
     "01022026"},
    {"AWideLiteralTakesTwoColumns", "円####", "", {"5"}, {}, "T", "円5   ", 3, "5"},
    {"UpperCaseInAnyScript",
     "@@@@@@",
     "",
     {"ł", "u", "k", "a", "s", "z"},
     {.letter_case = LetterCase::Upper},
     "TTTTTT",
     "ŁUKASZ",
     5,
     "ŁUKASZ"},
    {"AWidePresetSkipsTheLastPositionOfARun", "#-##", "李", {}, {}, "", " -李", 0, "李"},
    {"ABlankOfAnyScript", "###", "a", {}, {.blank = U'·'}, "", "a··", 0, "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptKeys, ::testing::ValuesIn(kCases));

// Keys of any cluster, as a program with an event loop of its own makes them: the field, a form
// and the refused-key hook all see the whole cluster.
const std::string kCzechFlag = "\U0001F1E8\U0001F1FF";
const std::string kThumbsUp = "\U0001F44D\U0001F3FD";

TEST(ScriptClusterKeys, AFieldTakesEachClusterWhole) {
  StringField field("##########", "");
  for (const std::string& cluster : {kCzechFlag, kThumbsUp, std::string("e\u0301")}) {
    EXPECT_EQ(field.HandleKey(Key::Character(cluster)).effect, KeyEffect::Taken) << cluster;
  }
  EXPECT_EQ(field.Text(), kCzechFlag + kThumbsUp + "e\u0301");
  EXPECT_EQ(field.View().cursor.offset, 5);
}

TEST(ScriptClusterKeys, AFormPassesAClusterKeyToItsField) {
  Form form;
  form.Add({.name = "x", .field = std::make_unique<StringField>("####", "")});
  EXPECT_EQ(form.HandleKey(Key::Character(kCzechFlag)).effect, KeyEffect::Taken);
  EXPECT_EQ(form.HandleKey(Key::Character("e\u0301")).effect, KeyEffect::Taken);
  EXPECT_EQ(form.HandleKey(NamedKey::Enter).state, FormState::Submitted);
  EXPECT_EQ(form.field(0).Text(), kCzechFlag + "e\u0301");
}

TEST(ScriptClusterKeys, ARefusedClusterReachesTheHookWholeAndRingsOnce) {
  std::vector<std::string> refused;
  StringField field("99", "", {}, {.bell_on_refusal = true, .on_refused = [&](const Key& key) {
                                     refused.emplace_back(key.cluster().value_or("?"));
                                   }});
  const KeyOutcome outcome = field.HandleKey(Key::Character(kThumbsUp));
  EXPECT_EQ(outcome.effect, KeyEffect::Refused);
  EXPECT_TRUE(outcome.bell);
  EXPECT_EQ(refused, std::vector<std::string>{kThumbsUp});
  EXPECT_EQ(field.Text(), "");
}

// What the screen shows is what the field's view says: wide characters in two cells, literals
// beyond code page 437 as themselves.
TEST(ScriptScreen, EditStringDrawsTheViewCellForCell) {
  HeadlessBackend keys;
  keys.Push({"李", "小", key::Enter});
  Console console(keys);
  console.PlaceCursor(3, 10);
  const EditResult result = EditString(console, "", "€ ####");
  EXPECT_EQ(result.text, "李小");
  EXPECT_EQ(result.formatted, "€ 李小");
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.Text(screen.at(3, 10)), "€");
  EXPECT_EQ(screen.Text(screen.at(3, 12)), "李");
  EXPECT_EQ(screen.at(3, 13).width(), 0);
  EXPECT_EQ(screen.Text(screen.at(3, 14)), "小");
}

// A field cut at the screen's last column in the middle of a wide character: that column is
// blanked in the field's colours, also when what comes before it is ASCII.
TEST(ScriptScreen, AWideCharacterCutAtTheLastColumnLeavesABlankThere) {
  HeadlessBackend keys;
  Console console(keys, 2, 12);
  console.MoveCursor(1, 12);
  console.WriteText("x");
  for (const std::string value : {"abcdefghi李", "abcdefghé李"}) {
    DrawField(console, 1, 3, StringField("###########", value).View());
    const Cell& last = console.screen().at(1, 12);
    EXPECT_EQ(console.screen().Text(last), " ") << value;
    EXPECT_EQ(last.fore, kFieldColours.fore) << value;
    EXPECT_EQ(last.back.pc(-1), kFieldColours.back.pc(-1) % 8) << value;
  }
}

// A form of any size: the message line on the last row, fields below row 25 and wider than 80.
TEST(ScriptScreen, AFormOnA132By43Screen) {
  HeadlessBackend keys;
  keys.Push({"名", key::Enter, key::Enter, key::Esc});
  Console console(keys, 43, 132);
  Form form({.first_row = 30, .rows = 43, .columns = 132});
  form.Add({.name = "name",
            .label = "名前:",
            .field = std::make_unique<StringField>("######", ""),
            .validator = Required()});
  form.Add({.name = "street",
            .label = "Улица",
            .field = std::make_unique<StringField>(std::string(110, '#'), ""),
            .validator = Required()});
  const FormResult result = form.Run(console);
  EXPECT_FALSE(result.submitted);  // cancelled in the street, which is blank and required
  EXPECT_EQ(form.message().empty(), false);
  EXPECT_EQ(console.screen().Text(console.screen().at(30, 1)), "名");
  EXPECT_EQ(console.screen().Text(console.screen().at(30, 7)), "名");  // after 5 columns and a gap
  EXPECT_EQ(console.screen().Text(console.screen().at(43, 1)), "У");   // "Улица is required"
  EXPECT_THROW(
      Form({.rows = 43, .columns = 132})
          .Add({.name = "x", .field = std::make_unique<StringField>(std::string(133, '#'), "")}),
      std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
