#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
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

// Never a C0 or C1 control, a surrogate or beyond Unicode: those the terminal would act on.
bool IsPrintableUnicode(char32_t c) {
  return !IsControlCharacter(c) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

std::string Repeated(const std::string& text, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += text;
  return bytes;
}

constexpr Cell kClearedCell{' ', kLightGrey, kBlack};
// What shown_ holds for a cell whose look on the terminal is not known.
constexpr Cell kUnknownCell{' ', kLightGrey, kBlack, {}, CellText::Unknown()};

bool Known(const Cell& shown) {
  return !(shown.text == CellText::Unknown());
}

// The cell's eight bytes as one word: cells of equal bytes are equal, so that a run of cells like
// the one before is passed over at the cost of one comparison each.
std::uint64_t CellBits(const Cell& cell) {
  std::uint64_t bits;
  std::memcpy(&bits, &cell, sizeof bits);
  return bits;
}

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
  shown_.Fill(kUnknownCell);
  visit_all_ = true;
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
  region_rows_ = std::clamp(rows, 1, kMaximumRows);
  Clear();
}

bool TerminalRenderer::IsOwnBlank(const Cell& cell) const {
  return cell.text.empty() && glyphs_[cell.code].bytes == " " && cell.back.is_default() &&
         cell.attributes == CellAttributes{};
}

