// The renderer against a made-up terminal of xterm's kind: what a user sees once its bytes
// reach an emulated terminal, and how many bytes that took.

#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <gtest/gtest.h>

#include <sstream>

#include <maskfield/console/utf8.hpp>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "terminal/emulated_terminal.hpp"

namespace maskfield {
namespace {

using testing::Csi;
using testing::Differences;
using testing::Drawn;
using testing::EmulatedTerminal;
using testing::XtermLike;

// The demonstration's look: bright white on blue, and a field of blue on light grey at row 11
// from column 21, with the line cursor at its start.
ScreenModel FieldScreen() {
  ScreenModel screen;
  screen.Fill(Cell{' ', 15, 1});
  const std::string field = "(   )-(  )-(    )";
  for (std::size_t i = 0; i < field.size(); ++i) {
    screen.Set(11, 21 + static_cast<int>(i), Cell{static_cast<unsigned char>(field[i]), 1, 7});
  }
  screen.cursor = Cursor{11, 22, true, 7, 7};
  return screen;
}

class TerminalRendererTest : public ::testing::Test {
 protected:
  // Renders `screen` on the 80x25 terminal.
  std::string Show(const ScreenModel& screen) { return drawn_.Show(screen); }

  Drawn drawn_{XtermLike()};
};

TEST_F(TerminalRendererTest, ATypedKeyCostsNoMoreThanTheFewestBytesThatShowIt) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  EXPECT_EQ(drawn_.Wrong(screen), "");
  EXPECT_EQ(Show(screen), "") << "nothing changed, nothing sent";

  // Each key: the character, the next cursor column, and the fewest bytes that show it.
  struct Key {
    char typed;
    int next_column;
    std::size_t fewest;
  };
  const std::vector<Key> keys = {
      {'1', 23, 1},  // the character; the cursor advances by itself
      {'2', 24, 1},  //
      {'3', 28, 4},  // the character and the three literals passed over: less than a move
      {'4', 29, 1},
  };
  for (const Key& key : keys) {
    screen.Edit(11, screen.cursor.column).code = static_cast<unsigned char>(key.typed);
    screen.cursor.column = key.next_column;
    const std::string sent = Show(screen);
    EXPECT_LE(sent.size(), key.fewest) << "typing " << key.typed;
    EXPECT_EQ(drawn_.Wrong(screen), "") << "typing " << key.typed;
  }
}

TEST_F(TerminalRendererTest, MovesTheCursorTheShortestWay) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  struct Move {
    int row, column;
    std::size_t fewest;
  };
  const std::vector<Move> moves = {
      {11, 30, Csi(8, 'C').size()},  // right along the row
      {11, 29, 1},                   // one back: BS
      {11, 1, 1},                    // to the row's start: CR
      {3, 5, 6},                     // elsewhere: an address
      {3, 81, Csi(75, 'C').size()},  // the pending position shows in the last column
      {3, 2, Csi(78, 'D').size()},   // back along the row
      {25, 80, 8},                   // the bottom-right corner
  };
  for (const Move& move : moves) {
    screen.cursor.row = move.row;
    screen.cursor.column = move.column;
    const std::string sent = Show(screen);
    EXPECT_LE(sent.size(), move.fewest) << "to " << move.row << "," << move.column;
    EXPECT_EQ(drawn_.Wrong(screen), "") << "to " << move.row << "," << move.column;
  }
}

TEST_F(TerminalRendererTest, SendsAttributesOnlyWhenTheyChangeAndNeverResetsAtTheEnd) {
  ScreenModel screen;
  Show(screen);
  struct Change {
    const char* what;
    int column;
    Cell cell;
    std::size_t fewest;
  };
  const std::vector<Change> changes = {
      // yellow on blue: bright yellow is ANSI 11
      {"a colour pair and its character", 1, Cell{'A', 14, 1}, 11},
      {"the same colours stay set from one update to the next", 2, Cell{'B', 14, 1}, 1},
      {"blink comes on by itself", 3, Cell{'C', 14, 1, {.blink = true}}, 5},
      // off only with everything, then the colours come back: red is ANSI 1
      {"blink goes off", 4, Cell{'D', 4, 1}, 17},
  };
  for (const Change& change : changes) {
    screen.Set(1, change.column, change.cell);
    EXPECT_LE(Show(screen).size(), change.fewest) << change.what;
    EXPECT_EQ(drawn_.Wrong(screen), "") << change.what;
  }
}

