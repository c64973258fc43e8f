#pragma once
// A small terminal of xterm's kind for the tests: it takes the bytes that the renderer sends and
// shows what a user would see, so that a test can compare that with the screen model instead of
// pinning the bytes of one way to draw it. It knows the escape sequences of xterm-256color and
// of XtermLike() below; anything else it is sent is recorded as an error, and so is a scroll.
// It reads UTF-8 as a terminal that knows grapheme clusters does: a wide character takes two
// cells, a character that joins the one before it (a combining mark, a joiner and what it
// joins, the second half of a flag) goes into its cell, and writing over half of a wide
// character blanks the other half. Widths and clusters are utf8proc's, as the renderer's.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <utf8proc.h>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include <maskfield/terminal/internal/terminal_style.hpp>

namespace maskfield::testing {

inline std::string Csi(int value, char final) {
  return "\x1b[" + std::to_string(value) + final;
}

// A made-up terminal of xterm's kind: xterm-256color's strings, all of them present.
inline TerminalCapabilities XtermLike() {
  TerminalCapabilities caps;
  caps.clear_screen = "\x1b[H\x1b[2J";
  caps.exit_attributes = "\x1b(B\x1b[m";
  caps.enter_bold = "\x1b[1m";
  caps.enter_blink = "\x1b[5m";
  caps.enter_reverse = "\x1b[7m";
  caps.enter_underline = "\x1b[4m";
  caps.original_pair = "\x1b[39;49m";
  caps.enter_line_set = "\x1b(0";
  caps.exit_line_set = "\x1b(B";
  caps.line_set_pairs = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.cursor_invisible = "\x1b[?25l";
  caps.cursor_normal = "\x1b[?12l\x1b[?25h";
  caps.cursor_very_visible = "\x1b[?12;25h";
  caps.margins_off = "\x1b[?7l";
  caps.margins_on = "\x1b[?7h";
  caps.insert_on = "\x1b[4h";
  caps.insert_off = "\x1b[4l";
  caps.carriage_return = "\r";
  caps.cursor_left = "\b";
  caps.cursor_right = "\x1b[C";
  caps.clear_to_line_end = "\x1b[K";
  caps.auto_margins = true;
  caps.erases_in_background = true;
  caps.depth = ColourDepth::Sixteen;
  caps.cursor_address = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  caps.cursor_right_by = [](int count) { return Csi(count, 'C'); };
  caps.cursor_left_by = [](int count) { return Csi(count, 'D'); };
  caps.set_foreground = [](int colour) { return Csi(colour < 8 ? 30 + colour : 82 + colour, 'm'); };
  caps.set_background = [](int colour) { return Csi(colour < 8 ? 40 + colour : 92 + colour, 'm'); };
  caps.set_cursor_style = [](int code) { return "\x1b[" + std::to_string(code) + " q"; };
  caps.shows_unicode = [](char32_t) { return true; };
  return caps;
}

// What one cell of the emulated terminal shows. Colours are ANSI numbers, -1 the default.
struct ShownCell {
  char32_t glyph = U' ';  // U'\0' in the second cell of a wide character
  std::string joined;     // the UTF-8 of what joined the glyph in its cluster
  bool continuation = false;
  int fore = -1;
  int back = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int rows, int columns, const TerminalCapabilities& caps)
      : rows_(rows),
        columns_(columns),
        bce_(caps.erases_in_background),
        wrap_(caps.auto_margins),
        cells_(static_cast<std::size_t>(rows * columns)) {}

  void Feed(std::string_view bytes) {
    for (char byte : bytes) Step(static_cast<unsigned char>(byte));
  }

  // A terminal of another size keeps what fits, as xterm does without reflowing.
  void Resize(int rows, int columns) {
    std::vector<ShownCell> cells(static_cast<std::size_t>(rows * columns));
    for (int r = 0; r < std::min(rows, rows_); ++r) {
      for (int c = 0; c < std::min(columns, columns_); ++c) {
        cells[static_cast<std::size_t>(r * columns + c)] = at(r, c);
      }
    }
    rows_ = rows;
    columns_ = columns;
    cells_ = std::move(cells);
    row_ = std::min(row_, rows - 1);
    column_ = std::min(column_, columns - 1);
    wrap_pending_ = false;
  }

