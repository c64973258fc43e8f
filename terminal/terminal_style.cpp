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
  switch (depth) {
    case ColourDepth::Sixteen:
      style.fore = AnsiColour(cell.fore);
      style.back = AnsiColour(cell.back);
      break;
    case ColourDepth::Eight:
      style.fore = AnsiColour(cell.fore % kFirstBright);
      style.back = AnsiColour(cell.back);
      style.bold = cell.fore >= kFirstBright;
      break;
    case ColourDepth::None:
      // A light background (the edit field's) stands out in reverse video; bright text is bold.
      style.reverse = cell.back == kLightGrey;
      style.bold = cell.fore >= kFirstBright;
      break;
  }
  return style;
}

CursorShape ShapeFor(int start, int stop) {
  return start >= kUnderlineFrom && stop >= start ? CursorShape::Line : CursorShape::Block;
}

}  // namespace maskfield