TEST(TerminalRendererColours, EightColourTerminalsShowBrightAsBoldAndNoneUseReverse) {
  TerminalCapabilities eight = XtermLike();
  eight.depth = ColourDepth::Eight;
  Drawn drawn(eight);
  ScreenModel screen;
  drawn.Show(screen);
  screen.Set(1, 1, Cell{'X', 15, 1});
  EXPECT_LE(drawn.Show(screen).size(), 10u)
      << "bold and the background: the grey before was the same colour";
  EXPECT_EQ(drawn.Wrong(screen), "");
  EXPECT_TRUE(drawn.terminal.at(0, 0).bold);

  TerminalCapabilities none = XtermLike();
  none.depth = ColourDepth::None;
  Drawn mono(none);
  ScreenModel field;
  mono.Show(field);
  field.Set(1, 1, Cell{'F', 1, 7});
  EXPECT_LE(mono.Show(field).size(), 5u);
  EXPECT_EQ(mono.Wrong(field), "");
  EXPECT_TRUE(mono.terminal.at(0, 0).reverse);
}

// Colours 8-15 go as the bright colours, backgrounds included, where the terminal has 16.
TEST(TerminalRendererColours, BrightBackgroundsAreSentAsBright) {
  Drawn drawn(XtermLike());
  ScreenModel screen;
  drawn.Show(screen);
  screen.Set(1, 1, Cell{'X', 0, 15});
  screen.Set(1, 2, Cell{'Y', 9, 8});
  const std::string bytes = drawn.Show(screen);
  EXPECT_EQ(drawn.Wrong(screen), "");
  EXPECT_NE(bytes.find("\x1b[107m"), std::string::npos) << VisibleText(bytes);
  EXPECT_NE(bytes.find("\x1b[100m"), std::string::npos) << VisibleText(bytes);
  EXPECT_EQ(drawn.terminal.at(0, 0).back, 15);
  EXPECT_EQ(drawn.terminal.at(0, 1).fore, 12) << "bright blue is ANSI 12";
}

TEST(TerminalRendererColours, TheTerminalsOwnColoursAndAttributesWithoutColours) {
  Drawn drawn(XtermLike());
  ScreenModel screen;
  drawn.Show(screen);
  const Cell own{'L', Colour::Default, Colour::Default};
  screen.Set(1, 1, own);
  const Cell marked{'F', Colour::Default, Colour::Default, {.reverse = true, .underline = true}};
  screen.Set(1, 2, marked);
  screen.Set(1, 3, Cell{'B', 14, 1});
  const std::string bytes = drawn.Show(screen);
  EXPECT_EQ(drawn.Wrong(screen), "");
  EXPECT_NE(bytes.find("\x1b[39;49m"), std::string::npos) << "the default colours, SGR 39 and 49";
  EXPECT_TRUE(drawn.terminal.at(0, 1).reverse && drawn.terminal.at(0, 1).underline);
  EXPECT_EQ(drawn.terminal.at(0, 0).fore, -1);
  EXPECT_EQ(drawn.terminal.at(0, 2).back, 4);
  // Inline rows of the terminal's own colours and attributes alone send no colour at all.
  Drawn plain(XtermLike());
  plain.renderer.SetRegion(0, 3);
  ScreenModel bare;
  bare.Fill(own);
  bare.Set(1, 5, marked);
  const std::string sent = plain.Show(bare);
  EXPECT_EQ(plain.Wrong(bare, {.rows = 3}), "");
  for (std::size_t at = sent.find("\x1b["); at != std::string::npos;
       at = sent.find("\x1b[", at + 1)) {
    const std::size_t end = sent.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || sent[end] != 'm') continue;
    std::stringstream codes(sent.substr(at + 2, end - at - 2));
    for (std::string code; std::getline(codes, code, ';');) {
      const int n = code.empty() ? 0 : std::stoi(code);
      const bool colour = (n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 107);
      EXPECT_FALSE(colour) << "the colour " << n << " in " << VisibleText(sent);
    }
  }
}

