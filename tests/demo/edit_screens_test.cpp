/*
 * Runs the two demo edit screens on a scripted keyboard and compares what they leave on the
 * console and in the shared state. A test loads the four strings with SetInputs, queues keys in
 * keys_, calls TestStrField or TestNumField, and then reads rows back as text. Keys must be queued
 * before the call, because the screen reads them while it runs. A read with nothing queued throws
 * ScriptExhausted, which the tests use to stop a screen at a wait and look at it half way.
 */
#include <maskfield/demo/edit_screens.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/run_program.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/mask.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;
using testing::ScreenText;

constexpr std::string_view kPrompt = "Press ENTER key to Continue (TAB to exit)";

// Columns 3 to 78 of a row on which CenterLine wrote `text`.
std::string Centred(std::string_view text) {
  // 76 blanks stand for columns 3 to 78, so index 0 is column 3.
  std::string row(76, ' ');
  // The division drops the half: the 41 characters of kPrompt start at column (80 - 41) / 2 = 19,
  // index 16. The text may have at most 74 characters; with 75 the unsigned subtraction wraps
  // around and replace throws.
  row.replace((80 - text.size()) / 2 - 3, text.size(), text);
  return row;
}

// `text` at the start of columns `from` to 77 (the inside of the work area), blanks after it.
std::string WorkAreaRow(std::string_view text, int from) {
  // Has the same length as what Row returns for the same `from`, so the two compare directly. A
  // text too long for the work area makes this string longer than the row, and the comparison
  // fails instead of cutting the text.
  std::string row(78 - from, ' ');
  row.replace(0, text.size(), text);
  return row;
}

// A console as the program leaves it before a test screen: its colours, a cleared screen with
// leftovers in the work area, and the field colours set.
class TestScreenTest : public ::testing::Test {
 protected:
  TestScreenTest() : console_(keys_) {
    // These two are not fixture members but variables shared with the field code, so they are set
    // again for each test.
    FieldFore = 1;
    FieldBack = 15;
    console_.SetColours(15, 1);
    console_.ClearScreen();
    // The 76 characters fill columns 2 to 77 of row 15, the full width that Row(15, 2) reads. A
    // screen that failed to clear its work area would show them there.
    console_.PlaceCursor(15, 2);
    console_.WriteText(std::string(76, 'x'));  // left over from an earlier screen
  }

  // Replaces just the four strings. ExitCode and MessageText keep what the previous call left,
  // which matters in the tests that run several screens in a loop.
  void SetInputs(std::string value, std::string note, std::string format, std::string format_note) {
    state_.UserString = std::move(value);
    state_.StringNote = std::move(note);
    state_.UserFormat = std::move(format);
    state_.FormatNote = std::move(format_note);
  }

  std::string Row(int row, int from) const { return RowText(console_, row, from, 77); }

  // Must stay declared before console_: members are built in this order, and console_ is
  // constructed from keys_.
  HeadlessBackend keys_{"07-04-1991"};
  Console console_;
  SharedState state_;
};

