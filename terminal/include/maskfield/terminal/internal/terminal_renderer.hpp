#pragma once
// Brings a terminal from what it shows to a new screen model with as few bytes as it can:
// only the cells that changed, a cursor move only where the cursor is not already, attributes
// only where they differ from the terminal's current ones. It draws the whole screen from the
// terminal's top-left, or the model's first rows inline, from a given terminal row. It knows the
// terminal only through the capability strings it is given, so it writes nothing itself and
// needs no terminal to test.
//
// A terminal that takes UTF-8 gets every cell as UTF-8, a wide character once for its two cells
// (the widths are utf8proc's, as the model's); one that does not gets the code page 437
// characters as its own character set allows, and a '?' in each cell of anything else.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <maskfield/console/screen_model.hpp>
#include <maskfield/terminal/internal/shown_cells.hpp>
#include <maskfield/terminal/internal/terminal_style.hpp>

namespace maskfield {

// What a terminal can do, as the bytes that do it ("" when it cannot). Padding is already
// removed. Parametrised capabilities are functions; an empty function is a missing capability.
struct TerminalCapabilities {
  std::string clear_screen;           // clear: blank screen, cursor home
  std::string exit_attributes;        // sgr0
  std::string enter_bold;             // bold
  std::string enter_blink;            // blink
  std::string enter_reverse;          // rev
  std::string enter_underline;        // smul
  std::string enter_dim;              // dim
  std::string enter_italic;           // sitm
  std::string original_pair;          // op: the terminal's own foreground and background
  std::string enter_line_set;         // smacs
  std::string exit_line_set;          // rmacs
  std::string enable_line_set;        // enacs, sent once at the start
  std::string line_set_pairs;         // acsc: each line-drawing letter, then the terminal's byte
  std::string cursor_invisible;       // civis
  std::string cursor_normal;          // cnorm
  std::string cursor_very_visible;    // cvvis
  std::string margins_off;            // rmam
  std::string margins_on;             // smam
  std::string insert_on;              // smir
  std::string insert_off;             // rmir
  std::string insert_character;       // ich1: a blank opened at the cursor
  std::string carriage_return;        // cr
  std::string cursor_left;            // cub1
  std::string cursor_right;           // cuf1
  std::string clear_to_line_end;      // el
  bool auto_margins = false;          // am: writing the last column wraps (and may scroll)
  bool erases_in_background = false;  // bce: cleared cells take the current background
  ColourDepth depth = ColourDepth::None;
  std::function<std::string(int row, int column)> cursor_address;  // cup, 0-based
  std::function<std::string(int count)> cursor_right_by;           // cuf
  std::function<std::string(int count)> cursor_left_by;            // cub
  std::function<std::string(int count)> cursor_up_by;              // cuu
  std::function<std::string(int count)> cursor_down_by;            // cud
  std::function<std::string(int count)> insert_characters;         // ich
  std::function<std::string(int colour)> set_foreground;           // setaf
  std::function<std::string(int colour)> set_background;           // setab
  std::function<std::string(int code)> set_cursor_style;           // Ss; 0 is the terminal's own
  // Whether the terminal shows this Unicode character in one cell; empty outside UTF-8. A
  // terminal with it takes UTF-8: the code page 437 characters it shows go as Unicode, and
  // every character beyond code page 437 goes as it is.
  std::function<bool(char32_t)> shows_unicode;
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(TerminalCapabilities capabilities);

  // The bytes that take the terminal over (the line set enabled); the next Render clears the
  // screen and draws it all. What the terminal showed before is forgotten.
  std::string Start();
  // From now on only rows 1 to `rows` of the model are drawn, from the terminal's row `top`
  // (0-based) down, among what the shell has written: no notice on a small terminal, and Clear
  // clears only those rows. The next Render draws them all.
  void SetRegion(int top, int rows);
  // Has the next Render clear the screen, then draw everything: for a terminal that others may
  // have drawn on. The screen is cleared in the look of its most common blank where nothing
  // lies beside or below it, else in light grey on black; a region's rows are cleared in the
  // terminal's own colours.
  void Clear();
  // Forgets what the terminal shows, so that the next Render draws every cell again (over what
  // is there, without clearing first): for a terminal that changed its size.
  void Invalidate();
  // The bytes that bring a terminal of `rows` x `columns` to `screen`, valid until the next call
  // (the buffer is kept from frame to frame). A terminal smaller than the screen shows what
  // fits, and its last row that fits asks to be enlarged. Only the cells that the screen marks
  // as changed since the last frame are visited, when the same screen was drawn last.
  const std::string& Render(const ScreenModel& screen, int rows, int columns);
  // The bytes that leave the terminal plain for the shell: its own cursor and cursor shape,
  // normal attributes, and the cursor on a blank bottom row (`rows` tall); or, with
  // `clear_screen`, the whole screen cleared in the terminal's own colours, for a terminal
  // without an alternate screen, where the program's last screen would otherwise stay. The
  // state is forgotten.
  std::string Finish(int rows, bool clear_screen = false);
  // Only normal attributes, the terminal's own cursor shape and a cursor shown: for a terminal
  // that the shell has taken back already and may have written on. The state is forgotten.
  std::string Release();
  // The same for a region: its rows cleared in the terminal's own colours and the cursor at
  // the terminal's `row` and `column` (0-based), where the shell's output goes on. Where the
  // terminal's cursor is known to stand on a row of the region, the moves are made from there
  // (the shell's row as many rows above the region's top as `row` is): a terminal that has
  // moved its lines in a resize not yet told keeps the cursor on its line.
  std::string FinishRegion(int row, int column);
  // Inline: the columns from the left edge that Render has written since the region's rows were
  // last cleared (blanks in the terminal's own colours need no writing there).
  int drawn_width() const { return drawn_width_; }
  // The model row (0-based) where the terminal's cursor stands, when that is known.
  std::optional<int> cursor_row() const { return row_; }