TEST(TerminalRendererCorner, TheBottomRightCellNeverScrolls) {
  ScreenModel screen;
  screen.Edit(25, 80).code = 'Z';
  screen.Edit(25, 79).code = 'Y';
  struct Case {
    const char* terminal;
    bool auto_margins;
    bool margins_switch;
    bool insert;
    std::size_t fewest;  // the two cells, from the address of the first
  };
  const std::vector<Case> cases = {
      {"margins off and on again", true, true, true, 20},
      {"written left of it, then pushed by inserting", true, false, true, 22},
      {"no way: left unwritten", true, false, false, 9},
      {"no automatic margins", false, false, false, 10},
  };
  for (const Case& c : cases) {
    TerminalCapabilities caps = XtermLike();
    caps.auto_margins = c.auto_margins;
    if (!c.margins_switch) caps.margins_off = caps.margins_on = "";
    if (!c.insert) caps.insert_on = caps.insert_off = "";
    Drawn drawn(caps);
    drawn.Show(ScreenModel{});
    EXPECT_LE(drawn.Show(screen).size(), c.fewest) << c.terminal;
    EXPECT_EQ(drawn.Wrong(screen), "") << c.terminal << " (no scrolling, every cell in place)";
    EXPECT_EQ(drawn.terminal.at(24, 79).glyph, c.fewest == 9 ? U' ' : U'Z') << c.terminal;
  }
}

TEST_F(TerminalRendererTest, ClearingRepaintsEverythingOnceInTheCommonBlank) {
  const ScreenModel screen = FieldScreen();
  Show(screen);
  drawn_.renderer.Clear();
  // What others drew meanwhile is cleared away.
  drawn_.terminal.Feed("\x1b[5;5Hscribbled over");
  const std::string repaint = Show(screen);
  EXPECT_EQ(drawn_.Wrong(screen), "");
  EXPECT_LT(repaint.size(), 120u)
      << "cleared in bright white on blue, the screen's blank, only the field is written";
  EXPECT_EQ(Show(screen), "");

  // After invalidating, every cell is written over what is there, without clearing.
  drawn_.renderer.Invalidate();
  drawn_.terminal.Feed("\x1b[5;5Hscribbled over");
  const std::string overwrite = Show(screen);
  EXPECT_EQ(overwrite.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(drawn_.Wrong(screen), "");
}

TEST(TerminalRendererLineSet, BoxesOutsideUnicodeUseTheLineSetOrAscii) {
  ScreenModel screen;
  const std::string box =
      "\xc9\xcd\xbb"
      "abc";  // double corner, line, corner, then text
  for (std::size_t i = 0; i < box.size(); ++i) {
    screen.Edit(1, 1 + static_cast<int>(i)).code = static_cast<unsigned char>(box[i]);
  }
  TerminalCapabilities line_set = XtermLike();
  line_set.shows_unicode = nullptr;
  Drawn with_line_set(line_set);
  with_line_set.Show(ScreenModel{});
  EXPECT_LE(with_line_set.Show(screen).size(), 12u);
  EXPECT_EQ(with_line_set.Wrong(screen), "");
  EXPECT_EQ(with_line_set.terminal.RowText(0).substr(0, 12), "┌─┐abc") << "single lines for double";

  line_set.line_set_pairs = "";
  Drawn without(line_set);
  without.Show(ScreenModel{});
  EXPECT_LE(without.Show(screen).size(), 6u);
  EXPECT_EQ(without.Wrong(screen), "");
  EXPECT_EQ(without.terminal.RowText(0).substr(0, 6), "+-+abc");
}

TEST(TerminalRendererSmall, ShowsWhatFitsAndAsksForMoreRoom) {
  Drawn drawn(XtermLike(), 20, 60);
  ScreenModel screen;
  screen.Fill(Cell{'#'});
  const std::string shown = drawn.Show(screen);
  EXPECT_EQ(drawn.Wrong(screen, {.skip_row = 19}), "") << "19 rows of 60 columns";
  const std::string notice = drawn.terminal.RowText(19);
  EXPECT_NE(notice.find("Please enlarge the terminal to 80x25 (it is 60x20)"), std::string::npos)
      << notice;
  EXPECT_TRUE(drawn.terminal.at(19, 0).reverse) << "the notice is in reverse video";
  EXPECT_EQ(drawn.Show(screen), "");
}

TEST_F(TerminalRendererTest, TheCursorsVisibilityAndShapeGoOutOnlyWhenTheyChange) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  struct Step {
    const char* what;
    bool visible;
    int start, stop;
    std::size_t fewest;
  };
  const std::vector<Step> steps = {
      {"hidden", false, 7, 7, 6},
      // showing it again may reset its shape on the terminal: the shape goes with it
      {"shown again", true, 7, 7, 17},
      {"a block", true, 0, 15, 5},
      {"unchanged", true, 0, 15, 0},
  };
  for (const Step& step : steps) {
    screen.cursor.visible = step.visible;
    screen.cursor.start = step.start;
    screen.cursor.stop = step.stop;
    EXPECT_LE(Show(screen).size(), step.fewest) << step.what;
    EXPECT_EQ(drawn_.Wrong(screen), "") << step.what;
  }
  drawn_.terminal.Feed(drawn_.renderer.Finish(kRows));
  EXPECT_EQ(drawn_.terminal.cursor_style(), 0) << "the terminal's own shape, whatever it is";
  EXPECT_TRUE(drawn_.terminal.cursor_visible());
  EXPECT_EQ(drawn_.terminal.cursor_row(), kRows - 1);
  EXPECT_EQ(drawn_.terminal.cursor_column(), 0);
  EXPECT_EQ(drawn_.terminal.RowText(kRows - 1), std::string(kColumns, ' '));
  EXPECT_EQ(drawn_.terminal.at(kRows - 1, 0).back, -1) << "in the terminal's own colours";
}

