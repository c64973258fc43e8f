// The renderer against a made-up terminal of xterm's kind: the bytes it sends for a change.

#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace maskfield {
namespace {

std::string Csi(int value, char final) {
  return "\x1b[" + std::to_string(value) + final;
}

TerminalCapabilities XtermLike() {
  TerminalCapabilities caps;
  caps.clear_screen = "\x1b[H\x1b[2J";
  caps.exit_attributes = "\x1b(B\x1b[m";
  caps.enter_bold = "\x1b[1m";
  caps.enter_blink = "\x1b[5m";
  caps.enter_reverse = "\x1b[7m";
  caps.enter_line_set = "\x1b(0";
  caps.exit_line_set = "\x1b(B";
  caps.line_set_pairs = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.cursor_invisible = "\x1b[?25l";
  caps.cursor_normal = "\x1b[?12l\x1b[?25h";
  caps.cursor_very_visible = "\x1b[?12;25h";
  caps.cursor_style_reset = "\x1b[2 q";
  caps.margins_off = "\x1b[?7l";
  caps.margins_on = "\x1b[?7h";
  caps.insert_on = "\x1b[4h";
  caps.insert_off = "\x1b[4l";
  caps.carriage_return = "\r";
  caps.cursor_left = "\b";
  caps.cursor_right = "\x1b[C";
  caps.clear_to_line_end = "\x1b[K";
  caps.auto_margins = true;
  caps.erases_in_background = true;
  caps.depth = ColourDepth::kSixteen;
  caps.cursor_address = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  caps.cursor_right_by = [](int count) { return Csi(count, 'C'); };
  caps.cursor_left_by = [](int count) { return Csi(count, 'D'); };
  caps.set_foreground = [](int colour) { return Csi(colour < 8 ? 30 + colour : 82 + colour, 'm'); };
  caps.set_background = [](int colour) { return Csi(40 + colour, 'm'); };
  caps.set_cursor_style = [](int code) { return "\x1b[" + std::to_string(code) + " q"; };
  caps.shows_unicode = [](char32_t) { return true; };
  return caps;
}

// The demonstration's look: bright white on blue, and a field of blue on light grey at row 11
// from column 21, with the line cursor at its start.
ScreenModel FieldScreen() {
  ScreenModel screen;
  for (Cell& cell : screen.cells) cell = Cell{' ', 15, 1, false};
  const std::string field = "(   )-(  )-(    )";
  for (std::size_t i = 0; i < field.size(); ++i) {
    screen.at(11, 21 + static_cast<int>(i)) =
        Cell{static_cast<unsigned char>(field[i]), 1, 7, false};
  }
  screen.cursor = Cursor{11, 22, true, 7, 7};
  return screen;
}

class TerminalRendererTest : public ::testing::Test {
 protected:
  // Renders `screen` on the 80x25 terminal.
  std::string Show(const ScreenModel& screen) { return renderer_.Render(screen, kRows, kColumns); }

  void SetUp() override { renderer_.Start(); }

  TerminalRenderer renderer_{XtermLike()};
};

// A renderer that has taken the terminal over and cleared it.
TerminalRenderer Started(const TerminalCapabilities& caps) {
  TerminalRenderer renderer(caps);
  renderer.Start();
  return renderer;
}

TEST_F(TerminalRendererTest, ATypedKeyCostsNoMoreThanTheFewestBytesThatShowIt) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  EXPECT_EQ(Show(screen), "") << "nothing changed, nothing sent";

  // Each key: the character, the next cursor column, and what the terminal is sent.
  struct Key {
    char typed;
    int next_column;
    std::string sent;
  };
  const std::vector<Key> keys = {
      {'1', 23, "1"},     // the cursor advances by itself
      {'2', 24, "2"},     //
      {'3', 28, "3)-("},  // the literals passed over cost less than a cursor move
      {'4', 29, "4"},
  };
  for (const Key& key : keys) {
    screen.at(11, screen.cursor.column).code = static_cast<unsigned char>(key.typed);
    screen.cursor.column = key.next_column;
    EXPECT_EQ(Show(screen), key.sent) << "typing " << key.typed;
  }
}

