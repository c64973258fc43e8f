#include <maskfield/terminal/internal/terminal_style.hpp>

namespace maskfield {

namespace {

// The scan line from which a cursor reaches down to the foot of an eight-line cell and still
// reads as an underline rather than a block.
constexpr int kUnderlineFrom = 5;
constexpr int kLightGrey = 7;
constexpr int kFirstBright = 8;

}  // namespace

TerminalStyle StyleFor(const Cell& cell, ColourDepth depth) {
  TerminalStyle style;
  style.blink = cell.blink;
  const bool bright = !cell.own_fore && cell.fore >= kFirstBright;
  switch (depth) {
    case ColourDepth::Sixteen:
      style.fore = AnsiColour(cell.fore);
      style.back = AnsiColour(cell.back);
      break;
    case ColourDepth::Eight:
      style.fore = AnsiColour(cell.fore % kFirstBright);
      style.back = AnsiColour(cell.back);
      style.bold = bright;
      break;
    case ColourDepth::None:
      // A light background (the edit field's) stands out in reverse video; bright text is bold.
      style.reverse = !cell.own_back && cell.back == kLightGrey;
      style.bold = bright;
      break;
  }
  if (cell.own_fore) style.fore = kOwnColour;
  if (cell.own_back) style.back = kOwnColour;
  style.reverse = style.reverse != cell.attributes.reverse;
  style.underline = cell.attributes.underline;
  return style;
}

CursorShape ShapeFor(int start, int stop) {
  return start >= kUnderlineFrom && stop >= start ? CursorShape::Line : CursorShape::Block;
}

}  // namespace maskfield