TEST_F(TerminalRendererTest, WithoutAnAlternateScreenTheEndClearsItInTheTerminalsOwnColours) {
  const ScreenModel screen = FieldScreen();
  Show(screen);
  drawn_.terminal.Feed(drawn_.renderer.Finish(kRows, /*clear_screen=*/true));
  for (int row = 0; row < kRows; ++row) {
    ASSERT_EQ(drawn_.terminal.RowText(row), std::string(kColumns, ' ')) << "row " << row + 1;
    ASSERT_EQ(drawn_.terminal.at(row, 40).back, -1) << "row " << row + 1;
  }
  EXPECT_EQ(drawn_.terminal.cursor_row(), 0);
  EXPECT_TRUE(drawn_.terminal.cursor_visible());
}

// Random screens, one after another, on terminals of every kind and size the renderer meets:
// what the terminal shows is always the screen (as much of it as fits), at a cost below drawing
// every changed cell the plain way.
TEST(TerminalRendererRandom, EveryScreenArrivesWithinItsByteBudget) {
  std::mt19937 random(20261222);
  const auto pick = [&random](int below) {
    return static_cast<int>(random() % static_cast<unsigned>(below));
  };
  for (int terminal = 0; terminal < 24; ++terminal) {
    TerminalCapabilities caps = XtermLike();
    caps.auto_margins = pick(4) != 0;
    if (pick(3) == 0) caps.margins_off = caps.margins_on = "";
    if (pick(3) == 0) caps.insert_on = caps.insert_off = "";
    caps.erases_in_background = pick(2) == 0;
    caps.depth = std::array{ColourDepth::None, ColourDepth::Eight,
                            ColourDepth::Sixteen}[static_cast<std::size_t>(pick(3))];
    if (pick(2) == 0) caps.shows_unicode = nullptr;
    if (pick(4) == 0) caps.set_cursor_style = nullptr;
    const int rows = pick(3) == 0 ? 10 + pick(20) : kRows;
    const int columns = pick(3) == 0 ? 40 + pick(60) : kColumns;
    Drawn drawn(caps, rows, columns);
    const testing::Region region{.skip_row = rows < kRows || columns < kColumns ? rows - 1 : -1};

    ScreenModel screen;
    for (int step = 0; step < 40; ++step) {
      // A few cells, a run along a row, or a whole new screen, in a few looks.
      const int changes = pick(5) == 0 ? kRows * kColumns : 1 + pick(30);
      const Cell look{' ', pick(16), pick(8), {.blink = pick(8) == 0}};
      int at = pick(kRows * kColumns);
      for (int i = 0; i < changes; ++i, ++at) {
        Cell cell = pick(3) == 0 ? look : Cell{' ', pick(16), pick(8), {.blink = pick(10) == 0}};
        cell.code = static_cast<unsigned char>(pick(4) == 0 ? pick(256) : 32 + pick(95));
        screen.Set(1 + at % (kRows * kColumns) / kColumns, 1 + at % kColumns, cell);
      }
      screen.cursor = Cursor{1 + pick(kRows), 1 + pick(kColumns + 1), pick(4) != 0,
                             pick(2) == 0 ? 7 : 0, pick(2) == 0 ? 7 : 15};
      const bool cleared = step == 0 || pick(10) == 0;
      if (cleared) drawn.renderer.Clear();
      const std::size_t budget =
          testing::ByteBudget(drawn.terminal, screen, caps, rows, columns, region, cleared);
      const std::string sent = drawn.Show(screen);
      ASSERT_EQ(drawn.Wrong(screen, region), "") << "terminal " << terminal << ", step " << step;
      ASSERT_LE(sent.size(), budget) << "terminal " << terminal << ", step " << step;
    }
  }
}

