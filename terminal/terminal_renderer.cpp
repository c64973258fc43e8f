#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <algorithm>
#include <utility>

#include <maskfield/console/internal/cp437.hpp>

namespace maskfield {

namespace {

constexpr int kLightGrey = 7;
constexpr int kBlack = 0;

// The letter that stands for each line shape in the terminal line-drawing set (as acsc lists it).
char LineSetLetter(LineShape shape) {
  switch (shape) {
    case LineShape::Horizontal:
      return 'q';
    case LineShape::Vertical:
      return 'x';
    case LineShape::DownRight:
      return 'l';
    case LineShape::DownLeft:
      return 'k';
    case LineShape::UpRight:
      return 'm';
    case LineShape::UpLeft:
      return 'j';
    case LineShape::VerticalRight:
      return 't';
    case LineShape::VerticalLeft:
      return 'u';
    case LineShape::HorizontalDown:
      return 'w';
    case LineShape::HorizontalUp:
      return 'v';
    case LineShape::Cross:
      return 'n';
    case LineShape::Shade:
      return 'a';
    case LineShape::Block:
      return '0';
    case LineShape::None:
      break;
  }
  return 0;
}

bool IsPrintableAscii(char32_t c) {
  return c >= 0x20 && c < 0x7f;
}

// Never a C0 or C1 control, a surrogate or beyond Unicode: those the terminal would act on.
bool IsPrintableUnicode(char32_t c) {
  return c >= 0x20 && !(c >= 0x7f && c <= 0x9f) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

std::string Repeated(const std::string& text, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += text;
  return bytes;
}

constexpr Cell kClearedCell{' ', kLightGrey, kBlack, false};

}  // namespace

TerminalRenderer::TerminalRenderer(TerminalCapabilities capabilities)
    : caps_(std::move(capabilities)) {
  const bool has_line_set = !caps_.enter_line_set.empty() && !caps_.exit_line_set.empty();
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = Cp437Glyph(static_cast<unsigned char>(code));
    GlyphBytes& bytes = glyphs_[static_cast<std::size_t>(code)];
    if (caps_.shows_unicode && IsPrintableUnicode(glyph.unicode) &&
        caps_.shows_unicode(glyph.unicode)) {
      bytes.bytes = Utf8(glyph.unicode);
      continue;
    }
    // Outside Unicode the terminal's own line set draws the boxes (single lines for double).
    if (const char letter = LineSetLetter(glyph.line); letter != 0 && has_line_set) {
      const std::string& pairs = caps_.line_set_pairs;
      for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == letter && IsPrintableAscii(static_cast<unsigned char>(pairs[i + 1]))) {
          bytes.bytes = std::string(1, pairs[i + 1]);
          bytes.line_set = true;
          uses_line_set_ = true;
          break;
        }
      }
      if (bytes.line_set) continue;
    }
    bytes.bytes = std::string(
        1, IsPrintableAscii(static_cast<unsigned char>(glyph.ascii)) ? glyph.ascii : '?');
  }
  Forget();
}

void TerminalRenderer::Forget() {
  shown_.fill(Shown{});
  notice_shown_ = false;
  row_.reset();
  column_.reset();
  attributes_known_ = false;
  current_ = Look{};
  fore_.reset();
  back_.reset();
  line_set_on_ = uses_line_set_ ? std::nullopt : std::optional<bool>(false);
  visibility_ = Visibility::Unknown;
  style_code_.reset();
}

std::string TerminalRenderer::Start() {
  Clear();
  return uses_line_set_ ? caps_.enable_line_set : "";
}

void TerminalRenderer::Invalidate() {
  Forget();
}

void TerminalRenderer::Clear() {
  Forget();
  clear_pending_ = true;
}

void TerminalRenderer::SetRegion(int top, int rows) {
  top_ = std::max(top, 0);
  region_rows_ = std::clamp(rows, 1, kRows);
  Clear();
}

