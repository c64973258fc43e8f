#include <maskfield/terminal/internal/inline_region.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace maskfield {

namespace {

// A blank in the terminal's own colours, as a cleared cell is.
bool IsPlainBlank(const Cell& cell) {
  return cell.code == ' ' && cell.text.empty() && cell.back.is_default() &&
         cell.attributes == CellAttributes{};
}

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
      scroll_forward_(std::move(scroll_forward)),
      widths_(static_cast<std::size_t>(height), 0) {}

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
  widths_.assign(static_cast<std::size_t>(height_), 0);
  cursor_column_ = 0;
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
    const int top = cursor->first - LinesBefore(*cursor_in_region_, cursor->second);
    shell_row_ += top - top_;
    top_ = top;
    found = true;
    break;
  }
  const int rows = link_.rows();
  const bool narrower = link_.columns() < drawn_columns_;
  lost_ = rows < height_ || (narrower && !found) || top_ < 0;
  if (!lost_ && narrower) {
    // Found from the cursor, the rows are drawn again at the new width: the lines that the
    // terminal rewrapped them onto below the region's own are cleared first (below the region
    // there is nothing of the shell's).
    int lines = 0;
    for (int row = 0; row < height_; ++row) lines += LinesOf(row);
    std::string clear;
    for (int line = top_ + height_; line < std::min(top_ + lines, rows); ++line) {
      clear += caps_.cursor_address(line, 0) + caps_.clear_to_line_end;
    }
    link_.Send(clear, TerminalLink::Clock::now() + kRoomWait, false);
    drawn_columns_ = 0;
    widths_.assign(static_cast<std::size_t>(height_), 0);
  }
  if (!lost_ && top_ + height_ > rows) {
    // Its foot went below the screen: what is above moves up, so that the region is drawn
    // again over its own rows and nothing of the shell's.
    link_.Send(ScrollUp(top_ + height_ - rows), TerminalLink::Clock::now() + kRoomWait, false);
  }
  renderer_.SetRegion(std::max(top_, 0), height_);
}

void InlineRegion::Drawn(const ScreenModel& screen) {
  drawn_columns_ = renderer_.drawn_width();
  cursor_in_region_ = renderer_.cursor_row();
  const int shown = std::min(link_.columns(), screen.columns());
  for (int row = 0; row < std::min(height_, screen.rows()); ++row) {
    // Up to the last cell that is more than a blank in the terminal's own colours, which the
    // terminal holds as nothing written.
    int width = shown;
    while (width > 0 && IsPlainBlank(screen.at(row + 1, width))) --width;
    int& widest = widths_[static_cast<std::size_t>(row)];
    widest = std::max(widest, width);
  }
  const Cursor& cursor = screen.cursor;
  cursor_column_ = cursor_in_region_ == cursor.row - 1 && shown > 0
                       ? std::clamp(cursor.column - 1, 0, shown - 1)
                       : 0;
}

int InlineRegion::LinesOf(int row) const {
  const int columns = link_.columns();
  if (!rewraps_.value_or(true) || row < 0 || row >= height_) return 1;
  return std::max(1, (widths_[static_cast<std::size_t>(row)] + columns - 1) / columns);
}

int InlineRegion::LinesBefore(int cursor_row, int column) {
  const int columns = link_.columns();
  if (cursor_row < 0) return cursor_row;  // on the shell's line above the region
  if (cursor_column_ >= columns) {
    // A cursor that was beyond the terminal's width now: one that rewraps has taken it to
    // the line below, at the same place within its row; one that cuts lines has stopped it
    // at the right edge.
    const int wrapped = cursor_column_ % columns;
    if (column == wrapped && wrapped != columns - 1) rewraps_ = true;
    if (column == columns - 1 && wrapped != columns - 1) rewraps_ = false;
  }
  if (!rewraps_.value_or(true)) return cursor_row;
  int lines = cursor_column_ / columns;
  for (int row = 0; row < cursor_row; ++row) lines += LinesOf(row);
  return lines;
}

std::string InlineRegion::ScrollUp(int lines) {
  cursor_column_ = 0;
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
  if (!lost_) return renderer_.FinishRegion(shell_row_, shell_column_);
  return renderer_.Release() + CrashRestore();
}

std::string InlineRegion::CrashRestore() const {
  const int rows = link_.rows(), columns = link_.columns();
  int lines = 0;
  for (int row = 0; row < height_; ++row) lines += LinesOf(row);
  std::string restore;
  for (int line = std::max(top_, 0); line < std::min(top_ + lines, rows); ++line) {
    restore += caps_.cursor_address(line, 0) + caps_.clear_to_line_end;
  }
  // After the shell's text on its line, which a terminal that rewraps may have wrapped too.
  int column = shell_column_;
  if (column > 0 && rewraps_.value_or(true)) column = (column - 1) % columns + 1;
  return restore +
         caps_.cursor_address(std::clamp(shell_row_, 0, rows - 1), std::min(column, columns - 1));
}

}  // namespace maskfield
