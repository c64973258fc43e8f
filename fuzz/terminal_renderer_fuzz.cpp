// Fuzzes the renderer, the part that writes bytes to the terminal: random sequences of screens,
// on terminals of every kind the renderer meets (with or without automatic margins, a switch for
// them, insertion, erasing in the background colour, colours, Unicode, cursor shapes), of any
// size, in full or inline. Every update goes to an emulated terminal, which must then show the
// screen (as much of it as fits), never scroll, never meet a byte it does not understand, and
// the update must stay within the byte budget of drawing every changed cell the plain way.
//
// Input: the terminal's kind, rows, columns and inline region, then operations of [kind, ...]:
// a run of cells, a rectangle in one look, the cursor, a clear, a forgetting, a new size.

#include <cstdint>
#include <string>
#include <vector>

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

Cell CellOf(FuzzInput& input) {
  const std::uint8_t look = input.Byte();
  return Cell{input.Byte(), static_cast<std::uint8_t>(look % 16),
              static_cast<std::uint8_t>(look / 16 % 8), look >= 128};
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
  bool cleared = true;
  for (int step = 0; step < 64 && !input.empty(); ++step) {
    const std::uint8_t operation = input.Byte();
    switch (operation % 8) {
      case 0:
      case 1:
      case 2: {  // a run of cells from a place on
        int at = (input.Byte() << 8 | input.Byte()) % (kRows * kColumns);
        for (int count = 1 + input.Byte() % 40; count > 0; --count, ++at) {
          screen.cells[static_cast<std::size_t>(at % (kRows * kColumns))] = CellOf(input);
        }
        break;
      }
      case 3: {  // a rectangle in one look
        const Cell cell = CellOf(input);
        const int top = 1 + input.Byte() % kRows, left = 1 + input.Byte() % kColumns;
        const int bottom = std::min(kRows, top + input.Byte() % kRows);
        const int right = std::min(kColumns, left + input.Byte() % kColumns);
        for (int r = top; r <= bottom; ++r) {
          for (int c = left; c <= right; ++c) screen.at(r, c) = cell;
        }
        break;
      }
      case 4:  // the cursor
        screen.cursor = Cursor{1 + input.Byte() % kRows, 1 + input.Byte() % (kColumns + 1),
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
        if (in_region) renderer.SetRegion(region.top, region.rows);
        cleared = true;
        break;
    }
    const bool small = !in_region && (rows < kRows || columns < kColumns);
    region.skip_row = small ? std::min(rows, kRows + 1) - 1 : -1;
    const std::size_t budget =
        testing::ByteBudget(terminal, screen, caps, rows, columns, region, cleared);
    const std::string sent = renderer.Render(screen, rows, columns);
    terminal.Feed(sent);
    const std::string context = "terminal " + std::to_string(rows) + "x" + std::to_string(columns) +
                                ", step " + std::to_string(step);
    Require(Report(Differences(terminal, screen, caps, rows, columns, region)).empty(),
            "the terminal does not show the screen",
            context + "\n" + Report(Differences(terminal, screen, caps, rows, columns, region)));
    // A notice on a small terminal costs its row on top of the budget.
    const std::size_t notice = small ? static_cast<std::size_t>(columns) * 12 + 64 : 0;
    Require(sent.size() <= budget + notice, "an update over its byte budget",
            context + ": " + std::to_string(sent.size()) + " bytes, budget " +
                std::to_string(budget + notice));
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