// No key is queued, so the first read throws and the screen stays as it was before any typing. The
// blank rows 13 to 20 show both that the leftovers are gone and that no results are drawn yet.
TEST_F(TestScreenTest, StringScreenLayoutWhileTheFieldIsEdited) {
  SetInputs("5550142233", ": ten digit phone numbers", "(999) 999-9999", ": allmost any format");
  EXPECT_THROW(TestStrField(console_, state_), ScriptExhausted);  // waiting in the field
  const std::string screen = ScreenText(console_);

  EXPECT_EQ(RowText(console_, 2, 28, 40), "TEST VARLOSTR") << screen;
  EXPECT_EQ(RowText(console_, 22, 3, 78), Centred(kPrompt)) << screen;
  EXPECT_EQ(state_.MessageText, kPrompt);
  EXPECT_EQ(Row(4, 2), std::string(76, ' '));
  EXPECT_EQ(Row(5, 2), std::string(76, ' '));
  EXPECT_EQ(Row(6, 3), WorkAreaRow("User String$ = \"5550142233\"", 3)) << screen;
  EXPECT_EQ(Row(7, 16), WorkAreaRow(": ten digit phone numbers", 16)) << screen;
  EXPECT_EQ(Row(8, 3), WorkAreaRow("User format$ = \"(999) 999-9999\"", 3)) << screen;
  EXPECT_EQ(Row(9, 16), WorkAreaRow(": allmost any format", 16)) << screen;
  // The label ends at column 19; the box runs from column 20 to 19 + 14 + 2.
  EXPECT_EQ(RowText(console_, 10, 3, 36),
            std::string(17, ' ') + "\xDA" + std::string(14, '\xC4') + "\xBF ")
      << screen;
  // The digits fill the nines from the left as 555, 014 and 2233, and the rest comes from the
  // mask. Column 36 is read as well, to catch a box one column too wide. A hex escape takes in
  // every hex digit that follows, so a value starting with a digit would need the literal split
  // after \xB3.
  EXPECT_EQ(RowText(console_, 11, 3, 36), "Test Varlostr :  \xB3(555) 014-2233\xB3 ") << screen;
  EXPECT_EQ(RowText(console_, 12, 3, 36),
            std::string(17, ' ') + "\xC0" + std::string(14, '\xC4') + "\xD9 ")
      << screen;
  for (int row = 13; row <= 20; ++row) EXPECT_EQ(Row(row, 2), std::string(76, ' ')) << row;
  EXPECT_EQ(state_.ExitCode, 0);
  // The field is in the field colours while it is edited.
  EXPECT_EQ(console_.screen().at(11, 21).fore, 1);
  // FieldBack was set to 15 but the cell holds 7, which is 15 without its bit of value 8.
  EXPECT_EQ(console_.screen().at(11, 21).back, 7);
}

// Enter ends the field and the script is then empty, so the throw comes at the wait after the
// results. Row 3 is still blank at that point because the help line is drawn only after the wait.
TEST_F(TestScreenTest, EnterShowsTheResultsAndWaitsForAKey) {
  SetInputs("5550142233", "", "(999) 999-9999", "");
  keys_.Push(key::Enter);
  EXPECT_THROW(TestStrField(console_, state_), ScriptExhausted);  // waiting for any key
  const std::string screen = ScreenText(console_);

  // Two blanks stand before the number and one after it. The padding would hide a missing blank at
  // the end, but not one in front.
  EXPECT_EQ(Row(13, 8), WorkAreaRow("Length of string:  10 ", 8)) << screen;
  EXPECT_EQ(Row(14, 8), WorkAreaRow("String as returned: 5550142233", 8)) << screen;
  EXPECT_EQ(Row(15, 2), std::string(76, ' ')) << screen;
  EXPECT_EQ(Row(16, 8), WorkAreaRow("User formatted string (555) 014-2233", 8)) << screen;
  EXPECT_EQ(Row(17, 8), WorkAreaRow("ExitCode :  5 ", 8)) << screen;
  EXPECT_EQ(RowText(console_, 22, 3, 78), Centred("Anykey to Continue")) << screen;
  EXPECT_EQ(RowText(console_, 3, 3, 78), std::string(76, ' ')) << "help line not yet drawn";
  // The editor leaves the field in the screen colours.
  EXPECT_EQ(console_.screen().at(11, 21).fore, 15);
  EXPECT_EQ(console_.screen().at(11, 21).back, 1);
}

TEST_F(TestScreenTest, AnyKeyAfterEnterReturnsWithTheHelpLineAndTheEditorsResult) {
  // The first character typed into the preset field replaces the whole value, so "1" leaves a
  // string of length 1 and not eleven digits. The mask then shows blanks for its nine unfilled
  // places.
  SetInputs("5550142233", "", "(999) 999-9999", "");
  keys_.Push({"1", key::Enter, key::Up});  // an extended key ends the wait too
  TestStrField(console_, state_);
  const std::string screen = ScreenText(console_);

  EXPECT_EQ(keys_.pending(), 0u);
  EXPECT_EQ(RowText(console_, 3, 3, 78), Centred(kHelpLine)) << screen;
  // Fixes a column by number, so the check does not rest on the arithmetic in Centred alone.
  EXPECT_EQ(RowText(console_, 3, 8, 9), "ES");
  // MessageText follows the last message written, the help line in row 3, while row 22 still shows
  // the one before it.
  EXPECT_EQ(state_.MessageText, kHelpLine);
  EXPECT_EQ(RowText(console_, 22, 3, 78), Centred("Anykey to Continue")) << screen;
  // The formatted line is shown, but UserString keeps what the editor returned.
  EXPECT_EQ(state_.UserString, "1");
  EXPECT_EQ(state_.ExitCode, 5);
  EXPECT_EQ(Row(13, 8), WorkAreaRow("Length of string:  1 ", 8)) << screen;
  EXPECT_EQ(Row(14, 8), WorkAreaRow("String as returned: 1", 8)) << screen;
  EXPECT_EQ(Row(16, 8), WorkAreaRow("User formatted string (1  )    -    ", 8)) << screen;
}