  // 0-based.
  const ShownCell& at(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool cursor_very_visible() const { return cursor_very_visible_; }
  int cursor_style() const { return cursor_style_; }
  bool alternate_screen() const { return alternate_; }
  int bells() const { return bells_; }
  // What the terminal answers to the requests it was sent, since the last call.
  std::string TakeAnswers() { return std::exchange(answers_, {}); }
  // Whether scrolling is one of the errors; a terminal that a program scrolls on purpose, to
  // make room at the bottom, allows it.
  void AllowScrolling() { scrolling_allowed_ = true; }
  // Everything that the terminal did not understand, and every scroll.
  const std::vector<std::string>& errors() const { return errors_; }

  // Row `row` as text (UTF-8), for failure messages.
  std::string RowText(int row) const {
    std::string text;
    for (int c = 0; c < columns_; ++c) {
      if (!at(row, c).continuation) text += Utf8(at(row, c).glyph) + at(row, c).joined;
    }
    return text;
  }

 private:
  void Error(std::string what) {
    if (errors_.size() < 20) errors_.push_back(std::move(what));
  }

  ShownCell& cell(int row, int column) {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  ShownCell Blank() const {
    ShownCell blank;
    if (bce_) blank.back = pen_.back;
    return blank;
  }

  void Step(unsigned char byte) {
    if (byte < 0x80 || (byte & 0xc0) != 0x80)
      joinable_ = joinable_ && utf8_left_ == 0 && byte >= 0x80;
    if (!sequence_.empty()) return InSequence(byte);
    if (utf8_left_ > 0) {
      if ((byte & 0xc0) != 0x80) {
        Error("a cut-off UTF-8 character");
        utf8_left_ = 0;
      } else {
        code_point_ = code_point_ << 6 | (byte & 0x3f);
        if (--utf8_left_ == 0) Print(code_point_);
        return;
      }
    }
    switch (byte) {
      case 0x1b:
        sequence_ = "\x1b";
        return;
      case '\r':
        column_ = 0;
        wrap_pending_ = false;
        return;
      case '\b':
        column_ = std::max(column_ - 1, 0);
        wrap_pending_ = false;
        return;
      case '\n':
        LineFeed();
        return;
      case '\a':
        ++bells_;
        return;
      case 0x0e:  // SO: the line set
        line_set_ = true;
        return;
      case 0x0f:  // SI
        line_set_ = false;
        return;
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7f) return Error("control byte " + std::to_string(byte));
    if (byte < 0x80) return Print(byte);
    if (byte >= 0xc2 && byte <= 0xf4) {
      utf8_left_ = byte < 0xe0 ? 1 : byte < 0xf0 ? 2 : 3;
      code_point_ = byte & (0x7f >> (utf8_left_ + 1));
      return;
    }
    Error("invalid UTF-8 byte " + std::to_string(byte));
  }

  void InSequence(unsigned char byte) {
    sequence_ += char(byte);
    if (sequence_.size() == 2) {
      if (byte == '[' || byte == '(') return;
      return Unknown();
    }
    if (sequence_[1] == '(') {
      if (byte == '0' || byte == 'B') {
        line_set_ = byte == '0';
      } else {
        Unknown();
      }
      sequence_.clear();
      return;
    }
    if (byte >= 0x20 && byte <= 0x3f) {
      if (sequence_.size() > 40) Unknown();
      return;
    }
    if (byte >= 0x40 && byte <= 0x7e) {
      Csi(sequence_.substr(2, sequence_.size() - 3), char(byte));
    } else {
      Unknown();
    }
    sequence_.clear();
  }

  void Unknown() {
    std::string shown;
    for (unsigned char c : sequence_) {
      if (c >= 0x20 && c < 0x7f) {
        shown += char(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        shown += hex;
      }
    }
    Error("unknown sequence " + shown);
    sequence_.clear();
  }

  static std::vector<int> Numbers(std::string_view text) {
    std::vector<int> numbers{0};
    for (char c : text) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
      }
    }
    return numbers;
  }

  void Csi(const std::string& parameters, char final) {
    const bool is_private = !parameters.empty() && parameters[0] == '?';
    std::string body = is_private ? parameters.substr(1) : parameters;
    const bool space = !body.empty() && body.back() == ' ';
    if (space) body.pop_back();
    const std::vector<int> n = Numbers(body);
    const int first = n[0];
    const int count = std::max(first, 1);
    if (space) {
      if (final != 'q') return Unknown();
      cursor_style_ = first;
      return;
    }
    if (is_private) {
      if (final != 'h' && final != 'l' && final != 'c') return Unknown();
      const bool on = final == 'h';
      for (int mode : n) {
        if (final == 'c') continue;  // the linux console's cursor size
        switch (mode) {
          case 25:
            cursor_visible_ = on;
            break;
          case 12:
            cursor_very_visible_ = on;
            break;
          case 7:
            wrap_ = on;
            break;
          case 1049:
            alternate_ = on;
            if (on) std::fill(cells_.begin(), cells_.end(), ShownCell{});
            break;
          case 2004:
            break;
          default:
            return Unknown();
        }
      }
      return;
    }
    wrap_pending_ = wrap_pending_ && final == 'm';
    switch (final) {
      case 'H':
        row_ = std::clamp(first - 1, 0, rows_ - 1);
        column_ = std::clamp((n.size() > 1 ? n[1] : 1) - 1, 0, columns_ - 1);
        return;
      case 'A':
        row_ = std::max(row_ - count, 0);
        return;
      case 'B':
        row_ = std::min(row_ + count, rows_ - 1);
        return;
      case 'C':
        column_ = std::min(column_ + count, columns_ - 1);
        return;
      case 'D':
        column_ = std::max(column_ - count, 0);
        return;
      case 'J':
        for (int r = first == 2 ? 0 : row_; r < rows_; ++r) {
          for (int c = (first == 2 || r > row_) ? 0 : column_; c < columns_; ++c) {
            cell(r, c) = Blank();
          }
        }
        return;
      case 'K':
        for (int c = column_; c < columns_; ++c) cell(row_, c) = Blank();
        return;
      case '@':
        for (int i = 0; i < count; ++i) Insert(Blank());
        return;
      case 'h':
      case 'l':
        if (first == 4) {
          insert_ = final == 'h';
        } else if (first != 34) {  // tmux's cursor emphasis
          Unknown();
        }
        return;
      case 't':  // xterm's window title stack
        return;
      case 'n':  // a status request: 6 asks where the cursor is
        if (first == 6) {
          answers_ += "\x1b[" + std::to_string(row_ + 1) + ";" + std::to_string(column_ + 1) + "R";
        }
        return;
      case 'm':
        Sgr(n);
        return;
      default:
        return Unknown();
    }
  }

  void Sgr(const std::vector<int>& codes) {
    for (int code : codes) {
      if (code == 0) {
        pen_ = ShownCell{};
        line_set_ = line_set_;  // xterm's SGR 0 leaves the character set alone
      } else if (code == 1) {
        pen_.bold = true;
      } else if (code == 5) {
        pen_.blink = true;
      } else if (code == 7) {
        pen_.reverse = true;
      } else if (code == 4) {
        pen_.underline = true;
      } else if (code == 39) {
        pen_.fore = -1;
      } else if (code == 49) {
        pen_.back = -1;
      } else if (code >= 30 && code <= 37) {
        pen_.fore = code - 30;
      } else if (code >= 90 && code <= 97) {
        pen_.fore = code - 90 + 8;
      } else if (code >= 40 && code <= 47) {
        pen_.back = code - 40;
      } else if (code >= 100 && code <= 107) {
        pen_.back = code - 100 + 8;
      } else {
        Error("unknown SGR " + std::to_string(code));
      }
    }
  }

  // The glyph the terminal's line set shows for `letter`.
  static char32_t LineSetGlyph(char32_t letter) {
    switch (letter) {
      case 'q':
        return U'─';
      case 'x':
        return U'│';
      case 'l':
        return U'┌';
      case 'k':
        return U'┐';
      case 'm':
        return U'└';
      case 'j':
        return U'┘';
      case 't':
        return U'├';
      case 'u':
        return U'┤';
      case 'w':
        return U'┬';
      case 'v':
        return U'┴';
      case 'n':
        return U'┼';
      case 'a':
        return U'▒';
      case '0':
        return U'█';
      default:
        return letter;
    }
  }

  void Insert(const ShownCell& blank) {
    for (int c = columns_ - 1; c > column_; --c) cell(row_, c) = cell(row_, c - 1);
    cell(row_, column_) = blank;
  }

  void LineFeed() {
    wrap_pending_ = false;
    if (row_ < rows_ - 1) {
      ++row_;
      return;
    }
    if (!scrolling_allowed_) Error("the screen scrolled");
    std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
    for (int c = 0; c < columns_; ++c) cell(rows_ - 1, c) = Blank();
  }

  // Blanks what is left of a wide character when the cell at `column` is written.
  void BreakWide(int column) {
    if (cell(row_, column).continuation && column > 0 && !cell(row_, column - 1).continuation) {
      cell(row_, column - 1) = Blank();
    }
    if (column + 1 < columns_ && cell(row_, column + 1).continuation &&
        !cell(row_, column).continuation) {
      cell(row_, column + 1) = Blank();
    }
  }

  void Print(char32_t c) {
    if (Join(c)) return;
    const int width =
        line_set_ || c < 0x80 ? 1 : utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
    if (width == 0) return Error("a character of no width with nothing to join");
    if (wrap_pending_ && wrap_) {
      column_ = 0;
      LineFeed();
    }
    wrap_pending_ = false;
    if (width == 2 && column_ == columns_ - 1) {
      if (!wrap_) return Error("a wide character cut at the right edge");
      column_ = 0;
      LineFeed();
    }
    ShownCell shown = pen_;
    shown.glyph = line_set_ ? LineSetGlyph(c) : c;
    if (insert_) {
      Insert(ShownCell{});
      if (width == 2) Insert(ShownCell{});
    }
    BreakWide(column_);
    if (width == 2) BreakWide(column_ + 1);
    cell(row_, column_) = shown;
    last_row_ = row_;
    last_column_ = column_;
    last_code_point_ = c;
    grapheme_state_ = 0;
    if (width == 2) {
      ShownCell second = pen_;
      second.glyph = 0;
      second.continuation = true;
      cell(row_, ++column_) = second;
    }
    joinable_ = !line_set_;
    if (column_ < columns_ - 1) {
      ++column_;
    } else {
      wrap_pending_ = wrap_;
    }
  }

  // Puts `c` into the cluster of the character printed just before it, when it joins it there;
  // a flag's second half makes its cell wide.
  bool Join(char32_t c) {
    if (!joinable_ || line_set_) return false;
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(last_code_point_),
                                         static_cast<utf8proc_int32_t>(c), &grapheme_state_)) {
      return false;
    }
    ShownCell& joined = cell(last_row_, last_column_);
    const std::string before = Utf8(joined.glyph) + joined.joined;
    joined.joined += Utf8(c);
    last_code_point_ = c;
    const int was = FirstGrapheme(before).width;
    if (FirstGrapheme(before + Utf8(c)).width == 2 && was == 1) {
      if (last_column_ + 1 >= columns_) {
        Error("a cluster grew across the right edge");
      } else {
        BreakWide(last_column_ + 1);
        ShownCell second = joined;
        second.glyph = 0;
        second.joined.clear();
        second.continuation = true;
        cell(last_row_, last_column_ + 1) = second;
        if (column_ < columns_ - 1) {
          ++column_;
        } else {
          wrap_pending_ = wrap_;
        }
      }
    }
    return true;
  }

  int rows_, columns_;
  bool bce_;
  bool wrap_;
  std::vector<ShownCell> cells_;
  int row_ = 0, column_ = 0;
  bool wrap_pending_ = false;
  bool insert_ = false;
  bool line_set_ = false;
  bool alternate_ = false;
  ShownCell pen_;
  bool cursor_visible_ = true;
  bool cursor_very_visible_ = false;
  int cursor_style_ = 0;
  int bells_ = 0;
  bool scrolling_allowed_ = false;
  std::string answers_;
  std::string sequence_;
  int utf8_left_ = 0;
  char32_t code_point_ = 0;
  // The character printed last, while what comes next may still join it: nothing else came in
  // between.
  bool joinable_ = false;
  int last_row_ = 0, last_column_ = 0;
  char32_t last_code_point_ = 0;
  utf8proc_int32_t grapheme_state_ = 0;
  std::vector<std::string> errors_;
};