// Every screen code in every look, in Unicode and through the line set: only capability strings
// may carry control bytes, and no glyph is a C1 control.
TEST(TerminalRendererHygiene, NoControlByteEverComesFromTheScreen) {
  TerminalCapabilities unicode = XtermLike();
  TerminalCapabilities line_set = XtermLike();
  line_set.shows_unicode = nullptr;
  for (const TerminalCapabilities& caps : {unicode, line_set}) {
    TerminalRenderer renderer(caps);
    std::string sent = renderer.Start();
    for (int look = 0; look < 16 * 8 * 2; ++look) {
      ScreenModel screen;
      for (int i = 0; i < kRows * kColumns; ++i) {
        screen.Set(1 + i / kColumns, 1 + i % kColumns,
                   Cell{static_cast<unsigned char>((i + look) % 256),
                        look % 16,
                        look / 16 % 8,
                        {.blink = look >= 128}});
      }
      sent += renderer.Render(screen, kRows, kColumns);
    }
    // What is left without the capability strings: the fake terminal's escape sequences end in
    // a letter (or are a character set's three bytes), and CR and BS stand alone.
    std::string glyphs;
    for (std::size_t i = 0; i < sent.size();) {
      if (sent[i] == '\x1b') {
        std::size_t end = i + 1;
        if (sent[end] == '(') {
          end += 2;
        } else {
          while (end < sent.size() && !std::isalpha(static_cast<unsigned char>(sent[end]))) ++end;
          ++end;
        }
        i = end;
      } else if (sent[i] == '\r' || sent[i] == '\b') {
        ++i;
      } else {
        glyphs += sent[i++];
      }
    }
    for (unsigned char byte : glyphs) {
      ASSERT_TRUE(byte >= 0x20 && byte != 0x7f) << "control byte " << int(byte);
    }
    // In UTF-8 a C1 control U+0080-U+009F is the two bytes C2 80 to C2 9F.
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
      ASSERT_FALSE(static_cast<unsigned char>(glyphs[i]) == 0xC2 &&
                   static_cast<unsigned char>(glyphs[i + 1]) < 0xA0)
          << "a C1 control at " << i;
    }
  }
}

}  // namespace
}  // namespace maskfield
