/*
 * Checks the drawing helpers for boxes, centred lines, cleared areas and the title frame by what
 * they leave in the cells of a headless console. Each test starts from the fixture's filled
 * screen, calls a helper and compares rows as text, single character codes and often the cursor's
 * place. The cursor matters as much as the cells, since a line break low on the screen scrolls
 * everything. Within one test the console is shared, so later calls draw over what earlier ones
 * left.
 */
#include <maskfield/screen/frame.hpp>

#include <gtest/gtest.h>

#include <string>

#include <maskfield/console/headless_backend.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;
using testing::ScreenText;

// A console in the program's colours with every cell of the screen holding "." so that what a
// helper writes, and what it leaves alone, can both be seen.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() : console_(keys_) {
    console_.SetColours(15, 1);
    console_.ClearScreen();
    for (int row = 1; row <= kRows; ++row) FillRow(row, '.');
  }

  // Writes exactly one full row. On row 25 the cursor then waits at the pending position instead
  // of scrolling, which lets the constructor fill the rows from top to bottom.
  void FillRow(int row, char c) {
    console_.PlaceCursor(row, 1);
    console_.WriteText(std::string(kColumns, c));
  }

  unsigned char CodeAt(int row, int column) const { return console_.screen().at(row, column).code; }

  std::string Dots(int n) const { return std::string(n, '.'); }

  // Declared before `console_`, which is constructed from it. The date given here is what the
  // title frame shows in row 2.
  HeadlessBackend keys_{"07-04-1991"};
  Console console_;
};

TEST_F(FrameTest, DoubleBoxAroundTheWholeScreenDoesNotScroll) {
  FillRow(2, 'a');  // a scroll would move this row up to row 1
  DrawDoubleBox(console_, 1, 1, 80, 25);

  EXPECT_EQ(CodeAt(1, 1), 201);
  EXPECT_EQ(CodeAt(1, 80), 187);
  EXPECT_EQ(CodeAt(25, 1), 200);
  EXPECT_EQ(CodeAt(25, 80), 188);
  for (int column = 2; column <= 79; ++column) {
    EXPECT_EQ(CodeAt(1, column), 205) << column;
    EXPECT_EQ(CodeAt(25, column), 205) << column;
  }
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(CodeAt(row, 1), 186) << row;
    EXPECT_EQ(CodeAt(row, 80), 186) << row;
  }
  EXPECT_EQ(RowText(console_, 2, 2, 79), std::string(78, 'a')) << ScreenText(console_);
  EXPECT_EQ(RowText(console_, 3, 2, 79), Dots(78));
  // No line break after the last corner: the cursor waits at the pending position.
  EXPECT_EQ(console_.screen().cursor.row, 25);
  EXPECT_EQ(console_.screen().cursor.column, kPendingColumn);
}

TEST_F(FrameTest, BoxesWriteOnlyTheirEdgesInTheCurrentColours) {
  console_.SetColours(7, 0);
  // Box corners are given as left, top, right, bottom: columns 10 to 14, rows 5 to 8. ClearArea
  // takes its rows first, so the two orders are easy to mix up.
  DrawSingleBox(console_, 10, 5, 14, 8);

  EXPECT_EQ(RowText(console_, 4, 1, 80), Dots(80));
  EXPECT_EQ(RowText(console_, 5, 9, 15), ".\xDA\xC4\xC4\xC4\xBF.");
  EXPECT_EQ(RowText(console_, 6, 9, 15), ".\xB3...\xB3.");
  EXPECT_EQ(RowText(console_, 7, 9, 15), ".\xB3...\xB3.");
  EXPECT_EQ(RowText(console_, 8, 9, 15), ".\xC0\xC4\xC4\xC4\xD9.");
  EXPECT_EQ(RowText(console_, 9, 1, 80), Dots(80));
  EXPECT_EQ(console_.screen().at(5, 10), (Cell{218, 7, 0}));
  // A cell inside the box keeps both its dot and the old colours, although 7 on 0 is now current.
  EXPECT_EQ(console_.screen().at(6, 11), (Cell{'.', 15, 1}));
}