// What a cell of the model must look like: its glyph (the single-line twin of a box line where
// the terminal has no Unicode, or its ASCII stand-in; a '?' for a character beyond code page 437
// there) and its style on a terminal of `caps`. A wide character shows in two cells when the
// terminal is `width` columns wide, and as a blank when it is cut off.
inline ShownCell Expected(const ScreenModel& screen, int row, int column,
                          const TerminalCapabilities& caps, int width) {
  const Cell& cell = screen.at(row, column);
  const Glyph& glyph = Cp437Glyph(cell.code);
  ShownCell shown;
  const TerminalStyle look = StyleFor(cell, caps.depth);
  // The terminal's own colours are -1 here, as SGR 39 and 49 leave them.
  shown.fore = look.fore.is_default() ? -1 : AnsiColour(look.fore.pc(0));
  shown.back = look.back.is_default() ? -1 : AnsiColour(look.back.pc(0));
  shown.bold = look.bold;
  shown.blink = look.blink;
  shown.reverse = look.reverse;
  shown.underline = look.underline;
  if (!cell.text.empty() && caps.shows_unicode) {
    // A cell whose text would take other columns than the cell claims shows a stand-in.
    const auto text_of = [&screen](const Cell& c) {
      const std::string text = screen.Text(c);
      return IsCellText(text, c.width()) ? text : "?";
    };
    if (cell.text.continuation()) {
      const bool whole = column > 1 && screen.at(row, column - 1).text.wide() &&
                         text_of(screen.at(row, column - 1)) != "?";
      if (!whole) return shown;  // a blank
      shown.glyph = 0;
      shown.continuation = true;
      return shown;
    }
    if (cell.text.wide() && !(column < width && screen.at(row, column + 1).width() == 0)) {
      return shown;  // cut off: a blank
    }
    const std::string text = text_of(cell);
    char32_t first = 0;
    const std::size_t length = Utf8CharacterLength(text, first);
    shown.glyph = first;
    shown.joined = text.substr(length);
    return shown;
  }
  const bool unicode = caps.shows_unicode && caps.shows_unicode(glyph.unicode);
  // The line set's letter of each line shape, and what the letter draws.
  static constexpr char kLetters[] = " qxlkmjtuwvna0";
  static constexpr char32_t kLines[] = {0,    U'─', U'│', U'┌', U'┐', U'└', U'┘',
                                        U'├', U'┤', U'┬', U'┴', U'┼', U'▒', U'█'};
  const auto line = static_cast<std::size_t>(glyph.line);
  bool in_line_set = false;
  for (std::size_t i = 0; line != 0 && i + 1 < caps.line_set_pairs.size(); i += 2) {
    in_line_set = in_line_set || caps.line_set_pairs[i] == kLetters[line];
  }
  in_line_set = in_line_set && !caps.enter_line_set.empty() && !caps.exit_line_set.empty();
  if (unicode) {
    shown.glyph = glyph.unicode;
  } else {
    shown.glyph = in_line_set ? kLines[line] : static_cast<char32_t>(glyph.ascii);
  }
  return shown;
}

