/*
 * Checks the console's screen rules by writing through a Console on a HeadlessBackend and reading
 * back its cells, cursor and colours. The fixture fills column 1 with a different letter on each
 * row, so a test can tell a scrolled row from an untouched one. Text tests turn on the pending
 * position, where the cursor rests after a character in column 80 until more is written or it is
 * placed anew. Later tests cover refused arguments, keys from the backend's script and the end of
 * the program.
 */
#include <maskfield/console/console.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include <functional>
#include <optional>
#include <string>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;
using testing::ScreenText;

// A console whose rows 1 to 25 start with the letters a to y, so that a scroll shows at once.
class ConsoleTest : public ::testing::Test {
 protected:
  // Row 1 gets 'a' and row 25 gets 'y'. Each write is a single character in column 1, so filling
  // row 25 does not scroll the rows above it.
  ConsoleTest() : console_(backend_) {
    for (int row = 1; row <= kRows; ++row) {
      console_.PlaceCursor(row, 1);
      console_.WriteText(std::string(1, char('a' + row - 1)));
    }
  }

  const Cursor& cursor() const { return console_.screen().cursor; }
  char LetterAt(int row) const { return char(console_.screen().at(row, 1).code); }

  // Declared before console_, because members are initialised in this order and the console is
  // constructed from the backend.
  HeadlessBackend backend_{"01-01-2000"};
  Console console_;
};

TEST_F(ConsoleTest, StartsInLightGreyOnBlackWithAHiddenLineCursor) {
  // The fixture's own console has already been written on and its cursor moved, so the starting
  // state needs a fresh pair.
  HeadlessBackend backend;
  Console fresh(backend);
  EXPECT_EQ(fresh.fore(), 7);
  EXPECT_EQ(fresh.back(), 0);
  EXPECT_EQ(fresh.screen().cursor, (Cursor{1, 1, false, 7, 7}));
  EXPECT_EQ(fresh.screen().at(25, 80), (Cell{' ', 7, 0}));
}

TEST_F(ConsoleTest, CharacterIntoRow25Column80NeitherScrollsNorMoves) {
  console_.PlaceCursor(25, 80);
  console_.WriteText("Z");

  EXPECT_EQ(console_.screen().at(25, 80).code, 'Z');
  EXPECT_EQ(LetterAt(1), 'a') << ScreenText(console_);
  EXPECT_EQ(LetterAt(24), 'x');
  EXPECT_EQ(cursor().row, 25);
  // The cursor stays on row 25 in the pending column; the step to another row is put off until
  // something needs it.
  EXPECT_EQ(cursor().column, kPendingColumn);

  // Placing the cursor ends the pending state, so the next character lands exactly where it was
  // put.
  console_.PlaceCursor(3, 5);
  console_.WriteText("Q");
  EXPECT_EQ(console_.screen().at(3, 5).code, 'Q');
  EXPECT_EQ(cursor().column, 6);
}

TEST_F(ConsoleTest, LineAdvanceOnRows24And25ScrollsOnlyTheScrollingArea) {
  // Each pass builds its own console, since the line advance of the pass before has scrolled the
  // screen.
  for (int row : {24, 25}) {
    HeadlessBackend backend;
    Console console(backend);
    for (int r = 1; r <= kRows; ++r) {
      console.PlaceCursor(r, 1);
      console.WriteText(std::string(1, char('a' + r - 1)));
    }
    console.SetColours(15, 1);
    console.PlaceCursor(row, 10);
    console.WriteLine("hi");

    // One scroll moved every letter of the scrolling area up a row: 'b' from row 2 to row 1, and
    // 'x' from row 24 to row 23.
    EXPECT_EQ(RowText(console, 1, 1, 1), "b") << row;
    EXPECT_EQ(RowText(console, 23, 1, 1), "x") << row;
    // Row 24 came in as spaces in the current colours; a text written on row 25 stays there.
    EXPECT_EQ(RowText(console, 24), std::string(80, ' ')) << row;
    EXPECT_EQ(console.screen().at(24, 40), (Cell{' ', 15, 1})) << row;
    EXPECT_EQ(RowText(console, 25, 1, 1), "y") << row;
    // Text written on row 24 is carried up to row 23 by the scroll, while text on row 25 lies
    // outside the scrolling area and keeps its place.
    EXPECT_EQ(RowText(console, row == 24 ? 23 : 25, 10, 11), "hi") << ScreenText(console);
    EXPECT_EQ(console.screen().cursor.row, 24);
    EXPECT_EQ(console.screen().cursor.column, 1);
  }
}