void TerminalRenderer::ClearFor(const ScreenModel& screen, int visible_rows, int width) {
  clear_pending_ = false;
  if (region_rows_ > 0) {
    // The rows are cleared to the terminal's right edge in its own colours; every cell of the
    // model is then drawn over them.
    out_ += caps_.exit_attributes;
    attributes_known_ = false;
    if (caps_.clear_to_line_end.empty()) return;
    for (int row = 0; row < visible_rows; ++row) {
      MoveTo(row, 0);
      out_ += caps_.clear_to_line_end;
    }
    return;
  }
  // Cleared cells take the current background where the terminal erases in it (or it has no
  // colours, and they are plain): then the blanks of that look need not be written again.
  const bool erases_in_look = caps_.depth == ColourDepth::None || caps_.erases_in_background;
  Cell blank = kClearedCell;
  if (erases_in_look && rows_ <= kRows && columns_ <= kColumns) {
    std::array<int, 16 * 8> count{};
    int most = 0;
    for (int row = 0; row < visible_rows; ++row) {
      for (int column = 0; column < width; ++column) {
        const Cell& cell = screen.cells[static_cast<std::size_t>(row * kColumns + column)];
        const bool plain = (caps_.depth != ColourDepth::None || !LookOf(cell).style.reverse) &&
                           !cell.own_fore && !cell.own_back && cell.attributes == CellAttributes{};
        if (glyphs_[cell.code].bytes != " " || cell.blink || !plain) continue;
        const int seen = ++count[static_cast<std::size_t>(cell.fore * 8 + cell.back % 8)];
        if (seen > most) {
          most = seen;
          blank = Cell{' ', cell.fore, static_cast<std::uint8_t>(cell.back % 8), false};
        }
      }
    }
  }
  // Where cleared cells lie beside the screen, they are light grey on black: black there, not
  // the user's own background.
  SetLook(LookOf(blank));
  out_ += caps_.clear_screen;
  row_ = 0;
  column_ = 0;
  if (erases_in_look) shown_.fill(Shown{true, blank});
}

void TerminalRenderer::Plain() {
  if (style_sent_ && caps_.set_cursor_style) out_ += caps_.set_cursor_style(0);
  style_sent_ = false;
  out_ += caps_.exit_attributes;
  const bool resets_line_set = caps_.exit_attributes.find(caps_.exit_line_set) != std::string::npos;
  if (uses_line_set_ && line_set_on_ != false && !resets_line_set) out_ += caps_.exit_line_set;
}

std::string TerminalRenderer::Finish(int rows, bool clear_screen) {
  out_.clear();
  Plain();
  if (clear_screen && !caps_.clear_screen.empty()) {
    out_ += caps_.clear_screen;
  } else {
    // The shell goes on from the bottom row, on a blank line.
    if (caps_.cursor_address) out_ += caps_.cursor_address(std::max(rows, 1) - 1, 0);
    out_ += caps_.clear_to_line_end;
  }
  out_ += caps_.cursor_normal;
  Forget();
  return std::exchange(out_, {});
}

std::string TerminalRenderer::Release() {
  out_.clear();
  Plain();
  out_ += caps_.cursor_normal;
  Forget();
  return std::exchange(out_, {});
}

std::string TerminalRenderer::FinishRegion(int row, int column) {
  out_.clear();
  Plain();
  if (caps_.cursor_address) {
    const int last = std::min(TerminalRow(region_rows_), rows_);
    for (int cleared = top_; cleared < last; ++cleared) {
      out_ += caps_.cursor_address(cleared, 0) + caps_.clear_to_line_end;
    }
    out_ +=
        caps_.cursor_address(std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_ - 1));
  }
  out_ += caps_.cursor_normal;
  Forget();
  return std::exchange(out_, {});
}