// Whether a user sees the same in both: the same glyph, and for a blank the same background;
// colours count only on a terminal that has them.
inline bool LooksAlike(const ShownCell& shown, const ShownCell& want, ColourDepth depth) {
  if (shown.glyph != want.glyph || shown.joined != want.joined) return false;
  // The second cell of a wide character shows in the look of the first.
  if (want.continuation || shown.continuation) return want.continuation == shown.continuation;
  const bool colours = depth != ColourDepth::None;
  const auto background = [colours](const ShownCell& c) {
    return c.reverse ? (colours ? c.fore : 1) : (colours ? c.back : 0);
  };
  if (want.glyph == U' ') return background(shown) == background(want);
  if (shown.bold != want.bold || shown.blink != want.blink || shown.reverse != want.reverse ||
      shown.underline != want.underline) {
    return false;
  }
  return !colours || (shown.fore == want.fore && shown.back == want.back);
}

struct Region {
  int top = 0;        // the terminal row of the model's first row
  int rows = kRows;   // model rows drawn
  int skip_row = -1;  // a terminal row not compared (the enlarge notice), or -1
};

// Whether the cell at `column` of the model's `row` is part of what a terminal `columns` wide,
// without a switch for its margins, would have to write in its bottom-right corner by inserting
// a neighbour that is not narrow: half a wide character cannot be inserted.
inline bool Uninsertable(const ScreenModel& screen, int row, int column, int columns) {
  if (columns > screen.columns()) return false;  // the corner lies beside the screen
  const auto narrow = [&](int c) { return c >= 1 && screen.at(row, c).width() == 1; };
  if (screen.at(row, columns).width() == 0) {
    return column >= columns - 1 && column <= columns && !narrow(columns - 2);
  }
  return column == columns && !narrow(columns - 1);
}