TEST_F(ConsoleTest, FitRuleMovesATextThatDoesNotFitToTheNextRow) {
  // Columns 75 to 80 leave room for six characters. Ten do not fit, so the whole text moves to row
  // 6 and ends with the cursor in column 11; nothing of it is left on row 5.
  console_.PlaceCursor(5, 75);
  console_.WriteText("0123456789");
  EXPECT_EQ(RowText(console_, 5, 2, 80), std::string(79, ' '));
  EXPECT_EQ(RowText(console_, 6, 1, 11), "0123456789 ");
  EXPECT_EQ(cursor().row, 6);
  EXPECT_EQ(cursor().column, 11);

  // Six characters fill the room exactly and leave the cursor pending on row 8.
  console_.PlaceCursor(8, 75);
  console_.WriteText("012345");
  EXPECT_EQ(RowText(console_, 8, 75, 80), "012345");
  EXPECT_EQ(cursor().row, 8);
  EXPECT_EQ(cursor().column, kPendingColumn);
  // CursorRow and CursorColumn report a pending position as the start of the next row, 9 and 1,
  // while the stored cursor still says row 8.
  EXPECT_EQ(console_.CursorRow(), 9);
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(cursor().row, 8) << "reading moves nothing";

  // At the pending position there is no room at all: one more character goes to the next row.
  console_.WriteText("!");
  EXPECT_EQ(RowText(console_, 9, 1, 2), "! ");
  EXPECT_EQ(cursor().row, 9);
  EXPECT_EQ(cursor().column, 2);
}

TEST_F(ConsoleTest, FitRuleEdges) {
  // An empty text writes nothing, even at the pending position.
  console_.PlaceCursor(5, 80);
  console_.WriteText("x");
  console_.WriteText("");
  EXPECT_EQ(cursor().column, kPendingColumn);
  EXPECT_EQ(cursor().row, 5);

  // A text longer than a row, written from column 1, wraps without a blank row before it.
  console_.PlaceCursor(10, 1);
  // Moving to the next row would gain nothing from column 1, so the text starts here: 80
  // characters fill row 10 and five go on row 11. The 'l' of row 12 shows that the wrap reached no
  // further.
  console_.WriteText(std::string(85, '#'));
  EXPECT_EQ(RowText(console_, 10), std::string(80, '#'));
  EXPECT_EQ(RowText(console_, 11, 1, 6), "##### ");
  EXPECT_EQ(RowText(console_, 12, 1, 1), "l");

  // From elsewhere it starts on the next row.
  console_.PlaceCursor(13, 2);
  // Only 79 columns are left from column 2, so the text moves to row 14, fills it and puts its
  // 81st character on row 15. Row 13 keeps its 'm'.
  console_.WriteText(std::string(81, '*'));
  EXPECT_EQ(RowText(console_, 13, 1, 2), "m ");
  EXPECT_EQ(RowText(console_, 14), std::string(80, '*'));
  EXPECT_EQ(RowText(console_, 15, 1, 2), "* ");
  EXPECT_EQ(cursor().row, 15);
  EXPECT_EQ(cursor().column, 2);

  // A text of exactly the room left fits.
  console_.PlaceCursor(20, 71);
  // Columns 71 to 80 are ten places, the length of the text.
  console_.WriteText("0123456789");
  EXPECT_EQ(RowText(console_, 20, 71, 80), "0123456789");
}

TEST_F(ConsoleTest, LineBreakRightAfterColumn80MovesOneRow) {
  console_.PlaceCursor(3, 71);
  // The text ends pending on row 3. The line break uses up that pending step, so the cursor comes
  // to row 4 and not to row 5.
  console_.WriteLine("0123456789");
  EXPECT_EQ(cursor().row, 4);
  EXPECT_EQ(cursor().column, 1);
}