 private:
  struct Look {
    TerminalStyle style;
    bool line_set = false;
  };
  struct GlyphBytes {
    std::string bytes;
    bool line_set = false;
  };
  // A glyph in its look: what one cell shows, or two for a wide character. The second cell of a
  // wide character is covered: nothing is written for it.
  struct Piece {
    std::string glyph;
    Look look;
    int width = 1;
    bool covered = false;
  };
  enum class Visibility { Unknown, Hidden, Normal, Very };

  void Forget();
  // Normal attributes and the terminal's own cursor shape.
  void Plain();
  // The terminal row of the model's (0-based) `row`.
  int TerminalRow(int row) const { return top_ + row; }
  // A blank in the terminal's own background, as clearing leaves a cell.
  bool IsOwnBlank(const Cell& cell) const;
  // Clears the screen for `screen`, as Clear asked.
  void ClearFor(const ScreenModel& screen, int visible_rows, int width);
  Look LookOf(const Cell& cell) const;
  // Whether the two pieces look the same on this terminal (on one without colours, two that
  // differ only in colour do).
  bool ShowsAlike(const Piece& a, const Piece& b) const;
  // What `cell` shows, with its neighbours on the terminal (null at the row's start, or beyond
  // what the terminal shows) and `clusters` those of its screen.
  Piece PieceOf(const Cell* left, const Cell& cell, const Cell* right,
                const ClusterStore& clusters) const;
  // The piece of the model's cell at (0-based) `row` and `column`, `width` columns shown.
  Piece ModelPiece(const ScreenModel& screen, int row, int column, int width) const;
  // The UTF-8 of a cell beyond code page 437, or "?" for one that cannot be shown as it claims.
  std::string UnicodeGlyph(const Cell& cell, const ClusterStore& clusters) const;
  // The piece that the terminal shows now at `column` of the model's `row`, when it is known.
  std::optional<Piece> ShownPiece(int row, int column, int width) const;
  // Writing `width` cells from `column` over what the terminal shows: the other half of a wide
  // character they cut is blanked by the terminal, and so no longer known.
  void BreakShown(int row, int column, int width);
  // Marks the cell at `column` of the model's `row` as not known, to be drawn again.
  void Unknow(int row, int column);
  // Follows the screen to a new cluster store, when it has started one.
  void TakeClusters(const ScreenModel& screen);
  // Brings the cells `first` to `last` (0-based, `last` excluded) of the model's `row` to the
  // terminal, `width` columns of it shown.
  void DrawSpan(const ScreenModel& screen, int row, int first, int last, int width);
  // Whether the terminal's attributes are those of `look` already.
  bool Matches(const Look& look) const;
  bool Writable(int row, int column, int width = 1) const;
  // Writes what brings the terminal's attributes to `look`.
  void SetLook(const Look& look);
  void MoveTo(int row, int column);
  // Whether the bottom-right cell can be written by inserting the cell left of it.
  bool CanInsert() const;
  // Writes one cell, minding the last column and the corner; `left` is what the cell to its
  // left shows, which writing the corner may need.
  void Put(int row, int column, const Piece& piece, const Piece& left);
  // The piece shown left of `column` on a screen row, as the terminal shows it now.
  Piece ShownLeftOf(int row, int column) const;
  void PutNotice(int row, int columns);
  void PlaceCursor(const ScreenModel& screen, int row, int column);
  std::string Notice() const;

  TerminalCapabilities caps_;
  std::array<GlyphBytes, 256> glyphs_{};
  bool uses_line_set_ = false;

  // What the terminal shows now, cell by cell of the model: a cell whose look is not known has
  // the text CellText::Unknown(). Its clusters are those of clusters_.
  ShownCells shown_;
  std::shared_ptr<const ClusterStore> clusters_;
  // The screen last drawn and its version then: the next frame visits what changed since.
  std::uint64_t identity_ = 0;
  std::uint64_t version_ = 0;
  bool visit_all_ = true;
  // The cells of each row that the next frame visits whatever changed: cells made unknown and
  // cells that could not be written.
  std::vector<ChangedSpan> revisit_;
  bool any_revisit_ = false;
  std::vector<int> rows_to_visit_;  // kept from frame to frame, so that a frame allocates nothing
  int model_rows_ = kRows, model_columns_ = kColumns;
  bool notice_shown_ = false;
  bool clear_pending_ = false;
  std::optional<int> row_, column_;  // the terminal's cursor, when known
  bool attributes_known_ = false;
  Look current_{};
  std::optional<Colour> fore_, back_;
  std::optional<bool> line_set_on_;
  Visibility visibility_ = Visibility::Unknown;
  std::optional<int> style_code_;  // the cursor shape last sent
  bool style_sent_ = false;        // a shape was sent since the start
  int rows_ = kRows, columns_ = kColumns;
  int top_ = 0;  // the terminal row of the model's first row
  int drawn_width_ = 0;
  int region_rows_ = 0;  // the model rows drawn inline (at most the model's), or 0 for all
  std::string out_;
};

}  // namespace maskfield