// The differences between what `terminal` shows and `screen` on a terminal of `caps`, over the
// part of the model that fits; empty when a user would see the screen. The bottom-right cell of
// a terminal that cannot write it without scrolling is left out.
inline std::vector<std::string> Differences(const EmulatedTerminal& terminal,
                                            const ScreenModel& screen,
                                            const TerminalCapabilities& caps, int rows, int columns,
                                            Region region = {}) {
  std::vector<std::string> found = terminal.errors();
  // Without a switch for the margins, the corner is written by inserting its left neighbour:
  // which needs a way to insert, and a neighbour.
  const bool can_insert = (!caps.insert_on.empty() && !caps.insert_off.empty()) ||
                          !caps.insert_character.empty() || caps.insert_characters;
  const bool no_margins =
      caps.auto_margins && (caps.margins_off.empty() || caps.margins_on.empty());
  const bool corner_unwritable = no_margins && (!can_insert || columns < 2);
  const int width = std::min(columns, screen.columns());
  for (int r = 0; r < std::min(region.rows, screen.rows()) && region.top + r < rows; ++r) {
    const int row = region.top + r;
    if (row == region.skip_row) continue;
    for (int c = 0; c < width; ++c) {
      if (corner_unwritable && row == rows - 1 && c == columns - 1) continue;
      if (no_margins && row == rows - 1 && Uninsertable(screen, r + 1, c + 1, columns)) continue;
      const ShownCell want = Expected(screen, r + 1, c + 1, caps, width);
      const ShownCell& shown = terminal.at(row, c);
      if (!LooksAlike(shown, want, caps.depth)) {
        found.push_back("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                        ": '" + Utf8(shown.glyph) + shown.joined + "' " +
                        std::to_string(shown.fore) + " on " + std::to_string(shown.back) +
                        (shown.reverse ? " reverse" : "") + ", not '" + Utf8(want.glyph) +
                        want.joined + "' " + std::to_string(want.fore) + " on " +
                        std::to_string(want.back) + (want.reverse ? " reverse" : "") +
                        "; the row shows " + terminal.RowText(row));
        if (found.size() > 10) return found;
      }
    }
  }
  const Cursor& cursor = screen.cursor;
  const int cursor_row = region.top + cursor.row - 1;
  const int cursor_column = std::min(cursor.column, screen.columns()) - 1;
  const bool shown = cursor.visible && cursor.row <= region.rows && cursor_row < rows &&
                     cursor_row != region.skip_row && cursor_column < width;
  if (terminal.cursor_visible() != shown) {
    found.push_back(std::string("the cursor is ") + (shown ? "hidden" : "shown"));
  } else if (shown) {
    if (terminal.cursor_row() != cursor_row || terminal.cursor_column() != cursor_column) {
      found.push_back("the cursor is at " + std::to_string(terminal.cursor_row() + 1) + "," +
                      std::to_string(terminal.cursor_column() + 1) + ", not " +
                      std::to_string(cursor_row + 1) + "," + std::to_string(cursor_column + 1));
    }
    const CursorShape shape = ShapeFor(cursor.start, cursor.stop);
    if (caps.set_cursor_style && terminal.cursor_style() != CursorStyleCode(shape)) {
      found.push_back("the cursor's style is " + std::to_string(terminal.cursor_style()));
    }
  }
  return found;
}

