// The data the terminal backend draws with: code page 437 glyphs, PC colours on ANSI terminals
// and the cursor shapes.

#include <gtest/gtest.h>

#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/terminal/internal/terminal_style.hpp>

namespace maskfield {
namespace {

// Checks the lookup tables behind the terminal output by value, with no renderer or terminal
// involved. The glyph tests first sweep all 256 codes for properties that must hold everywhere,
// then pin exact glyphs and line shapes for chosen codes. The style tests pin how a cell's colours
// and attributes turn into a style at each colour depth, and which cursor shape a start and stop
// pair gives. The tests share no state, so their order does not matter.
TEST(Cp437Test, NoCodeReachesTheTerminalAsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = Cp437Glyph(static_cast<unsigned char>(code));
    const char32_t u = glyph.unicode;
    // Covers C0, DEL and C1: a terminal would act on these instead of drawing them.
    EXPECT_FALSE(u < 0x20 || (u >= 0x7f && u <= 0x9f)) << "code " << code;
    EXPECT_TRUE(glyph.ascii >= 0x20 && glyph.ascii <= 0x7e) << "code " << code;
    // Stops at 0x7e because code 127 cannot map to itself: that would be DEL, refused above.
    if (code >= 0x20 && code <= 0x7e) {
      EXPECT_EQ(u, char32_t(code)) << "code " << code;
    }
  }
}

TEST(Cp437Test, BoxDrawingAndBlankGlyphs) {
  struct Expected {
    unsigned char code;
    char32_t unicode;
    LineShape line;
  };
  // The box characters the program draws, and 255, which must show blank.
  const Expected table[] = {
      {179, U'│', LineShape::Vertical},   {186, U'║', LineShape::Vertical},
      {187, U'╗', LineShape::DownLeft},   {188, U'╝', LineShape::UpLeft},
      {191, U'┐', LineShape::DownLeft},   {192, U'└', LineShape::UpRight},
      {196, U'─', LineShape::Horizontal}, {200, U'╚', LineShape::UpRight},
      {201, U'╔', LineShape::DownRight},  {205, U'═', LineShape::Horizontal},
      {217, U'┘', LineShape::UpLeft},     {218, U'┌', LineShape::DownRight},
      {255, U' ', LineShape::None},       {0, U' ', LineShape::None},
  };
  for (const Expected& e : table) {
    const Glyph& glyph = Cp437Glyph(e.code);
    EXPECT_EQ(glyph.unicode, e.unicode) << "code " << int(e.code);
    // Double lines share the shape of their single twins (186 and 179 are both Vertical).
    EXPECT_EQ(glyph.line, e.line) << "code " << int(e.code);
  }
  EXPECT_EQ(Cp437Glyph(130).unicode, U'é');
  EXPECT_EQ(Cp437Glyph(130).ascii, 'e');
  EXPECT_EQ(Cp437Glyph(1).unicode, U'☺');
}

TEST(TerminalStyleTest, PcColoursOnAnsiTerminals) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two numberings swap bits 0 and 2, red and blue, and keep the bright bit: 6 (110) becomes 3
  // (011), 9 becomes 12.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(TerminalStyleTest, EachColourDepth) {
  const Cell screen{' ', 15, 1};  // bright white on blue
  const Cell field{' ', 1, 7};    // blue on light grey
  const Cell blinking{' ', 7, 0, {.blink = true}};
  const Cell faint{' ', 7, 0, {.dim = true, .italic = true}};
  const Cell own{' ', Colour::Default, Colour::Default};
  struct Case {
    const char* name;
    Cell cell;
    ColourDepth depth;
    TerminalStyle expected;
  };
  // Expected values run foreground, background, bold, blink, reverse. With eight colours, 15
  // becomes 7 plus bold; with none, blue on light grey becomes 7 on 0 reversed.
  const Case cases[] = {
      // PC colours: the terminal's numbers are chosen when they are sent
      {"16 colours: bright directly", screen, ColourDepth::Sixteen, {15, 1}},
      {"8 colours: bright through bold", screen, ColourDepth::Eight, {7, 1, true}},
      {"8 colours: field", field, ColourDepth::Eight, {1, 7}},
      {"no colours: bright is bold", screen, ColourDepth::None, {7, 0, true}},
      {"no colours: the field in reverse", field, ColourDepth::None, {7, 0, false, false, true}},
      {"blink kept", blinking, ColourDepth::Sixteen, {7, 0, false, true}},
      {"dim and italic kept", faint, ColourDepth::Eight, {.dim = true, .italic = true}},
      {"the terminal's own colours", own, ColourDepth::Sixteen, {Colour::Default, Colour::Default}},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleFor(c.cell, c.depth), c.expected) << c.name;
}

TEST(TerminalStyleTest, CursorShapes) {
  EXPECT_EQ(ShapeFor(7, 7), CursorShape::Line);
  EXPECT_EQ(ShapeFor(6, 7), CursorShape::Line);
  EXPECT_EQ(ShapeFor(0, 15), CursorShape::Block);
  EXPECT_EQ(ShapeFor(0, 7), CursorShape::Block);
  // A start below the stop still gives a block, not a line.
  EXPECT_EQ(ShapeFor(7, 0), CursorShape::Block);
  // Only the difference is pinned, not the codes themselves.
  EXPECT_NE(CursorStyleCode(CursorShape::Line), CursorStyleCode(CursorShape::Block));
}

}  // namespace
}  // namespace maskfield
