// The renderer drawing inline rows in the terminal's own colours: each row only as wide as what it
// shows, other rows reached from the cursor's own, and the region given back from there.

#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <gtest/gtest.h>

#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include "terminal/emulated_terminal.hpp"

namespace maskfield {
namespace {

using testing::Csi;
using testing::Drawn;
using testing::XtermLike;

TerminalCapabilities WithVerticalMoves() {
  TerminalCapabilities caps = XtermLike();
  caps.cursor_up_by = [](int count) { return Csi(count, 'A'); };
  caps.cursor_down_by = [](int count) { return Csi(count, 'B'); };
  return caps;
}

// Three rows in the terminal's own colours, as the prompt draws them.
struct Rows {
  Rows() : console(backend, 3, 80) {
    console.SetLook(Colour::Default, Colour::Default, {});
    console.ClearScreen();
    Put(1, 1, "Name: Ada");
    Put(2, 1, "Code: 42");
  }
  void Put(int row, int column, std::string_view text) {
    console.PlaceCursor(row, column);
    console.WriteText(text);
  }
  HeadlessBackend backend;
  Console console;
};

TEST(RendererInline, RowsAreDrawnOnlyAsWideAsWhatTheyShow) {
  Drawn drawn(WithVerticalMoves(), 30, 80);
  drawn.renderer.SetRegion(5, 3);
  Rows rows;
  const std::string sent = drawn.Show(rows.console.screen());
  EXPECT_EQ(drawn.Wrong(rows.console.screen(), {.top = 5, .rows = 3}), "");
  EXPECT_EQ(sent.find("  "), std::string::npos) << "no run of blanks written";
  EXPECT_EQ(drawn.renderer.drawn_width(), 10);  // "Name: Ada" and the blank that ends it
}

TEST(RendererInline, OtherRowsAndTheGivingBackGoFromTheCursorsRow) {
  Drawn drawn(WithVerticalMoves(), 30, 80);
  drawn.renderer.SetRegion(5, 3);
  Rows rows;
  rows.console.PlaceCursor(1, 7, 1);
  drawn.Show(rows.console.screen());
  rows.Put(2, 7, "43");
  rows.console.PlaceCursor(2, 8);
  const std::string moved = drawn.Show(rows.console.screen());
  EXPECT_EQ(drawn.Wrong(rows.console.screen(), {.top = 5, .rows = 3}), "");
  EXPECT_EQ(moved.find('H'), std::string::npos) << "no cursor address: " << moved;

  const std::string finish = drawn.renderer.FinishRegion(4, 3);  // the shell's row above
  drawn.terminal.Feed(finish);
  EXPECT_EQ(finish.find('H'), std::string::npos) << "no cursor address: " << finish;
  for (int row = 5; row < 8; ++row) {
    EXPECT_EQ(drawn.terminal.RowText(row), std::string(80, ' ')) << row;
  }
  EXPECT_EQ(drawn.terminal.cursor_row(), 4);
  EXPECT_EQ(drawn.terminal.cursor_column(), 3);
}

}  // namespace
}  // namespace maskfield