TEST_F(TestScreenTest, EmptyValueIsShownAsTwoQuotesWithLengthZero) {
  SetInputs("", ": force enterkey or exitkey only, for msg display ",
            " Press ENTER key to Continue ~", ": any single line message can be displayed");
  // Enter ends the field at once and "x" ends the wait. The result stays empty, so none of the
  // mask's own text gets into UserString.
  keys_.Push({key::Enter, "x"});
  TestStrField(console_, state_);

  EXPECT_EQ(Row(6, 3), WorkAreaRow("User String$ = \"\"", 3)) << ScreenText(console_);
  EXPECT_EQ(Row(13, 8), WorkAreaRow("Length of string:  0 ", 8));
  EXPECT_EQ(Row(14, 8), WorkAreaRow("String as returned: ", 8));
  EXPECT_EQ(state_.UserString, "");
}

TEST_F(TestScreenTest, BoxIsAsWideAsTheMask) {
  for (const std::string mask : {"99", " 19/39/99 ", " Press ENTER key to Continue ~",
                                 "TEST another NUMERIC format? (Y/N):*"}) {
    SetInputs("12", "", mask, "");
    // Both keys are used up by each pass, so the next mask starts with an empty queue.
    keys_.Push({key::Enter, "x"});
    TestStrField(console_, state_);

    // For "99" this is 19 + 2 + 2 = 23: borders in columns 20 and 23, the value in 21 and 22.
    // Reading to right + 1 includes the blank after the box.
    const int right = 19 + static_cast<int>(mask.size()) + 2;
    std::string shown = "12";
    // Formats `shown` in place. The expected text comes from ApplyFormat itself, so this test
    // checks the box and its agreement with that function, not the formatting rules.
    ApplyFormat(shown, mask);
    EXPECT_EQ(RowText(console_, 10, 20, right + 1),
              "\xDA" + std::string(mask.size(), '\xC4') + "\xBF ")
        << mask;
    EXPECT_EQ(RowText(console_, 11, 19, right + 1), " \xB3" + shown + "\xB3 ") << mask;
    EXPECT_EQ(RowText(console_, 12, 20, right + 1),
              "\xC0" + std::string(mask.size(), '\xC4') + "\xD9 ")
        << mask;
  }
}

TEST_F(TestScreenTest, TabEndsTheProgramWithoutWaiting) {
  for (bool numeric : {false, true}) {
    SetInputs("44", "", "9999", "");
    // The "x" is there to be left over: a screen that waited for a key after Tab would consume it,
    // and pending() would be 0.
    keys_.Push({key::Tab, "x"});
    const ProgramOutcome outcome = RunProgram(
        console_, [&](Console& c) { numeric ? TestNumField(c, state_) : TestStrField(c, state_); });

    EXPECT_EQ(outcome.exit_code, 0) << numeric;
    EXPECT_EQ(outcome.error, "");
    // The editor's code for the Tab key, separate from the program's exit code, which is 0 here.
    EXPECT_EQ(state_.ExitCode, 6);
    EXPECT_EQ(keys_.pending(), 1u) << "no key wait after Tab";
    const Cell blank{' ', 7, 0, false};
    // ASSERT stops at the first wrong cell, where EXPECT would report each one on the screen.
    for (const Cell& cell : console_.screen().cells()) ASSERT_EQ(cell, blank) << numeric;
    // Without this the leftover "x" would be the first key the numeric screen reads in the second
    // pass.
    keys_.DiscardPendingKeys();
  }
}