TEST_F(FrameTest, SingleBoxEndsWithALineBreakAndDoubleBoxWithout) {
  DrawSingleBox(console_, 2, 21, 79, 23);
  EXPECT_EQ(console_.screen().cursor.row, 24);
  EXPECT_EQ(console_.screen().cursor.column, 1);
  EXPECT_EQ(RowText(console_, 20, 1, 80), Dots(80)) << "the screen scrolled";

  // The cursor stays on the bottom row, one column right of the corner at column 40.
  DrawDoubleBox(console_, 30, 3, 40, 6);
  EXPECT_EQ(console_.screen().cursor.row, 6);
  EXPECT_EQ(console_.screen().cursor.column, 41);

  // A single box whose bottom is row 24 scrolls the screen once through that line break.
  FillRow(1, 'a');
  FillRow(2, 'b');
  DrawSingleBox(console_, 5, 22, 9, 24);
  // Row 1 full of 'b' means exactly one scroll: with none it would still hold 'a', with two it
  // would show what was in row 3.
  EXPECT_EQ(RowText(console_, 1, 1, 80), std::string(80, 'b'));
}

TEST_F(FrameTest, NarrowAndFlatBoxes) {
  // Adjacent columns: corners only, no horizontal edge.
  DrawDoubleBox(console_, 20, 2, 21, 4);
  EXPECT_EQ(RowText(console_, 2, 19, 22), ".\xC9\xBB.");
  EXPECT_EQ(RowText(console_, 3, 19, 22), ".\xBA\xBA.");
  EXPECT_EQ(RowText(console_, 4, 19, 22), ".\xC8\xBC.");

  // Adjacent rows: no vertical edge between them.
  DrawSingleBox(console_, 30, 10, 33, 11);
  EXPECT_EQ(RowText(console_, 10, 29, 34), ".\xDA\xC4\xC4\xBF.");
  EXPECT_EQ(RowText(console_, 11, 29, 34), ".\xC0\xC4\xC4\xD9.");
  EXPECT_EQ(RowText(console_, 12, 1, 80), Dots(80));
}

TEST_F(FrameTest, CenterLineColumns) {
  struct Case {
    int length;
    int column;
  };
  // The column is (80 - length) / 2 in whole numbers: 63 characters give 17 / 2 = 8, and 78 give
  // 1.
  for (const Case c :
       {Case{63, 8}, Case{41, 19}, Case{18, 31}, Case{19, 30}, Case{1, 39}, Case{78, 1}}) {
    FillRow(3, '.');
    const std::string text(c.length, 'T');
    CenterLine(console_, text, 3);
    // CenterLine blanks columns 3 to 78 before it writes. A text of 78 characters starts at column
    // 1 and so also covers the two dots on the left.
    std::string row = ".." + std::string(76, ' ') + "..";
    row.replace(c.column - 1, text.size(), text);
    EXPECT_EQ(RowText(console_, 3), row) << "length " << c.length;
    EXPECT_EQ(console_.screen().cursor.column, c.column + c.length) << "length " << c.length;
  }
  EXPECT_EQ(RowText(console_, 2), Dots(80));
  EXPECT_EQ(RowText(console_, 4), Dots(80));
}

TEST_F(FrameTest, CenterLineOfAnEmptyTextBlanksTheRowAndLeavesTheCursorAtColumn40) {
  CenterLine(console_, "", 22);
  EXPECT_EQ(RowText(console_, 22), ".." + std::string(76, ' ') + "..");
  EXPECT_EQ(console_.screen().cursor.row, 22);
  EXPECT_EQ(console_.screen().cursor.column, 40);
}