TEST_F(ConsoleTest, ReadingThePendingPositionOnTheLastRows) {
  struct Case {
    int row, reads;
  };
  // The next row is read as at most 24, because a line advance from row 24 or 25 scrolls and ends
  // on row 24.
  for (const auto& [row, reads] : {Case{10, 11}, Case{23, 24}, Case{24, 24}, Case{25, 24}}) {
    console_.PlaceCursor(row, 80);
    console_.WriteText("x");
    EXPECT_EQ(console_.CursorRow(), reads) << row;
    EXPECT_EQ(console_.CursorColumn(), 1) << row;
  }
  // A cursor merely placed in column 80 is not pending, so it is read back as it stands.
  console_.PlaceCursor(25, 80);
  EXPECT_EQ(console_.CursorRow(), 25);
  EXPECT_EQ(console_.CursorColumn(), 80);
}

TEST_F(ConsoleTest, IntegersHaveASignOrSpaceAndATrailingSpace) {
  struct Case {
    std::int16_t value;
    std::string form;
  };
  // Zero and positive values take a space where the minus sign would be. The last two are the
  // limits of a 16-bit integer.
  for (const auto& c : {Case{0, " 0 "}, Case{5, " 5 "}, Case{-5, "-5 "}, Case{-32768, "-32768 "},
                        Case{32767, " 32767 "}}) {
    console_.PlaceCursor(2, 1);
    console_.WriteInteger(c.value);
    // Only the width of the expected form is compared, since all the cases write over the same
    // row.
    EXPECT_EQ(RowText(console_, 2, 1, int(c.form.size())), c.form);
    EXPECT_EQ(cursor().column, int(c.form.size()) + 1) << c.form;
  }
  // The fit rule counts the sign and the trailing space.
  console_.PlaceCursor(4, 78);
  // Three columns are left: " 5 " fills them, while " 10 " needs four and moves to the next row.
  console_.WriteInteger(5);
  EXPECT_EQ(RowText(console_, 4, 78, 80), " 5 ");
  console_.PlaceCursor(6, 78);
  console_.WriteInteger(10);
  EXPECT_EQ(RowText(console_, 7, 1, 4), " 10 ");
}

TEST_F(ConsoleTest, CellsTakeTheCurrentColoursByTheColourRule) {
  // A background from 8 to 15 is drawn as its value less 8, so 15 gives cells with background 7.
  console_.SetColours(1, 15);
  console_.ClearScreen();
  for (const Cell& cell : console_.screen().cells()) ASSERT_EQ(cell, (Cell{' ', 1, 7}));
  EXPECT_EQ(cursor().row, 1);
  EXPECT_EQ(cursor().column, 1);

  // A foreground from 16 to 31 is its value less 16 with blink: 31 gives 15 blinking, and 16 below
  // gives 0 blinking. The backgrounds 9 and 8 come out as 1 and 0.
  console_.SetColours(31, 9);
  console_.WriteText("b");
  EXPECT_EQ(console_.screen().at(1, 1), (Cell{'b', 15, 1, {.blink = true}}));
  console_.SetColours(16, 8);
  console_.WriteText("c");
  EXPECT_EQ(console_.screen().at(1, 2), (Cell{'c', 0, 0, {.blink = true}}));
  // The current colours: a blinking foreground is its colour with the blink attribute, and the
  // background is kept as set, not reduced.
  EXPECT_EQ(console_.fore(), 0);
  EXPECT_TRUE(console_.attributes().blink);
  EXPECT_EQ(console_.back(), 8);
}

TEST_F(ConsoleTest, SetLookKeepsABrightBackgroundThatSetColoursReduces) {
  console_.PlaceCursor(1, 1);
  // A cell keeps the colours that were in force when it was written, so the two neighbouring
  // letters show both rules: background 15 stays 15 after SetLook and becomes 7 after SetColours.
  console_.SetLook(0, 15, {});
  console_.WriteText("a");
  console_.SetColours(0, 15);
  console_.WriteText("b");
  EXPECT_EQ(console_.screen().at(1, 1).back, 15);
  EXPECT_EQ(console_.screen().at(1, 2).back, 7);
}

TEST_F(ConsoleTest, ClearingKeepsVisibilityAndShape) {
  // The arguments are row, column, visibility, and the start and stop lines of the cursor's shape.
  // Clearing resets only the first two.
  console_.PlaceCursor(9, 9, 1, 0, 15);
  console_.ClearScreen();
  EXPECT_EQ(cursor(), (Cursor{1, 1, true, 0, 15}));
}

