// Fuzzes the renderer, the part that writes bytes to the terminal: random sequences of screens,
// on terminals of every kind the renderer meets (with or without automatic margins, a switch for
// them, insertion, erasing in the background colour, colours, Unicode, cursor shapes), of any
// size, in full or inline, with screens of any size whose cells hold code page 437 characters or
// any Unicode (wide characters with their continuations, clusters, and text that a cell cannot
// hold), settled as a console leaves them. Every update goes to an emulated terminal, which must
// then show the screen (as much of it as fits), never scroll, never meet a byte it does not
// understand, and the update must stay within the byte budget of drawing every changed cell the
// plain way.
//
// Input: the terminal's kind, rows, columns and inline region, then operations of [kind, ...]:
// a run of cells, a rectangle in one look, the cursor, a clear, a forgetting, a new size (of
// the terminal, and at times of the screen).

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <maskfield/console/utf8.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include "harness.hpp"
#include "terminal/emulated_terminal.hpp"

namespace maskfield::fuzz {
namespace {

using testing::EmulatedTerminal;

TerminalCapabilities Kind(std::uint8_t bits) {
  TerminalCapabilities caps = testing::XtermLike();
  caps.auto_margins = (bits & 1) == 0;
  if (bits & 2) caps.margins_off = caps.margins_on = "";
  if (bits & 4) caps.insert_on = caps.insert_off = "";
  caps.erases_in_background = (bits & 8) == 0;
  caps.depth = (bits & 0x30) == 0x10   ? ColourDepth::None
               : (bits & 0x30) == 0x20 ? ColourDepth::Eight
                                       : ColourDepth::Sixteen;
  if (bits & 0x40) caps.shows_unicode = nullptr;
  if (bits & 0x80) caps.set_cursor_style = nullptr;
  return caps;
}

// The clusters every screen holds: well-formed ones, and some that no cell may show as they are.
const std::vector<std::string> kClusters = {
    "e\u0301", "👨‍👩‍👧", "🇯🇵", "\u00A0\u0301", "a\x1b[2J", "\xff", "李\u0301", ""};

Cell CellOf(FuzzInput& input) {
  const std::uint8_t look = input.Byte();
  Cell cell{input.Byte(), look % 16, look / 16 % 8, {.blink = look >= 128}};
  const std::uint8_t kind = input.Byte();
  if (kind < 128) return cell;
  cell.code = '?';
  const bool wide = kind & 1;
  switch (kind / 2 % 8) {
    case 0:
    case 1:
      cell.text = CellText::Continuation();
      break;
    case 2:  // a CJK character
      cell.text = CellText::CodePoint(0x4E00 + input.Byte(), wide);
      break;
    case 3:  // a letter beyond code page 437, a mark or an emoji
      cell.text = CellText::CodePoint(
          std::array<char32_t, 4>{0x0141, 0x0301, 0x1F600, 0x20AC}[input.Byte() % 4], wide);
      break;
    case 4:  // any code point at all, controls, surrogates and beyond Unicode included
      cell.text = CellText::CodePoint(
          static_cast<char32_t>((input.Byte() << 16 | input.Byte() << 8 | input.Byte()) % 0x120000),
          wide);
      break;
    default:  // a cluster, or an index that names none
      cell.text = CellText::Cluster(input.Byte() % (kClusters.size() + 2), wide);
      break;
  }
  return cell;
}

// Makes `screen` as a console leaves it: a wide character without its continuation, and a
// continuation without its wide character, become blanks.
void Settle(ScreenModel& screen) {
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const Cell& cell = screen.at(row, column);
      const bool after_wide = column > 1 && screen.at(row, column - 1).text.wide();
      const bool before_continuation =
          column < screen.columns() && screen.at(row, column + 1).text.continuation();
      if ((cell.text.continuation() && !after_wide) || (cell.text.wide() && !before_continuation)) {
        screen.Set(row, column, Cell{' ', cell.fore, cell.back, {.blink = cell.attributes.blink}});
      }
    }
  }
}

std::string Report(const std::vector<std::string>& differences) {
  std::string text;
  for (const std::string& difference : differences) text += difference + "\n";
  return text;
}

