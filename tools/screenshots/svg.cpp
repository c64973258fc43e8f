#include "svg.hpp"

#include <array>
#include <string>

#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/terminal/internal/terminal_style.hpp>

namespace maskfield::pictures {
namespace {

// The VGA text palette.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// A monospace font whose box-drawing glyphs span ascent to descent fills a 20-unit row at this
// size (about 19.6 units) and is about 10 units wide, so lines of boxes join from cell to cell.
constexpr std::string_view kFontSize = "16.8px";
constexpr int kBaseline = 16;        // from the top of a cell
constexpr int kUnderlineHeight = 3;  // the foot of the cell, as a PC underline cursor

std::string_view ColourOf(Colour colour) {
  const int pc = colour.pc(7);
  return kPalette[static_cast<std::size_t>(pc) & 15];
}

int Left(int column) {
  return (column - 1) * kCellWidth;
}
int Top(int row) {
  return (row - 1) * kCellHeight;
}

// The glyph of `code` as XML character data.
void AppendGlyph(std::string& out, unsigned char code) {
  const char32_t c = Cp437Glyph(code).unicode;
  switch (c) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    default:
      out += Utf8(c);
  }
}

// What a cell beyond code page 437 holds, as XML character data.
void AppendCellText(std::string& out, const ScreenModel& screen, const Cell& cell) {
  if (cell.text.empty()) {
    AppendGlyph(out, cell.code);
    return;
  }
  for (char c : screen.Text(cell)) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
}

bool IsBlank(const Cell& cell) {
  return cell.text.empty() && Cp437Glyph(cell.code).unicode == U' ';
}

// A character of several code points (a letter with its marks, an emoji sequence) is a text
// element of its own: a list of x positions places code points, and would pull its marks apart.
bool StandsAlone(const Cell& cell) {
  return cell.text.cluster();
}

void AppendRect(std::string& out, int x, int y, int width, int height, std::string_view fill,
                std::string_view css_class = {}) {
  out += "<rect";
  if (!css_class.empty()) out += " class=\"" + std::string(css_class) + "\"";
  out += " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
         std::string(fill) + "\"/>\n";
}

// Columns `first` to `last` of `row` as one text element in `fill`, each glyph placed at its own
// column so that the grid holds whatever the font's advance.
void AppendText(std::string& out, const ScreenModel& screen, int row, int first, int last,
                std::string_view fill, bool blink) {
  out += "<text";
  if (blink) out += " class=\"blink\"";
  out += " x=\"";
  // The second cell of a wide character has no glyph of its own: the first one spans both.
  for (int column = first; column <= last; ++column) {
    if (screen.at(row, column).text.continuation()) continue;
    if (column != first) out += ' ';
    out += std::to_string(Left(column));
  }
  out +=
      "\" y=\"" + std::to_string(Top(row) + kBaseline) + "\" fill=\"" + std::string(fill) + "\">";
  for (int column = first; column <= last; ++column) {
    const Cell& cell = screen.at(row, column);
    if (!cell.text.continuation()) AppendCellText(out, screen, cell);
  }
  out += "</text>\n";
}

// Runs of equal background, one rectangle each.
void AppendBackgrounds(std::string& out, const ScreenModel& screen) {
  for (int row = 1; row <= kRows; ++row) {
    int first = 1;
    for (int column = 2; column <= kColumns + 1; ++column) {
      if (column <= kColumns && screen.at(row, column).back == screen.at(row, first).back) {
        continue;
      }
      AppendRect(out, Left(first), Top(row), (column - first) * kCellWidth, kCellHeight,
                 ColourOf(screen.at(row, first).back));
      first = column;
    }
  }
}

// Words of equal colour and blinking, one text element each; blanks are left to the backgrounds.
void AppendGlyphs(std::string& out, const ScreenModel& screen) {
  for (int row = 1; row <= kRows; ++row) {
    int column = 1;
    while (column <= kColumns) {
      const Cell& start = screen.at(row, column);
      if (IsBlank(start) || start.text.continuation()) {
        ++column;
        continue;
      }
      int last = column;
      while (last < kColumns && !StandsAlone(start)) {
        const Cell& next = screen.at(row, last + 1);
        if (IsBlank(next) || StandsAlone(next) || next.fore != start.fore ||
            next.attributes.blink != start.attributes.blink) {
          break;
        }
        ++last;
      }
      AppendText(out, screen, row, column, last, ColourOf(start.fore), start.attributes.blink);
      column = last + 1;
    }
  }
}

// Underlined cells: a line at the foot of each, in its foreground colour.
void AppendUnderlines(std::string& out, const ScreenModel& screen) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      if (!cell.attributes.underline) continue;
      AppendRect(out, Left(column), Top(row) + kCellHeight - 2, kCellWidth, 1, ColourOf(cell.fore));
    }
  }
}

// The cursor in its cell's foreground colour. A block covers the cell, so the glyph under it is
// drawn again in the cell's background colour, as a hardware block cursor shows it.
void AppendCursor(std::string& out, const ScreenModel& screen) {
  const Cursor& cursor = screen.cursor;
  if (!cursor.visible) return;
  // After a write into column 80 the cursor waits there for the next character.
  const int column = cursor.column > kColumns ? kColumns : cursor.column;
  const Cell& cell = screen.at(cursor.row, column);
  const std::string_view fore = ColourOf(cell.fore);
  if (ShapeFor(cursor.start, cursor.stop) == CursorShape::Line) {
    AppendRect(out, Left(column), Top(cursor.row) + kCellHeight - kUnderlineHeight, kCellWidth,
               kUnderlineHeight, fore, "cursor");
    return;
  }
  AppendRect(out, Left(column), Top(cursor.row), kCellWidth, kCellHeight, fore, "cursor");
  if (!IsBlank(cell)) {
    AppendText(out, screen, cursor.row, column, column, ColourOf(cell.back), cell.attributes.blink);
  }
}

}  // namespace

std::string_view PaletteColour(int pc) {
  return ColourOf(pc);
}

std::string ScreenToSvg(const ScreenModel& screen, std::string_view title) {
  const std::string width = std::to_string(kColumns * kCellWidth);
  const std::string height = std::to_string(kRows * kCellHeight);
  std::string out;
  out.reserve(64 * 1024);
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  out += "<title>";
  for (char c : title) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  out += "</title>\n";
  out +=
      "<style>text{font-family:'DejaVu Sans Mono',Menlo,Consolas,'Liberation Mono',"
      "monospace;font-size:" +
      std::string(kFontSize) +
      "}.blink{animation:blink 1s steps(1) infinite}"
      "@keyframes blink{50%{opacity:0}}</style>\n";
  AppendBackgrounds(out, screen);
  AppendGlyphs(out, screen);
  AppendUnderlines(out, screen);
  AppendCursor(out, screen);
  out += "</svg>\n";
  return out;
}

}  // namespace maskfield::pictures
