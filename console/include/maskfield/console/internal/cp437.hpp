#pragma once
// The glyphs of code page 437, as data: what each screen code 0-255 looks like on a terminal.

#include <cstdint>
#include <string>

#include <maskfield/console/utf8.hpp>

namespace maskfield {

// The line-drawing shape of a box character, so that a terminal without Unicode can draw it with
// its own line set. Double lines have the shape of their single-line twins.
enum class LineShape : std::uint8_t {
  None,
  Horizontal,
  Vertical,
  DownRight,  // a top-left corner
  DownLeft,   // a top-right corner
  UpRight,    // a bottom-left corner
  UpLeft,     // a bottom-right corner
  VerticalRight,
  VerticalLeft,
  HorizontalDown,
  HorizontalUp,
  Cross,
  Shade,
  Block,
};

struct Glyph {
  char32_t unicode;  // never a control character; codes 0 and 255 are a plain space
  char ascii;        // a printable ASCII stand-in for terminals without Unicode
  LineShape line = LineShape::None;
};

const Glyph& Cp437Glyph(unsigned char code);

}  // namespace maskfield