TerminalRenderer::Look TerminalRenderer::LookOf(const Cell& cell) const {
  Look look;
  look.style = StyleFor(cell, caps_.depth);
  // An attribute the terminal cannot show is not asked for.
  look.style.bold = look.style.bold && !caps_.enter_bold.empty();
  look.style.blink = look.style.blink && !caps_.enter_blink.empty();
  look.style.reverse = look.style.reverse && !caps_.enter_reverse.empty();
  look.style.underline = look.style.underline && !caps_.enter_underline.empty();
  // Without a way back to the terminal's own colours, its usual grey on black stands for them.
  if (caps_.original_pair.empty()) {
    if (look.style.fore == kOwnColour) look.style.fore = kLightGrey;
    if (look.style.back == kOwnColour) look.style.back = kBlack;
  }
  look.line_set = glyphs_[cell.code].line_set;
  return look;
}

bool TerminalRenderer::ShowsAlike(const Cell& a, const Cell& b) const {
  const Look first = LookOf(a), second = LookOf(b);
  return glyphs_[a.code].bytes == glyphs_[b.code].bytes && first.style == second.style &&
         first.line_set == second.line_set;
}

bool TerminalRenderer::Matches(const Look& look) const {
  if (!attributes_known_) return false;
  const TerminalStyle& now = current_.style;
  const TerminalStyle& want = look.style;
  if (now.bold != want.bold || now.blink != want.blink || now.reverse != want.reverse ||
      now.underline != want.underline) {
    return false;
  }
  if (caps_.depth != ColourDepth::None && (fore_ != want.fore || back_ != want.back)) {
    return false;
  }
  return !uses_line_set_ || line_set_on_ == look.line_set;
}

void TerminalRenderer::SetLook(const Look& look) {
  const TerminalStyle& want = look.style;
  TerminalStyle& now = current_.style;
  // Bold, blink, reverse and underline are switched off only all together, with everything else.
  if (!attributes_known_ || (now.bold && !want.bold) || (now.blink && !want.blink) ||
      (now.reverse && !want.reverse) || (now.underline && !want.underline)) {
    out_ += caps_.exit_attributes;
    attributes_known_ = true;
    now.bold = now.blink = now.reverse = now.underline = false;
    fore_.reset();
    back_.reset();
    if (!caps_.exit_line_set.empty() &&
        caps_.exit_attributes.find(caps_.exit_line_set) != std::string::npos) {
      line_set_on_ = false;
    }
  }
  if (want.bold && !now.bold) out_ += caps_.enter_bold;
  if (want.blink && !now.blink) out_ += caps_.enter_blink;
  if (want.reverse && !now.reverse) out_ += caps_.enter_reverse;
  if (want.underline && !now.underline) out_ += caps_.enter_underline;
  now.bold = want.bold;
  now.blink = want.blink;
  now.reverse = want.reverse;
  now.underline = want.underline;
  if (caps_.depth != ColourDepth::None) {
    // The terminal's own colours come back together, and a colour of ours is set again after.
    const bool own_fore = want.fore == kOwnColour && fore_ != kOwnColour;
    const bool own_back = want.back == kOwnColour && back_ != kOwnColour;
    if (own_fore || own_back) {
      out_ += caps_.original_pair;
      fore_ = back_ = kOwnColour;
    }
    if (fore_ != want.fore && caps_.set_foreground) out_ += caps_.set_foreground(want.fore);
    if (back_ != want.back && caps_.set_background) out_ += caps_.set_background(want.back);
    fore_ = want.fore;
    back_ = want.back;
  }
  if (uses_line_set_ && line_set_on_ != look.line_set) {
    out_ += look.line_set ? caps_.enter_line_set : caps_.exit_line_set;
    line_set_on_ = look.line_set;
  }
}

