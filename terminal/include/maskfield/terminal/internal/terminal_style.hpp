#pragma once
// How a cell's PC colours and the cursor's scan lines look on a terminal, as data and rules that
// need no terminal: the terminal backend applies them.

#include <maskfield/console/colour.hpp>
#include <maskfield/console/cursor_shape.hpp>
#include <maskfield/console/screen_model.hpp>

namespace maskfield {

// What the terminal can show: no colours, the 8 ANSI colours (bright ones through bold), or 16
// (the bright ones as colours of their own).
enum class ColourDepth { None, Eight, Sixteen };

// The terminal colour (ANSI numbering, as terminfo uses it) of PC colour `pc` (0-15). The PC
// palette has blue at 1 and red at 4; ANSI has them the other way round.
constexpr int AnsiColour(int pc) {
  return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

// How a cell looks on a terminal: the colours to ask for (ignored when the terminal has none; a
// terminal of 8 colours gets only 0-7) and the attributes.
struct TerminalStyle {
  Colour fore = 7;
  Colour back = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool dim = false;
  bool italic = false;
  bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle StyleFor(const Cell& cell, ColourDepth depth);

// A cursor that covers only the foot of the cell (such as scan lines 7 to 7) is a line; anything
// taller (such as 0 to 15, the whole cell) is a block.
CursorShape ShapeFor(int start, int stop);

// The DECSCUSR parameter of a blinking cursor of `shape`, as a PC cursor blinks.
constexpr int CursorStyleCode(CursorShape shape) {
  return shape == CursorShape::Line ? 3 : 1;
}

}  // namespace maskfield