TEST_F(TestScreenTest, NumericScreenLayout) {
  SetInputs("123.4500", ": decimal numbers are aligned", "99999.99",
            ": for numeric input all numbers are input right to left");
  keys_.Push({key::Enter, "x"});
  TestNumField(console_, state_);
  const std::string screen = ScreenText(console_);

  EXPECT_EQ(RowText(console_, 2, 28, 40), "TEST VARLONUM") << screen;
  EXPECT_EQ(Row(6, 3), WorkAreaRow("User String$ = \"123.4500\"", 3)) << screen;
  EXPECT_EQ(Row(7, 16), WorkAreaRow(": decimal numbers are aligned", 16)) << screen;
  EXPECT_EQ(Row(8, 3), WorkAreaRow("User format$ = \"99999.99\"", 3)) << screen;
  EXPECT_EQ(Row(9, 16), WorkAreaRow(": for numeric input all numbers are input right to left", 16));
  EXPECT_EQ(RowText(console_, 10, 20, 29), "\xDA" + std::string(8, '\xC4') + "\xBF") << screen;
  // The preset 123.4500 is cut to the two decimals of the mask and set against the right edge,
  // with two blanks filling its eight columns. Row 6 still quotes the preset as it was given.
  EXPECT_EQ(RowText(console_, 11, 3, 30), "Test Varlonum :  \xB3  123.45\xB3 ") << screen;
  EXPECT_EQ(RowText(console_, 12, 20, 29), "\xC0" + std::string(8, '\xC4') + "\xD9") << screen;
  EXPECT_EQ(Row(17, 8), WorkAreaRow("ExitCode :  5 ", 8)) << screen;
  // One character longer than the string screen's, so one column further left.
  EXPECT_EQ(RowText(console_, 22, 3, 78), Centred("Anykey to Continue ")) << screen;
  // 19 characters give (80 - 19) / 2 = 30 with the half dropped, against column 31 for the 18
  // characters of the string screen.
  EXPECT_EQ(RowText(console_, 22, 30, 48), "Anykey to Continue ");
  EXPECT_EQ(RowText(console_, 3, 3, 78), Centred(kHelpLine)) << screen;
}

TEST_F(TestScreenTest, NumericResultThroughThePicture) {
  struct Case {
    std::string preset, mask;
    std::vector<std::string> keys;
    std::string returned, picture;
  };
  // A preset too long for the mask loses its leading digits: 123456789 in seven nines keeps
  // 3456789. The last column is always 12 characters, the width of #########.##, so -.001 becomes
  // -0.00 after seven blanks.
  const Case cases[] = {
      {"123.4500", "99999.99", {}, "123.45", "      123.45"},
      {"123456789", "9999999", {}, "3456789", "  3456789.00"},
      {"", "9999999", {}, "", "        0.00"},
      // A lone minus sign: minus zero is the number zero, shown without a sign.
      {"", "99999.99", {"-"}, "-.00", "        0.00"},
      // A small negative number keeps its sign when it rounds to zero.
      {"", "9.999", {"-", "1"}, "-.001", "       -0.00"},
  };
  for (const Case& c : cases) {
    SetInputs(c.preset, "", c.mask, "");
    // The case's own keys go in before Enter, so they reach the field; the "x" queued after it
    // ends the wait.
    for (const std::string& k : c.keys) keys_.Push(k);
    keys_.Push({key::Enter, "x"});
    TestNumField(console_, state_);
    const std::string screen = ScreenText(console_);

    EXPECT_EQ(state_.UserString, c.returned) << c.mask << "\n" << screen;
    // The length counts the sign and the point too: "-.00" has length 4.
    const std::string length = "Length of string:  " + std::to_string(c.returned.size()) + " ";
    EXPECT_EQ(Row(13, 8), WorkAreaRow(length, 8)) << screen;
    EXPECT_EQ(Row(14, 8), WorkAreaRow("String as returned: " + c.returned, 8)) << screen;
    EXPECT_EQ(Row(16, 8), WorkAreaRow("Print using #########.##" + c.picture, 8)) << screen;
  }
}

}  // namespace
}  // namespace maskfield
