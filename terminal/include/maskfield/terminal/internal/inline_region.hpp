#pragma once
// A program's rows drawn inline, on the shell's own screen below its last line: where they go
// when the program starts or comes back from a stop, where they are after a resize, and what
// gives their rows back to the shell.

#include <optional>
#include <string>
#include <vector>

#include <maskfield/terminal/internal/key_decoder.hpp>
#include <maskfield/terminal/internal/terminal_link.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>

namespace maskfield {

class InlineRegion {
 public:
  // `height` rows, drawn by `renderer` on the terminal of `link`; `ask_cursor` asks the terminal
  // where its cursor is (u7), `scroll_forward` moves its lines up by one from its last row (ind).
  InlineRegion(int height, TerminalLink& link, TerminalRenderer& renderer,
               const TerminalCapabilities& caps, std::string ask_cursor,
               std::string scroll_forward);

  int height() const { return height_; }
  // The terminal row (0-based) of the region's first row; it may lie above the screen.
  int top() const { return top_; }
  // The region does not lie whole on the screen (a terminal shorter than the region, narrower
  // than its rows without saying where its cursor is, or one that moved its top into the
  // history): nothing is drawn until a resize brings it back.
  bool lost() const { return lost_; }

  // Finds where the region goes (the cursor's row, or the row below when the cursor is inside a
  // line), scrolls the terminal to make room for it, and has it drawn there. Keys typed
  // meanwhile go to `decoder`.
  void Place(KeyDecoder& decoder);
  // After a resize: finds the region again from where the terminal's cursor is now, and makes
  // room for it at the bottom where it fits the terminal but reaches past its foot.
  void Find(KeyDecoder& decoder);
  // Takes note of what the renderer has just drawn of `screen`: how wide each row, and where
  // the cursor stands.
  void Drawn(const ScreenModel& screen);

  // What leaves the region's rows to the shell: cleared, the cursor where the shell had it.
  // A region that a narrower terminal has rewrapped onto more lines has all of them cleared.
  std::string GiveBack();
  // The same as bytes that need no renderer, for a handler that cannot wait.
  std::string CrashRestore() const;

 private:
  // Scrolls the terminal up by `lines` from its last row, taking the region along.
  std::string ScrollUp(int lines);
  // The terminal's lines that the region's `row` takes at the terminal's width now: a terminal
  // that rewraps its lines as it narrows (most do) has a row drawn wider than itself on several.
  int LinesOf(int row) const;
  // The terminal's lines from the region's first to the cursor's, the cursor now standing at
  // `column` of its line. Where that column tells, it learns whether the terminal rewraps.
  int LinesBefore(int cursor_row, int column);

  int height_;
  TerminalLink& link_;
  TerminalRenderer& renderer_;
  const TerminalCapabilities& caps_;
  std::string ask_cursor_;
  std::string scroll_forward_;
  // How wide each row has been drawn since the region was placed.
  std::vector<int> widths_;

  // Where the region starts, and where the shell's cursor stood (both 0-based; after a resize
  // either may lie above the screen, in the terminal's history).
  int top_ = 0;
  int shell_row_ = 0;
  int shell_column_ = 0;
  // The region's row (0-based, -1 for the row above it) where the terminal's cursor stands, as
  // last placed by us: the terminal keeps the cursor on its line through a resize, so that its
  // report finds the region again.
  std::optional<int> cursor_in_region_;
  // The terminal's width when the rows were last drawn: a narrower terminal may have wrapped
  // them onto more lines.
  int drawn_columns_ = 0;
  // The column where the terminal's cursor was last put (0-based).
  int cursor_column_ = 0;
  // Whether the terminal rewraps its lines as it narrows, once a resize has shown it; until
  // then it is taken to, as most terminals do.
  std::optional<bool> rewraps_;
  bool lost_ = false;
};

}  // namespace maskfield