// The most bytes that bringing `terminal` to `screen` may cost: each cell that looks different
// (every cell, when the terminal is to be cleared first) placed, its look set from nothing and
// its glyph written, then the cursor placed and shaped, and a clear of the screen. Any renderer
// that draws only what changed stays below it.
inline std::size_t ByteBudget(const EmulatedTerminal& terminal, const ScreenModel& screen,
                              const TerminalCapabilities& caps, int rows, int columns,
                              Region region = {}, bool cleared = false) {
  std::size_t look = caps.exit_attributes.size() + caps.enter_bold.size() +
                     caps.enter_blink.size() + caps.enter_reverse.size() +
                     caps.enter_line_set.size() + caps.exit_line_set.size();
  if (caps.set_foreground) look += caps.set_foreground(15).size();
  if (caps.set_background) look += caps.set_background(7).size();
  std::size_t budget = caps.clear_screen.size() + caps.cursor_invisible.size();
  const int width = std::min(columns, screen.columns());
  for (int r = 0; r < std::min(region.rows, screen.rows()) && region.top + r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      const ShownCell want = Expected(screen, r + 1, c + 1, caps, width);
      const ShownCell& shown = terminal.at(region.top + r, c);
      // A renderer may write a cell that looks alike but is not the same (a blank in another
      // foreground colour): only the same cell is free.
      const bool same =
          shown.glyph == want.glyph && shown.joined == want.joined &&
          shown.continuation == want.continuation && shown.bold == want.bold &&
          shown.blink == want.blink && shown.reverse == want.reverse &&
          shown.underline == want.underline &&
          (caps.depth == ColourDepth::None || (shown.fore == want.fore && shown.back == want.back));
      if (!cleared && same) continue;
      budget += caps.cursor_address(region.top + r, c).size() + look + Utf8(want.glyph).size() +
                want.joined.size() + caps.margins_off.size() + caps.margins_on.size();
    }
  }
  budget += caps.cursor_address(rows - 1, width - 1).size() + caps.cursor_normal.size() +
            caps.cursor_very_visible.size();
  if (caps.set_cursor_style) budget += caps.set_cursor_style(1).size();
  return budget;
}

// A renderer and the emulated terminal that its bytes go to.
struct Drawn {
  explicit Drawn(TerminalCapabilities capabilities, int rows = kRows, int columns = kColumns)
      : caps(std::move(capabilities)),
        renderer(caps),
        terminal(rows, columns, caps),
        rows(rows),
        columns(columns) {
    terminal.Feed(renderer.Start());
  }

  // Renders `screen`, shows the bytes on the terminal and returns them.
  std::string Show(const ScreenModel& screen) {
    std::string bytes = renderer.Render(screen, rows, columns);
    terminal.Feed(bytes);
    return bytes;
  }
  // What differs between the terminal and `screen`, as one message ("" when nothing).
  std::string Wrong(const ScreenModel& screen, Region region = {}) const {
    std::string message;
    for (const std::string& difference :
         Differences(terminal, screen, caps, rows, columns, region)) {
      message += difference + "\n";
    }
    return message;
  }

  TerminalCapabilities caps;
  TerminalRenderer renderer;
  EmulatedTerminal terminal;
  int rows, columns;
};

}  // namespace maskfield::testing