void TerminalRenderer::MoveTo(int row, int column) {
  if (row_ == row && column_ == column) return;
  std::string best = caps_.cursor_address ? caps_.cursor_address(TerminalRow(row), column) : "";
  const auto consider = [&best](std::string way) {
    if (!way.empty() && way.size() < best.size()) best = std::move(way);
  };
  if (row_ == row && column_) {
    const int from = *column_;
    if (column == 0) consider(caps_.carriage_return);
    if (column < from) {
      const int count = from - column;
      if (!caps_.cursor_left.empty() && count * caps_.cursor_left.size() < best.size()) {
        consider(Repeated(caps_.cursor_left, count));
      }
      if (caps_.cursor_left_by) consider(caps_.cursor_left_by(count));
    } else {
      const int count = column - from;
      if (!caps_.cursor_right.empty() && count * caps_.cursor_right.size() < best.size()) {
        consider(Repeated(caps_.cursor_right, count));
      }
      if (caps_.cursor_right_by) consider(caps_.cursor_right_by(count));
      // Writing again the cells passed over, when the terminal shows them in the current look.
      std::string rewrite;
      bool can_rewrite = row < kRows;
      for (int c = from; can_rewrite && c < column && rewrite.size() < best.size(); ++c) {
        const Shown& cell = shown_[static_cast<std::size_t>(row * kColumns + c)];
        can_rewrite = cell.known && Matches(LookOf(cell.cell));
        if (can_rewrite) rewrite += glyphs_[cell.cell.code].bytes;
      }
      if (can_rewrite) consider(std::move(rewrite));
    }
  }
  out_ += best;
  row_ = row;
  column_ = column;
}

bool TerminalRenderer::CanInsert() const {
  return columns_ >= 2 && ((!caps_.insert_on.empty() && !caps_.insert_off.empty()) ||
                           !caps_.insert_character.empty() || caps_.insert_characters);
}

bool TerminalRenderer::Writable(int row, int column) const {
  // Writing the terminal's bottom-right cell with automatic margins on scrolls the screen. It is
  // written with the margins off, or else left of its place and pushed there by inserting its
  // left neighbour, or else not at all.
  const bool corner = TerminalRow(row) == rows_ - 1 && column == columns_ - 1;
  return !corner || !caps_.auto_margins ||
         (!caps_.margins_off.empty() && !caps_.margins_on.empty()) || CanInsert();
}

TerminalRenderer::Piece TerminalRenderer::ShownLeftOf(int row, int column) const {
  if (row >= kRows || column < 1 || column > kColumns) return Piece{" ", LookOf(kClearedCell)};
  const Shown& left = shown_[static_cast<std::size_t>(row * kColumns + column - 1)];
  const Cell cell = left.known ? left.cell : kClearedCell;
  return Piece{glyphs_[cell.code].bytes, LookOf(cell)};
}

void TerminalRenderer::Put(int row, int column, const Piece& piece, const Piece& left) {
  const bool last_column = column == columns_ - 1;
  if (last_column && TerminalRow(row) == rows_ - 1 && caps_.auto_margins) {
    if (!caps_.margins_off.empty() && !caps_.margins_on.empty()) {
      MoveTo(row, column);
      SetLook(piece.look);
      out_ += caps_.margins_off + piece.glyph + caps_.margins_on;
    } else {
      // The corner's glyph goes one cell to the left, then its neighbour is inserted before it.
      MoveTo(row, column - 1);
      SetLook(piece.look);
      out_ += piece.glyph;
      column_ = column;
      MoveTo(row, column - 1);
      SetLook(left.look);
      if (!caps_.insert_on.empty() && !caps_.insert_off.empty()) {
        out_ += caps_.insert_on + left.glyph + caps_.insert_off;
      } else if (!caps_.insert_character.empty()) {
        out_ += caps_.insert_character + left.glyph;
      } else {
        out_ += caps_.insert_characters(1) + left.glyph;
      }
    }
  } else {
    MoveTo(row, column);
    SetLook(piece.look);
    out_ += piece.glyph;
  }
  // After the last column terminals disagree on where the cursor is: it is placed again.
  if (last_column) {
    row_.reset();
    column_.reset();
  } else {
    column_ = column + 1;
  }
}

std::string TerminalRenderer::Notice() const {
  return "Please enlarge the terminal to 80x25 (it is " + std::to_string(columns_) + "x" +
         std::to_string(rows_) + ")";
}