TEST_F(ConsoleTest, PlaceCursorReplacesOnlyTheGivenParts) {
  console_.PlaceCursor(10, 20, 1, 0, 15);
  EXPECT_EQ(cursor(), (Cursor{10, 20, true, 0, 15}));
  console_.PlaceCursor(std::nullopt, 5);
  EXPECT_EQ(cursor(), (Cursor{10, 5, true, 0, 15}));
  console_.PlaceCursor(std::nullopt, std::nullopt, 0);
  EXPECT_EQ(cursor(), (Cursor{10, 5, false, 0, 15}));
  console_.PlaceCursor(12, 1, 0);
  EXPECT_EQ(cursor(), (Cursor{12, 1, false, 0, 15}));
  // A start line given without a stop line sets both, so the earlier stop of 15 becomes 7 as well.
  console_.PlaceCursor(std::nullopt, std::nullopt, std::nullopt, 7);
  EXPECT_EQ(cursor(), (Cursor{12, 1, false, 7, 7}));
  // A stop line above the start line, here 0 after 31, is accepted and stored as given.
  console_.PlaceCursor(25, 80, 1, 31, 0);
  EXPECT_EQ(cursor(), (Cursor{25, 80, true, 31, 0}));
}

TEST_F(ConsoleTest, TypedCursorCallsChangeOnePartEach) {
  console_.MoveCursor(10, 20);
  EXPECT_EQ(cursor(), (Cursor{10, 20, false, 7, 7}));
  console_.ShowCursor(true);
  console_.SetCursorShape(CursorShape::Block);
  EXPECT_EQ(cursor(), (Cursor{10, 20, true, 0, 15}));
  console_.SetCursorShape(CursorShape::Line);
  console_.ShowCursor(false);
  EXPECT_EQ(cursor(), (Cursor{10, 20, false, 7, 7}));
  for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    // The typed calls throw std::invalid_argument, unlike PlaceCursor, which raises a FatalError
    // for the same values.
    EXPECT_THROW(console_.MoveCursor(row, column), std::invalid_argument) << row << "," << column;
  }
  EXPECT_EQ(cursor(), (Cursor{10, 20, false, 7, 7}));
}

TEST_F(ConsoleTest, OutOfRangeArgumentsAreFatalAndChangeNothing) {
  using std::nullopt;
  struct Case {
    std::string what;
    std::function<void(Console&)> call;
    std::string place;
  };
  const Case cases[] = {
      {"row 0", [](Console& c) { c.PlaceCursor(0, 1); }, "PlaceCursor"},
      {"row 26", [](Console& c) { c.PlaceCursor(26, 1); }, "PlaceCursor"},
      {"column 0", [](Console& c) { c.PlaceCursor(1, 0); }, "PlaceCursor"},
      {"column 81", [](Console& c) { c.PlaceCursor(nullopt, 81); }, "PlaceCursor"},
      {"visible 2", [](Console& c) { c.PlaceCursor(nullopt, nullopt, 2); }, "PlaceCursor"},
      {"visible -1", [](Console& c) { c.PlaceCursor(nullopt, nullopt, -1); }, "PlaceCursor"},
      {"start 32", [](Console& c) { c.PlaceCursor(nullopt, nullopt, nullopt, 32); }, "PlaceCursor"},
      {"start -1", [](Console& c) { c.PlaceCursor(nullopt, nullopt, nullopt, -1); }, "PlaceCursor"},
      {"stop 32", [](Console& c) { c.PlaceCursor(nullopt, nullopt, nullopt, 0, 32); },
       "PlaceCursor"},
      {"stop alone", [](Console& c) { c.PlaceCursor(nullopt, nullopt, nullopt, nullopt, 7); },
       "PlaceCursor"},
      {"good row, bad column", [](Console& c) { c.PlaceCursor(3, 99); }, "PlaceCursor"},
      {"fore 32", [](Console& c) { c.SetColours(32, 0); }, "SetColours"},
      {"fore -1", [](Console& c) { c.SetColours(-1, 0); }, "SetColours"},
      {"back 16", [](Console& c) { c.SetColours(7, 16); }, "SetColours"},
      {"back -1", [](Console& c) { c.SetColours(7, -1); }, "SetColours"},
      {"other picture", [](Console& c) { c.WritePicture("###.##", 1); }, "WritePicture"},
  };
  // The state differs from the starting one, so a call that fell back to defaults would show. The
  // case with row 3 and column 99 needs this: the good row must not be applied before the bad
  // column is refused.
  console_.PlaceCursor(5, 6, 1, 0, 15);
  console_.SetColours(15, 1);
  const ScreenModel before = console_.screen();
  for (const Case& c : cases) {
    try {
      c.call(console_);
      // ADD_FAILURE does not leave the test, so the checks below and the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": no fatal error";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message(), "Illegal function call") << c.what;
      EXPECT_EQ(error.place(), c.place) << c.what;
    }
    EXPECT_TRUE(console_.screen() == before) << c.what;
    EXPECT_EQ(console_.fore(), 15) << c.what;
    EXPECT_EQ(console_.back(), 1) << c.what;
  }
}