TEST_F(TerminalRendererTest, MovesTheCursorTheShortestWay) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  struct Move {
    int row, column;
    std::string sent;
  };
  const std::vector<Move> moves = {
      {11, 30, Csi(8, 'C')},  // right along the row
      {11, 29, "\b"},         // one back
      {11, 1, "\r"},          // to the row's start
      {3, 5, "\x1b[3;5H"},    // elsewhere
      {3, 81, Csi(75, 'C')},  // the pending position shows in the last column
  };
  for (const Move& move : moves) {
    screen.cursor.row = move.row;
    screen.cursor.column = move.column;
    EXPECT_EQ(Show(screen), move.sent) << "to " << move.row << "," << move.column;
  }
}

TEST_F(TerminalRendererTest, SendsAttributesOnlyWhenTheyChangeAndNeverResetsAtTheEnd) {
  ScreenModel screen;
  Show(screen);
  screen.at(1, 1) = Cell{'A', 14, 1, false};  // yellow on blue: bright yellow is ANSI 11
  screen.at(1, 2) = Cell{'B', 14, 1, false};
  EXPECT_EQ(Show(screen), "\x1b[93m\x1b[44mAB");

  screen.at(1, 3) = Cell{'C', 14, 1, true};
  EXPECT_EQ(Show(screen), "\x1b[5mC") << "blink comes on by itself";
  screen.at(1, 4) = Cell{'D', 4, 1, false};
  EXPECT_EQ(Show(screen), "\x1b(B\x1b[m\x1b[31m\x1b[44mD")
      << "blink goes off only with everything, then the colours come back: red is ANSI 1";
}

TEST(TerminalRendererColours, EightColourTerminalsShowBrightAsBoldAndNoneUseReverse) {
  TerminalCapabilities eight = XtermLike();
  eight.depth = ColourDepth::kEight;
  TerminalRenderer renderer = Started(eight);
  ScreenModel screen;
  renderer.Render(screen, kRows, kColumns);
  screen.at(1, 1) = Cell{'X', 15, 1, false};
  EXPECT_EQ(renderer.Render(screen, kRows, kColumns), "\x1b[1m\x1b[44mX")
      << "bold on its own: the grey before was the same colour";

  TerminalCapabilities none = XtermLike();
  none.depth = ColourDepth::kNone;
  TerminalRenderer mono = Started(none);
  ScreenModel field;
  mono.Render(field, kRows, kColumns);
  field.at(1, 1) = Cell{'F', 1, 7, false};
  EXPECT_EQ(mono.Render(field, kRows, kColumns), "\x1b[7mF");
}

TEST(TerminalRendererCorner, TheBottomRightCellNeverScrolls) {
  ScreenModel screen;
  screen.at(25, 80).code = 'Z';
  screen.at(25, 79).code = 'Y';
  struct Case {
    const char* terminal;
    bool auto_margins;
    bool margins_switch;
    bool insert;
    std::string corner;  // what writes the corner, after Y
  };
  const std::vector<Case> cases = {
      {"margins off and on again", true, true, true, "\x1b[?7lZ\x1b[?7h"},
      {"written left of it, then pushed by inserting", true, false, true, "\bZ\b\x1b[4hY\x1b[4l"},
      {"no way: left unwritten", true, false, false, ""},
      {"no automatic margins", false, false, false, "Z"},
  };
  for (const Case& c : cases) {
    TerminalCapabilities caps = XtermLike();
    caps.auto_margins = c.auto_margins;
    if (!c.margins_switch) caps.margins_off = caps.margins_on = "";
    if (!c.insert) caps.insert_on = caps.insert_off = "";
    TerminalRenderer renderer = Started(caps);
    renderer.Render(ScreenModel{}, kRows, kColumns);
    EXPECT_EQ(renderer.Render(screen, kRows, kColumns), "\x1b[25;79HY" + c.corner) << c.terminal;
  }
}

