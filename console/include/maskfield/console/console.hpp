#pragma once
// The console: the screen model and its writing rules, the keyboard and the date. All drawing and
// reading of the program goes through one Console, passed by reference to whatever uses it.
//
// The screen has any size within the limits of maskfield/console/screen_model.hpp (kRows x
// kColumns by default). Its byte interface (WriteText, WriteLine) writes code page 437 codes, one a
// cell; its UTF-8 interface (WriteUtf8) writes any character, a grapheme cluster a cell or two. The
// last row is outside the scrolling area.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/backend.hpp>
#include <maskfield/console/cursor_shape.hpp>
#include <maskfield/console/screen_model.hpp>

namespace maskfield {

class Console {
 public:
  // Starts as a console does when the program starts: colours 7 on 0, the cursor hidden with the
  // shape 7 to 7, the screen blank. The screen has the default size, or `rows` x `columns` (within
  // the limits, else std::invalid_argument); its scrolling area is every row but the last.
  explicit Console(Backend& backend);
  Console(Backend& backend, int rows, int columns);

  // Each argument given replaces that part of the cursor; a part left out keeps its value. A start
  // scan line without a stop sets both. A row and column on the screen, visible 0 or 1, scan lines
  // 0-31; anything else is the fatal error "Illegal function call".
  void PlaceCursor(std::optional<int> row, std::optional<int> column,
                   std::optional<int> visible = std::nullopt,
                   std::optional<int> start = std::nullopt, std::optional<int> stop = std::nullopt);
  // The same, one part at a time. A row and column on the screen, else
  // std::invalid_argument naming them; a Line is scan lines 7 to 7, a Block 0 to 15.
  void MoveCursor(int row, int column);
  void ShowCursor(bool visible);
  void SetCursorShape(CursorShape shape);
  // The colours of what is written and cleared from now on, as PC colour numbers: foreground
  // 0-31 (16 and up the same colours blinking), background 0-15 (taken modulo 8); no other
  // attributes. Anything else is the fatal error "Illegal function call".
  void SetColours(int fore, int back);
  // The same as colours, either of them possibly Colour::Default, the terminal's own, and with
  // the attributes to show. Unlike SetColours, a background 8-15 is that bright colour.
  void SetLook(Colour fore, Colour back, CellAttributes attributes);
  // Fills the screen with blanks in the current colours and puts the cursor at row 1, column 1.
  void ClearScreen();
  // Writes `text` at the cursor in the current colours, without a line break; the cursor ends
  // after it, each byte a code page 437 character in one cell. A text longer than the rest of the
  // row starts at column 1 of the next row, unless the cursor already stands in column 1. A line
  // break from the last two rows scrolls the scrolling area up.
  void WriteText(std::string_view text);
  // WriteText, then a line break to column 1 of the next row.
  void WriteLine(std::string_view text);
  // Writes UTF-8 `text` as WriteText does, each grapheme cluster in one cell, or in two for a
  // wide character; the fit rule counts columns. A character that code page 437 has is stored
  // as its code, as WriteText would. A wide character with only the last column left goes to
  // the start of the next row, and the last column is blanked; after a character that ends in
  // the last column, the cursor is at the pending position as after any other. Text that is not
  // UTF-8 or holds a control character is std::invalid_argument, and nothing is written.
  void WriteUtf8(std::string_view text);
  // WriteUtf8, then a line break.
  void WriteUtf8Line(std::string_view text);
  // Writes `value` as the console's number form: "-" or a blank, the digits, then a blank.
  void WriteInteger(std::int16_t value);
  // Writes `value` through `picture`, then a line advance. Only "#########.##" is supported.
  void WritePicture(std::string_view picture, double value);
  // The position as the next character will use it (the pending position reads as column 1).
  int CursorRow() const;
  int CursorColumn() const;

  // "" when no key is waiting, else one key text (maskfield/console/keys.hpp). Never waits.
  std::string ReadKeyNoWait();
  // The same as calling ReadKeyNoWait until it is not empty, but sleeping while nothing happens.
  // A backend that sizes the console to its screen gives key::Resized when that screen changed
  // size: the console has the new size (see Resize) by the time the key is returned.
  std::string WaitForKey();
  void DiscardPendingKeys();
  void SoundBell();
  // mm-dd-yyyy.
  std::string TodaysDate();
  // Asks the backend for clicks as input, or for none (Backend::WantClicks).
  void WantClicks(bool wanted) { backend_.WantClicks(wanted); }
  // Shows the cursor again with the shape it had at the start and ends the program (exit code 0)
  // by throwing ProgramEnd to the program's entry.
  [[noreturn]] void EndProgram();

  // Changes the screen's size (within the limits, else std::invalid_argument). What fits stays
  // top-left; new cells are blanks in the current colours; a wide character cut in half by the
  // new right edge becomes a blank. The cursor keeps its place, drawn in to the new edges (a
  // column beyond the last is the pending position).
  void Resize(int rows, int columns);
  int rows() const { return screen_.rows(); }
  int columns() const { return screen_.columns(); }

  const ScreenModel& screen() const { return screen_; }
  // The current colours and attributes: a blinking foreground (SetColours with 16-31) is its
  // colour 0-15 with the blink attribute, and the background is as it was set (0-15).
  Colour fore() const { return fore_; }
  Colour back() const { return back_; }
  CellAttributes attributes() const { return attributes_; }

 private:
  // `key` as returned to the program: a resize taken first.
  std::string Taken(std::string key);
  void WriteChar(unsigned char code);
  // Writes `codes` from the cursor on, all within its row.
  void WriteRun(std::string_view codes);
  // Writes a cell of width 1 or 2 at the cursor, as WriteChar does.
  void WriteWide(Cell cell, int width);
  // Before a cell is overwritten: the other half of a wide character it is part of becomes a
  // blank, as terminals do.
  void BreakWide(int row, int column);
  // Makes the fit rule's line advance for a text of `columns` columns.
  void Fit(std::size_t columns);
  void WriteGraphemes(std::string_view text);
  void LineAdvance();
  void Scroll();
  void WriteFitted(std::string_view text);
  int LastScrollingRow() const { return screen_.rows() - 1; }
  // A space in the current colours, as clearing and scrolling leave it.
  Cell Blank() const;

  // The cell of one grapheme cluster of `width` columns, in the current colours.
  Cell CellOf(std::string_view grapheme, bool has_base, int width);

  Backend& backend_;
  ScreenModel screen_;
  // The screen's clusters are compacted when there are this many: their number stays in
  // proportion to what the screen shows, and looking one up stays cheap.
  std::size_t compact_clusters_at_ = 256;
  Colour fore_ = 7;
  Colour back_ = 0;
  // What cells take: SetColours reduces the background modulo 8, SetLook does not.
  Colour shown_back_ = 0;
  CellAttributes attributes_{};
};

}  // namespace maskfield