void TerminalRenderer::ClearFor(const ScreenModel& screen, int visible_rows, int width) {
  clear_pending_ = false;
  if (region_rows_ > 0) {
    // The rows are cleared to the terminal's right edge in its own colours; every cell of the
    // model is then drawn over them.
    out_ += caps_.exit_attributes;
    attributes_known_ = false;
    drawn_width_ = 0;
    if (caps_.clear_to_line_end.empty()) return;
    for (int row = 0; row < visible_rows; ++row) {
      MoveTo(row, 0);
      out_ += caps_.clear_to_line_end;
      // The blanks in the terminal's own colours at the row's end are what the clearing left:
      // they are not written, so that each row is drawn only as wide as what it shows (and one
      // blank, which ends the row in the terminal's own look), and a terminal that rewraps its
      // lines as it narrows has no more of them to rewrap than that.
      const std::size_t start = static_cast<std::size_t>(row * model_columns_);
      int end = width;
      const std::span<const Cell> cells = screen.cells();
      while (end > 0 && IsOwnBlank(cells[start + std::size_t(end - 1)])) --end;
      for (int column = end + 1; column < width; ++column) {
        shown_.Write(row, column) = cells[start + std::size_t(column)];
      }
    }
    return;
  }
  // Cleared cells take the current background where the terminal erases in it (or it has no
  // colours, and they are plain): then the blanks of that look need not be written again.
  const bool erases_in_look = caps_.depth == ColourDepth::None || caps_.erases_in_background;
  Cell blank = kClearedCell;
  if (erases_in_look && rows_ <= model_rows_ && columns_ <= model_columns_) {
    std::array<int, 16 * 8> count{};
    int most = 0;
    // Each run of like cells is asked once for the look it counts for (none when it is not a
    // plain blank), and counted as a whole.
    const std::span<const Cell> cells = screen.cells();
    for (int row = 0; row < visible_rows; ++row) {
      const Cell* line = &cells[static_cast<std::size_t>(row * model_columns_)];
      for (int column = 0; column < width;) {
        const Cell& cell = line[column];
        const std::uint64_t bits = CellBits(cell);
        int end = column + 1;
        while (end < width && CellBits(line[end]) == bits) ++end;
        const int run = end - column;
        column = end;
        const bool plain = (caps_.depth != ColourDepth::None || !LookOf(cell).style.reverse) &&
                           !cell.fore.is_default() && !cell.back.is_default() &&
                           cell.attributes == CellAttributes{};
        if (!cell.text.empty() || glyphs_[cell.code].bytes != " " || !plain) continue;
        const int back = cell.back.pc(0) % 8;
        const int seen = count[static_cast<std::size_t>(cell.fore.pc(0) * 8 + back)] += run;
        if (seen > most) {
          most = seen;
          blank = Cell{' ', cell.fore, back};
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
  if (erases_in_look) shown_.Fill(blank);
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
  const int shown_rows = std::clamp(std::min(region_rows_, model_rows_), 1, kMaximumRows);
  const bool relative = row_ && *row_ >= 0 && *row_ < shown_rows && caps_.cursor_up_by &&
                        caps_.cursor_down_by && !caps_.carriage_return.empty() &&
                        !caps_.clear_to_line_end.empty() && row <= top_;
  if (relative) {
    // From the start of the cursor's row up to the region's first, each row cleared going down,
    // then up to the shell's row and along to its column.
    const auto up = [this](int count) {
      if (count > 0) out_ += caps_.cursor_up_by(count);
    };
    out_ += caps_.carriage_return;
    up(*row_);
    const int rows_below = std::max(std::min(shown_rows, rows_ - top_), 1);
    for (int cleared = 0; cleared < rows_below; ++cleared) {
      if (cleared > 0) out_ += caps_.cursor_down_by(1);
      out_ += caps_.clear_to_line_end;
    }
    up(rows_below - 1 + top_ - row);
    const int to = std::clamp(column, 0, columns_ - 1);
    if (to > 0) {
      out_ += caps_.cursor_right_by ? caps_.cursor_right_by(to) : Repeated(caps_.cursor_right, to);
    }
  } else if (caps_.cursor_address) {
    const int last = std::min(TerminalRow(std::min(region_rows_, model_rows_)), rows_);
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
  // Fainter text is set apart in italics where the terminal has no dim.
  if (look.style.dim && caps_.enter_dim.empty()) look.style.italic = true;
  look.style.dim = look.style.dim && !caps_.enter_dim.empty();
  look.style.italic = look.style.italic && !caps_.enter_italic.empty();
  // Without a way back to the terminal's own colours, its usual grey on black stands for them.
  if (caps_.original_pair.empty()) {
    if (look.style.fore.is_default()) look.style.fore = kLightGrey;
    if (look.style.back.is_default()) look.style.back = kBlack;
  }
  look.line_set = glyphs_[cell.code].line_set;
  return look;
}

bool TerminalRenderer::ShowsAlike(const Piece& a, const Piece& b) const {
  return a.glyph == b.glyph && a.width == b.width && a.covered == b.covered &&
         a.look.style == b.look.style && a.look.line_set == b.look.line_set;
}

std::string TerminalRenderer::UnicodeGlyph(const Cell& cell, const ClusterStore& clusters) const {
  std::string text;
  if (cell.text.cluster()) {
    // As ScreenModel::ClusterText: a cell that names no cluster shows the replacement character.
    text = clusters.Text(cell.text.cluster_handle()).value_or("\uFFFD");
  } else {
    text = Utf8(cell.text.code_point());
  }
  // Cells are plain data: one whose text would take other columns than it claims, or would
  // reach the terminal as a control, is shown as a stand-in.
  return IsCellText(text, cell.width()) ? text : "?";
}

TerminalRenderer::Piece TerminalRenderer::PieceOf(const Cell* left, const Cell& cell,
                                                  const Cell* right,
                                                  const ClusterStore& clusters) const {
  if (cell.text.empty() || !caps_.shows_unicode) {
    return Piece{glyphs_[cell.code].bytes, LookOf(cell)};
  }
  if (cell.text.continuation()) {
    if (left && left->text.wide() && UnicodeGlyph(*left, clusters) != "?") {
      return Piece{"", LookOf(cell), 1, true};
    }
    return Piece{" ", LookOf(cell)};
  }
  if (cell.text.wide()) {
    // A wide character needs its second cell on the terminal, and its continuation in the model.
    if (!right || !right->text.continuation()) return Piece{" ", LookOf(cell)};
    std::string glyph = UnicodeGlyph(cell, clusters);
    const int width = glyph == "?" ? 1 : 2;  // a stand-in leaves the second cell blank
    return Piece{std::move(glyph), LookOf(cell), width};
  }
  return Piece{UnicodeGlyph(cell, clusters), LookOf(cell)};
}

TerminalRenderer::Piece TerminalRenderer::ModelPiece(const ScreenModel& screen, int row, int column,
                                                     int width) const {
  const Cell* cells = &screen.cells()[static_cast<std::size_t>(row * model_columns_)];
  return PieceOf(column > 0 ? &cells[column - 1] : nullptr, cells[column],
                 column + 1 < width ? &cells[column + 1] : nullptr, *screen.clusters());
}

std::optional<TerminalRenderer::Piece> TerminalRenderer::ShownPiece(int row, int column,
                                                                    int width) const {
  const Cell& cell = shown_.at(row, column);
  if (!Known(cell)) return std::nullopt;
  // A continuation depends on its left neighbour, a wide character on its right one.
  const Cell* left = column > 0 ? &shown_.at(row, column - 1) : nullptr;
  const Cell* right = column + 1 < width ? &shown_.at(row, column + 1) : nullptr;
  if ((cell.text.continuation() && left && !Known(*left)) ||
      (cell.text.wide() && right && !Known(*right))) {
    return std::nullopt;
  }
  return PieceOf(left, cell, right, *clusters_);
}

void TerminalRenderer::BreakShown(int row, int column, int width) {
  if (!caps_.shows_unicode) return;  // the terminal has no wide characters to break
  const Cell& first = shown_.at(row, column);
  if (Known(first) && first.text.continuation() && column > 0) Unknow(row, column - 1);
  const Cell& last = shown_.at(row, column + width - 1);
  if (Known(last) && last.text.wide() && column + width < model_columns_) {
    Unknow(row, column + width);
  }
}

bool TerminalRenderer::Matches(const Look& look) const {
  if (!attributes_known_) return false;
  const TerminalStyle& now = current_.style;
  const TerminalStyle& want = look.style;
  if (now.bold != want.bold || now.blink != want.blink || now.reverse != want.reverse ||
      now.underline != want.underline || now.dim != want.dim || now.italic != want.italic) {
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
      (now.reverse && !want.reverse) || (now.underline && !want.underline) ||
      (now.dim && !want.dim) || (now.italic && !want.italic)) {
    out_ += caps_.exit_attributes;
    attributes_known_ = true;
    now.bold = now.blink = now.reverse = now.underline = now.dim = now.italic = false;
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
  if (want.dim && !now.dim) out_ += caps_.enter_dim;
  if (want.italic && !now.italic) out_ += caps_.enter_italic;
  now.bold = want.bold;
  now.blink = want.blink;
  now.reverse = want.reverse;
  now.underline = want.underline;
  now.dim = want.dim;
  now.italic = want.italic;
  if (caps_.depth != ColourDepth::None) {
    // The terminal's own colours come back together, and a colour of ours is set again after.
    const bool own_fore = want.fore.is_default() && fore_ != Colour::Default;
    const bool own_back = want.back.is_default() && back_ != Colour::Default;
    if (own_fore || own_back) {
      out_ += caps_.original_pair;
      fore_ = back_ = Colour::Default;
    }
    if (fore_ != want.fore && caps_.set_foreground) {
      out_ += caps_.set_foreground(AnsiColour(want.fore.pc(kLightGrey)));
    }
    if (back_ != want.back && caps_.set_background) {
      out_ += caps_.set_background(AnsiColour(want.back.pc(kBlack)));
    }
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
  if (region_rows_ > 0 && row_ && row_ != row && caps_.cursor_up_by && caps_.cursor_down_by &&
      !caps_.carriage_return.empty()) {
    // Inline, another row is reached from the cursor's own: a terminal that moved its lines in
    // a resize not yet told (a terminal may tell it late) keeps the cursor on its line, while
    // the rows' places on the screen are no longer what they were.
    best = row < *row_ ? caps_.cursor_up_by(*row_ - row) : caps_.cursor_down_by(row - *row_);
    const bool left = column_ && column < *column_ && caps_.cursor_left_by;
    const bool right = column_ && column > *column_ && caps_.cursor_right_by;
    if (left) {
      best += caps_.cursor_left_by(*column_ - column);
    } else if (right) {
      best += caps_.cursor_right_by(column - *column_);
    } else if (!column_ || column != *column_) {
      best += caps_.carriage_return;
      if (column > 0) {
        best += caps_.cursor_right_by ? caps_.cursor_right_by(column)
                                      : Repeated(caps_.cursor_right, column);
      }
    }
  } else if (row_ == row && column_) {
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
      bool can_rewrite = row < model_rows_ && column <= model_columns_;
      // Only code page 437 cells: what a Unicode cell shows depends on its neighbours.
      for (int c = from; can_rewrite && c < column && rewrite.size() < best.size(); ++c) {
        const Cell& cell = shown_.at(row, c);
        can_rewrite = Known(cell) && cell.text.empty() && Matches(LookOf(cell));
        if (can_rewrite) rewrite += glyphs_[cell.code].bytes;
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

bool TerminalRenderer::Writable(int row, int column, int width) const {
  // Writing the terminal's bottom-right cell with automatic margins on scrolls the screen. It is
  // written with the margins off, or else left of its place and pushed there by inserting its
  // left neighbour (a narrow one: half a wide character cannot be inserted), or else not at all.
  const bool corner = TerminalRow(row) == rows_ - 1 && column + width - 1 == columns_ - 1;
  if (!corner || !caps_.auto_margins || (!caps_.margins_off.empty() && !caps_.margins_on.empty())) {
    return true;
  }
  if (!CanInsert() || column < 1) return false;
  const Piece left = ShownLeftOf(row, column);
  return left.width == 1 && !left.covered;
}

TerminalRenderer::Piece TerminalRenderer::ShownLeftOf(int row, int column) const {
  if (row >= model_rows_ || column < 1 || column > model_columns_) {
    return Piece{" ", LookOf(kClearedCell)};
  }
  if (std::optional<Piece> piece = ShownPiece(row, column - 1, column)) return *piece;
  return Piece{glyphs_[kClearedCell.code].bytes, LookOf(kClearedCell)};
}

void TerminalRenderer::Put(int row, int column, const Piece& piece, const Piece& left) {
  const bool last_column = column + piece.width - 1 == columns_ - 1;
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
      column_ = column - 1 + piece.width;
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
    column_ = column + piece.width;
  }
}

std::string TerminalRenderer::Notice() const {
  return "Please enlarge the terminal to " + std::to_string(model_columns_) + "x" +
         std::to_string(model_rows_) + " (it is " + std::to_string(columns_) + "x" +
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
  if (row < model_rows_) {
    for (int column = 0; column < model_columns_; ++column) Unknow(row, column);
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

void TerminalRenderer::Unknow(int row, int column) {
  shown_.Write(row, column) = kUnknownCell;
  if (row < static_cast<int>(revisit_.size())) {
    ChangedSpan& span = revisit_[static_cast<std::size_t>(row)];
    span = span.empty()
               ? ChangedSpan{column, column + 1}
               : ChangedSpan{std::min(span.first, column), std::max(span.last, column + 1)};
    any_revisit_ = true;
  }
}

void TerminalRenderer::TakeClusters(const ScreenModel& screen) {
  const std::shared_ptr<const ClusterStore> now = screen.clusters();
  if (now == clusters_) return;
  // The screen has started a new store: what the terminal shows keeps the clusters it still
  // finds there, and the cells of any other cluster are drawn again.
  const ClusterStore& old = *clusters_;
  for (int row = 0; row < shown_.rows(); ++row) {
    // A whole row shows a blank or nothing known: no cluster.
    if (const Cell* fill = shown_.RowFill(row); fill && !fill->text.cluster()) continue;
    for (int column = 0; column < model_columns_; ++column) {
      Cell& cell = shown_.Write(row, column);
      if (!cell.text.cluster() || !Known(cell)) continue;
      const std::optional<std::string_view> text = old.Text(cell.text.cluster_handle());
      const std::optional<ClusterHandle> handle = text ? now->Find(*text) : std::nullopt;
      if (handle) {
        cell.text = CellText::Cluster(*handle, cell.text.wide());
      } else {
        Unknow(row, column);
      }
    }
  }
  clusters_ = now;
}

void TerminalRenderer::DrawSpan(const ScreenModel& screen, int row, int first, int last,
                                int width) {
  const std::size_t start = static_cast<std::size_t>(row * model_columns_);
  const std::span<const Cell> cells = screen.cells();
  for (int column = first; column < last; ++column) {
    if (const Cell* fill = shown_.RowFill(row); fill && fill->text.empty()) {
      // A row that shows one cell throughout passes over the cells like it, one comparison each.
      const std::uint64_t bits = CellBits(*fill);
      while (column < last && CellBits(cells[start + static_cast<std::size_t>(column)]) == bits) {
        ++column;
      }
      if (column == last) break;
    }
    const Cell& cell = cells[start + static_cast<std::size_t>(column)];
    // The common case, a code page 437 cell that did not change, without building its piece.
    if (cell.text.empty()) {
      const Cell& now = shown_.at(row, column);
      if (CellBits(now) == CellBits(cell) || now == cell) continue;
    }
    Cell& shown = shown_.Write(row, column);
    const Piece piece = ModelPiece(screen, row, column, width);
    if (piece.covered) {
      shown = cell;  // written with the wide character to its left
      continue;
    }
    const std::optional<Piece> now = ShownPiece(row, column, width);
    if (now && ShowsAlike(*now, piece)) {
      // A change that this terminal cannot show costs nothing.
      shown = cell;
      if (piece.width == 2) {
        shown_.Write(row, column + 1) = cells[start + static_cast<std::size_t>(column) + 1];
      }
      column += piece.width - 1;
      continue;
    }
    if (!Writable(row, column, piece.width)) {
      // Tried again on the next frame, as what lies beside it may have changed by then.
      ChangedSpan& span = revisit_[static_cast<std::size_t>(row)];
      span = span.empty() ? ChangedSpan{column, column + piece.width}
                          : ChangedSpan{std::min(span.first, column),
                                        std::max(span.last, column + piece.width)};
      any_revisit_ = true;
      column += piece.width - 1;  // its second cell, if any, is not written either
      continue;
    }
    Put(row, column, piece, ShownLeftOf(row, column));
    drawn_width_ = std::max(drawn_width_, column + piece.width);
    BreakShown(row, column, piece.width);
    shown = cell;
    if (piece.width == 2) {
      shown_.Write(row, column + 1) = cells[start + static_cast<std::size_t>(column) + 1];
      ++column;
    }
  }
}

const std::string& TerminalRenderer::Render(const ScreenModel& screen, int rows, int columns) {
  out_.clear();
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  if (screen.rows() != model_rows_ || screen.columns() != model_columns_ ||
      shown_.size() != screen.cells().size()) {
    // A screen of another size: what the terminal shows is no longer known cell by cell.
    model_rows_ = screen.rows();
    model_columns_ = screen.columns();
    shown_.Reset(model_rows_, model_columns_, kUnknownCell);
    revisit_.assign(static_cast<std::size_t>(model_rows_), ChangedSpan{});
    any_revisit_ = false;
    notice_shown_ = false;
    visit_all_ = true;
  }
  if (!clear_pending_ && (rows != rows_ || columns != columns_)) {
    // A terminal of another size shows who knows what where: nothing is taken as shown.
    shown_.Fill(kUnknownCell);
    notice_shown_ = false;
    row_.reset();
    column_.reset();
    visit_all_ = true;
  }
  if (!clusters_) clusters_ = screen.clusters();
  TakeClusters(screen);
  // Another screen than the last one drawn (a copy, say) has change marks of its own.
  if (screen.identity() != identity_) visit_all_ = true;
  // On a small terminal the last row that fits carries the notice instead of the screen; a
  // region shows what fits and no notice.
  const int region_rows = std::min(region_rows_, model_rows_);
  const bool too_small = region_rows_ == 0 && (rows < model_rows_ || columns < model_columns_);
  const int notice_row = std::min(rows, model_rows_ + 1) - 1;
  const int visible_rows = region_rows_ > 0 ? std::clamp(rows - top_, 0, region_rows)
                           : too_small      ? notice_row
                                            : model_rows_;
  const int width = std::min(columns, model_columns_);
  // At the pending position the cursor shows in the last column.
  const int cursor_row = screen.cursor.row - 1;
  const int cursor_column = std::min(screen.cursor.column, model_columns_) - 1;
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
  const bool visit_all = visit_all_;
  visit_all_ = false;
  const bool revisit = any_revisit_;
  any_revisit_ = false;
  const auto visit = [&](int row) {
    ChangedSpan span{0, width};
    if (!visit_all) {
      // Only what changed since the last frame, with a cell more on each side: a continuation
      // shows as its left neighbour says, a wide character as its right one.
      const ChangedSpan changed = screen.RowVersion(row + 1) > version_
                                      ? screen.ChangedSince(row + 1, version_)
                                      : ChangedSpan{};
      const ChangedSpan again =
          revisit ? std::exchange(revisit_[std::size_t(row)], {}) : ChangedSpan{};
      if (changed.empty() && again.empty()) return;
      const ChangedSpan both = changed.empty() ? again
                               : again.empty() ? changed
                                               : ChangedSpan{std::min(changed.first, again.first),
                                                             std::max(changed.last, again.last)};
      span = {std::max(both.first - 1, 0), std::min(both.last + 1, width)};
    } else if (revisit) {
      revisit_[std::size_t(row)] = {};
    }
    if (!span.empty()) DrawSpan(screen, row, span.first, span.last, width);
  };
  // The rows that the screen lists as changed, top to bottom, when it lists them; else each row
  // is asked.
  const std::vector<int>* listed =
      visit_all || revisit ? nullptr : screen.RowsChangedSince(version_);
  if (listed) {
    rows_to_visit_.assign(listed->begin(), listed->end());
    std::sort(rows_to_visit_.begin(), rows_to_visit_.end());
    for (const int row : rows_to_visit_) {
      if (row - 1 < visible_rows) visit(row - 1);
    }
  } else {
    for (int row = 0; row < visible_rows; ++row) visit(row);
  }
  identity_ = screen.identity();
  version_ = screen.version();
  screen.Presented(version_);
  if (too_small && !notice_shown_) PutNotice(notice_row, columns);
  if (show_cursor) PlaceCursor(screen, cursor_row, cursor_column);
  return out_;
}

}  // namespace maskfield