TEST_F(TerminalRendererTest, ClearingRepaintsEverythingOnceInTheCommonBlank) {
  const ScreenModel screen = FieldScreen();
  Show(screen);
  renderer_.Clear();
  const std::string repaint = Show(screen);
  EXPECT_EQ(repaint.find("\x1b[97m\x1b[44m\x1b[H\x1b[2J"), std::string("\x1b(B\x1b[m").size())
      << "cleared in bright white on blue, the screen's blank: " << repaint;
  EXPECT_NE(repaint.find("(   )-(  )-(    )"), std::string::npos);
  EXPECT_EQ(Show(screen), "");

  // After invalidating, every cell is written over what is there, without clearing.
  renderer_.Invalidate();
  const std::string overwrite = Show(screen);
  EXPECT_EQ(overwrite.find("\x1b[2J"), std::string::npos);
  EXPECT_GT(overwrite.size(), std::size_t(kRows * kColumns));
}

TEST(TerminalRendererLineSet, BoxesOutsideUnicodeUseTheLineSetOrAscii) {
  ScreenModel screen;
  const std::string box =
      "\xc9\xcd\xbb"
      "abc";  // double corner, line, corner, then text
  for (std::size_t i = 0; i < box.size(); ++i) {
    screen.at(1, 1 + static_cast<int>(i)).code = static_cast<unsigned char>(box[i]);
  }
  TerminalCapabilities line_set = XtermLike();
  line_set.shows_unicode = nullptr;
  TerminalRenderer with_line_set = Started(line_set);
  with_line_set.Render(ScreenModel{}, kRows, kColumns);
  EXPECT_EQ(with_line_set.Render(screen, kRows, kColumns), "\x1b(0lqk\x1b(Babc");

  line_set.line_set_pairs = "";
  TerminalRenderer without = Started(line_set);
  without.Render(ScreenModel{}, kRows, kColumns);
  EXPECT_EQ(without.Render(screen, kRows, kColumns), "+-+abc");
}

TEST(TerminalRendererSmall, ShowsWhatFitsAndAsksForMoreRoom) {
  TerminalRenderer renderer = Started(XtermLike());
  ScreenModel screen;
  for (Cell& cell : screen.cells) cell.code = '#';
  const std::string shown = renderer.Render(screen, 20, 60);
  EXPECT_NE(shown.find("Please enlarge the terminal to 80x25 (it is 60x20)"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[7m"), std::string::npos) << "the notice is in reverse video";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '#'), 19 * 60) << "19 rows of 60 columns";
  EXPECT_EQ(renderer.Render(screen, 20, 60), "");
}

TEST_F(TerminalRendererTest, TheCursorsVisibilityAndShapeGoOutOnlyWhenTheyChange) {
  ScreenModel screen = FieldScreen();
  Show(screen);
  screen.cursor.visible = false;
  EXPECT_EQ(Show(screen), "\x1b[?25l");
  screen.cursor.visible = true;
  EXPECT_EQ(Show(screen), "\x1b[?12l\x1b[?25h\x1b[3 q")
      << "showing it again may reset its shape on the terminal: the shape goes with it";
  screen.cursor.start = 0;
  screen.cursor.stop = 15;
  EXPECT_EQ(Show(screen), "\x1b[1 q");
  EXPECT_EQ(Show(screen), "");
  EXPECT_EQ(renderer_.Finish(kRows), "\x1b[2 q\x1b(B\x1b[m\x1b[25;1H\x1b[K\x1b[?12l\x1b[?25h");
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
        screen.cells[i] =
            Cell{static_cast<unsigned char>((i + look) % 256), static_cast<std::uint8_t>(look % 16),
                 static_cast<std::uint8_t>(look / 16 % 8), look >= 128};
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