TEST_F(ConsoleTest, PictureIsWrittenWithoutTheFitRuleThenALineAdvance) {
  console_.PlaceCursor(16, 32);
  // The picture is twelve characters wide, nine digits, the point and two decimals, so 123.45 gets
  // six spaces in front.
  console_.WritePicture("#########.##", 123.45);
  EXPECT_EQ(RowText(console_, 16, 32, 43), "      123.45");
  EXPECT_EQ(cursor().row, 17);
  EXPECT_EQ(cursor().column, 1);

  // Twelve characters from column 75 split across the rows.
  console_.PlaceCursor(20, 75);
  // Under the fit rule the whole number would move to row 21. Here six characters stay on row 20,
  // six go to row 21, and the line advance then leads to row 22.
  console_.WritePicture("#########.##", -5.5);
  EXPECT_EQ(RowText(console_, 20, 75, 80), "      ");
  EXPECT_EQ(RowText(console_, 21, 1, 6), " -5.50");
  EXPECT_EQ(cursor().row, 22);
}

TEST_F(ConsoleTest, KeysDateAndBellComeFromTheBackend) {
  EXPECT_EQ(console_.ReadKeyNoWait(), "");
  backend_.Push({key::Up, key::Enter});
  backend_.Type("a");
  // The text of an extended key is a zero byte and a scan code. It is built from a list because a
  // string literal would end at the zero.
  EXPECT_EQ(console_.ReadKeyNoWait(), std::string({'\0', char(72)}));
  EXPECT_EQ(console_.ReadKeyNoWait(), std::string(1, char(13)));
  EXPECT_EQ(console_.WaitForKey(), "a");
  EXPECT_EQ(backend_.waits(), 1);

  backend_.Type("xyz");
  console_.DiscardPendingKeys();
  EXPECT_EQ(backend_.pending(), 0u);
  // With its script used up the backend throws instead of blocking, so a test that waits for too
  // many keys fails rather than hangs. That wait is counted too, which makes two.
  EXPECT_THROW(console_.WaitForKey(), ScriptExhausted);
  EXPECT_EQ(backend_.waits(), 2);

  EXPECT_EQ(console_.TodaysDate(), "01-01-2000");
  backend_.set_date("03-09-1991");
  EXPECT_EQ(console_.TodaysDate(), "03-09-1991");

  const ScreenModel before = console_.screen();
  console_.SoundBell();
  EXPECT_EQ(backend_.bells(), 1);
  EXPECT_TRUE(console_.screen() == before);
}

TEST_F(ConsoleTest, AWaitPassesOverMomentsWithoutAKey) {
  // An empty text stands for a moment without a key. ReadKeyNoWait uses up the first one and
  // returns it; WaitForKey skips the second and returns "k".
  backend_.Push({"", "", "k"});
  EXPECT_EQ(console_.ReadKeyNoWait(), "");
  EXPECT_EQ(console_.WaitForKey(), "k");
}

TEST_F(ConsoleTest, EndProgramShowsTheStartingCursorAndKeepsTheScreen) {
  console_.SetColours(15, 1);
  console_.PlaceCursor(12, 40, 0, 0, 15);
  ScreenModel expected = console_.screen();
  expected.cursor = Cursor{12, 40, true, 7, 7};
  try {
    // EndProgram leaves by throwing ProgramEnd, which carries the exit code, so reaching the next
    // line is a failure.
    console_.EndProgram();
    ADD_FAILURE() << "EndProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_TRUE(console_.screen() == expected);
  EXPECT_EQ(console_.fore(), 15);
  EXPECT_EQ(console_.back(), 1);
}

}  // namespace
}  // namespace maskfield