void TerminalRenderer::PutNotice(int row, int columns) {
  std::string text = Notice();
  if (static_cast<int>(text.size()) < columns) {
    text.insert(0, static_cast<std::size_t>(columns - static_cast<int>(text.size())) / 2, ' ');
  }
  text.resize(static_cast<std::size_t>(columns), ' ');
  Look look = LookOf(kClearedCell);
  look.style.reverse = !caps_.enter_reverse.empty();
  const auto piece = [&](int column) {
    return Piece{std::string(1, text[static_cast<std::size_t>(column)]), look};
  };
  for (int column = 0; column < columns; ++column) {
    if (Writable(row, column))
      Put(row, column, piece(column), column > 0 ? piece(column - 1) : Piece{});
  }
  if (row < kRows) {
    for (int column = 0; column < kColumns; ++column) {
      shown_[static_cast<std::size_t>(row * kColumns + column)].known = false;
    }
  }
  notice_shown_ = true;
}

void TerminalRenderer::PlaceCursor(const ScreenModel& screen, int row, int column) {
  MoveTo(row, column);
  const CursorShape shape = ShapeFor(screen.cursor.start, screen.cursor.stop);
  // Without a shape capability the visibility levels tell a line from a block.
  const bool very =
      !caps_.set_cursor_style && shape == CursorShape::Block && !caps_.cursor_very_visible.empty();
  const Visibility wanted = very ? Visibility::Very : Visibility::Normal;
  const bool newly_shown = visibility_ != wanted;
  if (newly_shown) {
    out_ += very ? caps_.cursor_very_visible : caps_.cursor_normal;
    visibility_ = wanted;
  }
  if (caps_.set_cursor_style) {
    // Showing the cursor may have reset its shape (and its blinking) on some terminals.
    const int code = CursorStyleCode(shape);
    if (newly_shown || style_code_ != code) {
      out_ += caps_.set_cursor_style(code);
      style_code_ = code;
      style_sent_ = true;
    }
  }
}

std::string TerminalRenderer::Render(const ScreenModel& screen, int rows, int columns) {
  out_.clear();
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  if (!clear_pending_ && (rows != rows_ || columns != columns_)) {
    // A terminal of another size shows who knows what where: nothing is taken as shown.
    shown_.fill(Shown{});
    notice_shown_ = false;
    row_.reset();
    column_.reset();
  }
  // On a small terminal the last row that fits carries the notice instead of the screen; a
  // region shows what fits and no notice.
  const bool too_small = region_rows_ == 0 && (rows < kRows || columns < kColumns);
  const int notice_row = std::min(rows, kRows + 1) - 1;
  const int visible_rows = region_rows_ > 0 ? std::clamp(rows - top_, 0, region_rows_)
                           : too_small      ? notice_row
                                            : kRows;
  const int width = std::min(columns, kColumns);
  // At the pending position (column 81) the cursor shows in column 80.
  const int cursor_row = screen.cursor.row - 1;
  const int cursor_column = std::min(screen.cursor.column, kColumns) - 1;
  const bool show_cursor =
      screen.cursor.visible && cursor_row < visible_rows && cursor_column < width;

  rows_ = rows;
  columns_ = columns;
  if (clear_pending_) ClearFor(screen, visible_rows, width);
  // A cursor to hide goes away before the screen changes under it.
  if (!show_cursor && visibility_ != Visibility::Hidden) {
    out_ += caps_.cursor_invisible;
    visibility_ = Visibility::Hidden;
  }
  for (int row = 0; row < visible_rows; ++row) {
    for (int column = 0; column < width; ++column) {
      const auto index = static_cast<std::size_t>(row * kColumns + column);
      const Cell& cell = screen.cells[index];
      Shown& shown = shown_[index];
      if (shown.known && (shown.cell == cell || ShowsAlike(shown.cell, cell))) {
        shown.cell = cell;  // a change that this terminal cannot show costs nothing
        continue;
      }
      if (!Writable(row, column)) continue;
      Put(row, column, Piece{glyphs_[cell.code].bytes, LookOf(cell)}, ShownLeftOf(row, column));
      shown = Shown{true, cell};
    }
  }
  if (too_small && !notice_shown_) PutNotice(notice_row, columns);
  if (show_cursor) PlaceCursor(screen, cursor_row, cursor_column);
  return std::exchange(out_, {});
}

}  // namespace maskfield