TEST_F(FrameTest, ClearAreaStopsBeforeTheRightColumn) {
  // Rows 4 to 20 are both included, but of columns 2 to 78 the last is left out: 76 blanks, in
  // columns 2 to 77.
  ClearArea(console_, 4, 20, 2, 78);
  EXPECT_EQ(RowText(console_, 3), Dots(80));
  for (int row = 4; row <= 20; ++row) {
    EXPECT_EQ(RowText(console_, row), "." + std::string(76, ' ') + "...") << row;
  }
  EXPECT_EQ(RowText(console_, 21), Dots(80));
}

TEST_F(FrameTest, ClearAreaWithNothingToClear) {
  // A copy taken beforehand, so that the last comparison covers the colours of the cells and not
  // just their characters.
  const ScreenModel before = console_.screen();
  ClearArea(console_, 5, 9, 30, 30);  // right == left: no columns
  ClearArea(console_, 9, 5, 2, 78);   // top > bottom: no rows
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(RowText(console_, row), Dots(80)) << row;
  EXPECT_EQ(console_.screen().cells(), before.cells());
}

TEST_F(FrameTest, TitleFrame) {
  DrawTitleFrame(console_, "Version 2.00",
                 "maskfield - formatted field editors on an 80x25 text screen");
  const std::string text = ScreenText(console_);

  EXPECT_EQ(RowText(console_, 2, 4, 13), "07-04-1991") << text;
  EXPECT_EQ(RowText(console_, 2, 65, 76), "Version 2.00") << text;
  EXPECT_EQ(RowText(console_, 2, 14, 64), Dots(51)) << "row 2 is otherwise untouched";

  // The banner is centred on row 24, between the message box and the bottom edge.
  const std::string banner_row = RowText(console_, 24, 3, 78);
  const auto first = banner_row.find_first_not_of(' ');
  const auto last = banner_row.find_last_not_of(' ');
  ASSERT_NE(first, std::string::npos) << text;
  const int length = static_cast<int>(last - first + 1);
  // `first` counts from 0 in a string that begins at column 3, hence the + 3. A banner of 59
  // characters starts at column 10, which is index 7.
  EXPECT_EQ(static_cast<int>(first) + 3, (80 - length) / 2) << text;

  EXPECT_EQ(CodeAt(1, 1), 201);
  EXPECT_EQ(CodeAt(25, 80), 188);
  EXPECT_EQ(CodeAt(24, 1), 186);
  EXPECT_EQ(RowText(console_, 21, 2, 79), "\xDA" + std::string(76, '\xC4') + "\xBF") << text;
  EXPECT_EQ(RowText(console_, 22, 1, 3), "\xBA\xB3.");
  EXPECT_EQ(RowText(console_, 22, 78, 80), ".\xB3\xBA");
  EXPECT_EQ(RowText(console_, 23, 2, 79), "\xC0" + std::string(76, '\xC4') + "\xD9") << text;
  EXPECT_EQ(RowText(console_, 10, 2, 79), Dots(78)) << "the work area is left alone";
}

TEST_F(FrameTest, ClearToLineEndPutsTheCursorBack) {
  console_.PlaceCursor(5, 10);
  ClearToLineEnd(console_);
  // Clearing runs from the cursor through column 78, here 69 cells, and leaves columns 79 and 80
  // alone.
  EXPECT_EQ(RowText(console_, 5), Dots(9) + std::string(69, ' ') + "..");
  EXPECT_EQ(console_.screen().cursor.row, 5);
  EXPECT_EQ(console_.screen().cursor.column, 10);

  // Column 79 is already past the last column that is cleared, so nothing changes.
  console_.PlaceCursor(6, 79);
  ClearToLineEnd(console_);
  EXPECT_EQ(RowText(console_, 6), Dots(80));
  EXPECT_EQ(console_.screen().cursor.column, 79);

  console_.PlaceCursor(24, 1);
  ClearToLineEnd(console_);
  EXPECT_EQ(RowText(console_, 24), std::string(78, ' ') + "..");
  EXPECT_EQ(RowText(console_, 23), Dots(80)) << "no scrolling";
}

}  // namespace
}  // namespace maskfield
