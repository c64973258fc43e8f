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
  style.fore = cell.fore;
  style.back = cell.back;
  const bool bright = cell.fore.bright();
  switch (depth) {
    case ColourDepth::Sixteen:
      break;
    case ColourDepth::Eight:
      if (bright) style.fore = cell.fore.pc(0) - kFirstBright;
      if (cell.back.bright()) style.back = cell.back.pc(0) - kFirstBright;
      style.bold = bright;
      break;
    case ColourDepth::None:
      // A light background (the edit field's) stands out in reverse video; bright text is bold.
      // The colours are not sent, and cells that differ only in them look alike.
      style.reverse = cell.back == kLightGrey;
      style.bold = bright;
      if (!cell.fore.is_default()) style.fore = kLightGrey;
      if (!cell.back.is_default()) style.back = 0;
      break;
  }
  style.blink = cell.attributes.blink;
  style.reverse = style.reverse != cell.attributes.reverse;
  style.underline = cell.attributes.underline;
  style.dim = cell.attributes.dim;
  style.italic = cell.attributes.italic;
  return style;
}

CursorShape ShapeFor(int start, int stop) {
  return start >= kUnderlineFrom && stop >= start ? CursorShape::Line : CursorShape::Block;
}

}  // namespace maskfield