void Run(FuzzInput& input) {
  const TerminalCapabilities caps = Kind(input.Byte());
  int rows = input.Byte() % 4 == 0 ? 1 + input.Byte() % 40 : kRows;
  int columns = input.Byte() % 4 == 0 ? 1 + input.Byte() % 120 : kColumns;
  const std::uint8_t region_byte = input.Byte();
  const bool in_region = region_byte % 3 == 0;
  testing::Region region;
  TerminalRenderer renderer(caps);
  EmulatedTerminal terminal(rows, columns, caps);
  terminal.Feed(renderer.Start());
  if (in_region) {
    region.top = region_byte / 3 % 30;
    region.rows = 1 + input.Byte() % kRows;
    renderer.SetRegion(region.top, region.rows);
  }
  ScreenModel screen;
  for (const std::string& cluster : kClusters) screen.Intern(cluster);
  bool cleared = true;
  for (int step = 0; step < 64 && !input.empty(); ++step) {
    const std::uint8_t operation = input.Byte();
    switch (operation % 8) {
      case 0:
      case 1:
      case 2: {  // a run of cells from a place on
        const int cells = screen.rows() * screen.columns();
        int at = (input.Byte() << 8 | input.Byte()) % cells;
        for (int count = 1 + input.Byte() % 40; count > 0; --count, ++at) {
          const int place = at % cells;
          screen.Set(1 + place / screen.columns(), 1 + place % screen.columns(), CellOf(input));
        }
        break;
      }
      case 3: {  // a rectangle in one look
        const Cell cell = CellOf(input);
        const int height = screen.rows(), width = screen.columns();
        const int top = 1 + input.Byte() % height, left = 1 + input.Byte() % width;
        const int bottom = std::min(height, top + input.Byte() % height);
        const int right = std::min(width, left + input.Byte() % width);
        for (int r = top; r <= bottom; ++r) {
          for (int c = left; c <= right; ++c) screen.Set(r, c, cell);
        }
        break;
      }
      case 4:  // the cursor
        screen.cursor =
            Cursor{1 + input.Byte() % screen.rows(), 1 + input.Byte() % (screen.columns() + 1),
                   input.Byte() % 4 != 0, input.Byte() % 32, input.Byte() % 32};
        break;
      case 5:
        renderer.Clear();
        cleared = true;
        break;
      case 6:  // others drew on the terminal, and it is redrawn over them
        terminal.Feed("\x1b[1;1H\x1b[7mX\x1b[m");
        renderer.Invalidate();
        cleared = true;
        break;
      case 7:  // another size: the terminal keeps what fits, and the renderer is told
        rows = 1 + input.Byte() % 40;
        columns = 1 + input.Byte() % 120;
        terminal.Resize(rows, columns);
        if (input.Byte() % 4 == 0) {
          const Cursor cursor = screen.cursor;
          screen =
              ScreenModel(kMinimumRows + input.Byte() % 40, kMinimumColumns + input.Byte() % 120);
          for (const std::string& cluster : kClusters) screen.Intern(cluster);
          screen.cursor = Cursor{std::min(cursor.row, screen.rows()),
                                 std::min(cursor.column, screen.pending_column()), cursor.visible,
                                 cursor.start, cursor.stop};
        }
        if (in_region) renderer.SetRegion(region.top, region.rows);
        cleared = true;
        break;
    }
    Settle(screen);
    if (!in_region) region.rows = screen.rows();
    const bool small = !in_region && (rows < screen.rows() || columns < screen.columns());
    region.skip_row = small ? std::min(rows, screen.rows() + 1) - 1 : -1;
    const std::size_t budget =
        testing::ByteBudget(terminal, screen, caps, rows, columns, region, cleared);
    const std::string sent = renderer.Render(screen, rows, columns);
    terminal.Feed(sent);
    const std::string context = "terminal " + std::to_string(rows) + "x" + std::to_string(columns) +
                                ", step " + std::to_string(step);
    Require(Report(Differences(terminal, screen, caps, rows, columns, region)).empty(),
            "the terminal does not show the screen",
            context + "\n" + Report(Differences(terminal, screen, caps, rows, columns, region)) +
                "sent: " + VisibleText(sent));
    // A notice on a small terminal costs its row on top of the budget.
    const std::size_t notice = small ? static_cast<std::size_t>(columns) * 12 + 64 : 0;
    Require(sent.size() <= budget + notice, "an update over its byte budget",
            context + ": " + std::to_string(sent.size()) + " bytes, budget " +
                std::to_string(budget + notice) + "\nsent: " + VisibleText(sent));
    cleared = false;
  }
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  maskfield::fuzz::Run(input);
  return 0;
}
