#include <maskfield/terminal/internal/inline_region.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace maskfield {

namespace {

// How long making room waits for a terminal that takes no output.
constexpr std::chrono::milliseconds kRoomWait{500};

}  // namespace

InlineRegion::InlineRegion(int height, TerminalLink& link, TerminalRenderer& renderer,
                           const TerminalCapabilities& caps, std::string ask_cursor,
                           std::string scroll_forward)
    : height_(height),
      link_(link),
      renderer_(renderer),
      caps_(caps),
      ask_cursor_(std::move(ask_cursor)),
      scroll_forward_(std::move(scroll_forward)) {}

void InlineRegion::Place(KeyDecoder& decoder) {
  const int rows = link_.rows(), columns = link_.columns();
  std::string room;
  if (const auto cursor = link_.AskCursor(ask_cursor_, decoder)) {
    shell_row_ = std::clamp(cursor->first, 0, rows - 1);
    shell_column_ = std::clamp(cursor->second, 0, columns - 1);
    // Text before the cursor on its row is the shell's (a prompt of the script's own): the
    // region starts below it.
    top_ = shell_row_ + (shell_column_ > 0 ? 1 : 0);
    cursor_in_region_ = shell_row_ - top_;
  } else {
    // A terminal that does not say: the region goes at the bottom, under all there is.
    top_ = rows;
    shell_row_ = rows;
    shell_column_ = 0;
    cursor_in_region_.reset();
  }
  drawn_columns_ = 0;
  lost_ = false;
  const int top = std::min(top_, std::max(rows - height_, 0));
  // What is above moves up to make room.
  if (top_ > top) room = ScrollUp(top_ - top);
  shell_row_ = std::clamp(shell_row_, 0, top_);
  link_.Send(room, TerminalLink::Clock::now() + kRoomWait, false);
  renderer_.SetRegion(top_, height_);
}

void InlineRegion::Find(KeyDecoder& decoder) {
  // The terminal may have moved its lines (reflowing them, scrolling them into its history to
  // keep the cursor in sight, pulling them back as it grows): the cursor is still on the line
  // where we left it.
  // A report that crossed another resize on its way is asked for again.
  bool found = false;
  for (int tries = 0; cursor_in_region_ && tries < 5; ++tries) {
    const auto cursor = link_.AskCursor(ask_cursor_, decoder);
    if (!cursor) break;
    const int old_rows = link_.rows(), old_columns = link_.columns();
    link_.ReadSize();
    if (link_.rows() != old_rows || link_.columns() != old_columns) continue;
    const int top = cursor->first - LinesAboveCursor(cursor->second);
    shell_row_ += top - top_;
    top_ = top;
    found = true;
    break;
  }
  const int rows = link_.rows(), columns = link_.columns();
  const bool narrower = columns < drawn_columns_;
  lost_ = rows < height_ || (narrower && !found) || top_ < 0;
  if (!lost_ && narrower) {
    // The lines that the rows may have been wrapped onto below the region's own are cleared
    // (below the region there is nothing of the shell's); the rows are drawn again at the new
    // width.
    std::string clear;
    for (int row = top_ + height_; row < std::min(top_ + WrappedLines(), rows); ++row) {
      clear += caps_.cursor_address(row, 0) + caps_.clear_to_line_end;
    }
    link_.Send(clear, TerminalLink::Clock::now() + kRoomWait, false);
    drawn_columns_ = 0;
  }
  if (!lost_ && top_ + height_ > rows) {
    // Its foot went below the screen: what is above moves up, so that the region is drawn
    // again over its own rows and nothing of the shell's.
    link_.Send(ScrollUp(top_ + height_ - rows), TerminalLink::Clock::now() + kRoomWait, false);
  }
  renderer_.SetRegion(std::max(top_, 0), height_);
}

int InlineRegion::LinesOf(int row) const {
  const int columns = std::max(link_.columns(), 1);
  const std::size_t at = static_cast<std::size_t>(row);
  const int width = at < drawn_row_widths_.size() ? drawn_row_widths_[at] : 0;
  // A terminal narrower than the rows as drawn has wrapped them onto as many lines as they
  // now need (one at least).
  return columns < drawn_columns_ ? std::max(1, (width + columns - 1) / columns) : 1;
}

int InlineRegion::LinesAboveCursor(int reported_column) const {
  const int row = *cursor_in_region_, columns = std::max(link_.columns(), 1);
  // A terminal that keeps what fits puts the cursor on its last column; one that has rewrapped
  // the rows takes it to the line its column fell on. Only that shows the rows above it
  // rewrapped too: without it, they are taken as one line each, so that a wrong guess leaves a
  // row's remains above, never draws over the shell's lines.
  const bool rewrapped = row >= 0 && cursor_column_ >= columns &&
                         reported_column == cursor_column_ % columns &&
                         reported_column != columns - 1;
  if (!rewrapped) return row;
  int lines = 0;
  for (int above = 0; above < row; ++above) lines += LinesOf(above);
  return lines + cursor_column_ / columns;
}

int InlineRegion::WrappedLines() const {
  int lines = 0;
  for (int row = 0; row < height_; ++row) lines += LinesOf(row);
  return lines;
}

void InlineRegion::Drawn() {
  drawn_columns_ = renderer_.drawn_width();
  drawn_row_widths_ = renderer_.drawn_row_widths();
  cursor_in_region_ = renderer_.cursor_row();
  cursor_column_ = renderer_.cursor_column().value_or(0);
}

std::string InlineRegion::ScrollUp(int lines) {
  // The terminal's last row, then line feeds.
  const int rows = link_.rows();
  std::string bytes = caps_.cursor_address(rows - 1, 0);
  for (int i = 0; i < lines; ++i) bytes += scroll_forward_;
  top_ -= lines;
  shell_row_ -= lines;
  cursor_in_region_ = rows - 1 - top_;
  return bytes;
}

std::string InlineRegion::GiveBack() {
  return renderer_.FinishRegion(shell_row_, shell_column_);
}

std::string InlineRegion::CrashRestore() const {
  const int rows = link_.rows();
  std::string restore;
  for (int row = std::max(top_, 0); row < std::min(top_ + height_, rows); ++row) {
    restore += caps_.cursor_address(row, 0) + caps_.clear_to_line_end;
  }
  return restore + caps_.cursor_address(std::clamp(shell_row_, 0, rows - 1), shell_column_);
}

}  // namespace maskfield
