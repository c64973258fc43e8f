/*
 * Turns calls that write text into cells of a screen model and hands that model to the backend
 * when the program waits for a key. Plain text is written in runs through WriteFitted; other UTF-8
 * is checked whole, then written one grapheme at a time, a wide one as a cell and its
 * continuation. A filled row leaves the cursor in a pending column just past the last one, and the
 * move to the next row, with any scrolling, waits until something more is written. Keys pass
 * through Taken, which resizes the model before the caller sees a resize key.
 */
#include <maskfield/console/console.hpp>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/internal/picture.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

// The cursor shape the console has when the program starts, and gets back when it ends.
constexpr int kStartShape = 7;
// The least count at which the next compaction is set, so that a screen with few clusters is not
// compacted again for every few new ones.
constexpr std::size_t kLeastClustersToCompact = 256;
// What Unicode suggests to show a combining mark on when it has no base of its own.
constexpr std::string_view kNoBreakSpace = "\u00A0";

constexpr std::string_view kPictureMask = "#########.##";

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); });
}

// A blank in the colours of `cell`: what is left of a wide character when half of it is
// overwritten.
Cell BlankIn(const Cell& cell) {
  return Cell{' ', cell.fore, cell.back, cell.attributes};
}

}  // namespace

Console::Console(Backend& backend) : Console(backend, kRows, kColumns) {}

Console::Console(Backend& backend, int rows, int columns)
    : backend_(backend), screen_(rows, columns) {
  screen_.cursor = Cursor{1, 1, false, kStartShape, kStartShape};
}

void Console::PlaceCursor(std::optional<int> row, std::optional<int> column,
                          std::optional<int> visible, std::optional<int> start,
                          std::optional<int> stop) {
  // Every argument is checked before anything changes, so a rejected call leaves the cursor as
  // it was.
  const bool valid = (!row || InRange(*row, 1, screen_.rows())) &&
                     (!column || InRange(*column, 1, screen_.columns())) &&
                     (!visible || InRange(*visible, 0, 1)) && (!start || InRange(*start, 0, 31)) &&
                     (!stop || InRange(*stop, 0, 31)) && (start || !stop);
  if (!valid) IllegalFunctionCall("PlaceCursor");

  Cursor& cursor = screen_.cursor;
  if (row) cursor.row = *row;
  if (column) cursor.column = *column;
  if (visible) cursor.visible = *visible == 1;
  // A start given alone also sets the stop, which makes a cursor of one line; a stop without a
  // start was rejected above.
  if (start) {
    cursor.start = *start;
    cursor.stop = stop.value_or(*start);
  }
}

// The pending column counts as off the screen here; only writing can bring the cursor there.
void Console::MoveCursor(int row, int column) {
  if (!InRange(row, 1, screen_.rows()) || !InRange(column, 1, screen_.columns())) {
    throw std::invalid_argument("MoveCursor: row " + std::to_string(row) + ", column " +
                                std::to_string(column) + " is off the " +
                                std::to_string(screen_.columns()) + "x" +
                                std::to_string(screen_.rows()) + " screen");
  }
  screen_.cursor.row = row;
  screen_.cursor.column = column;
}

void Console::ShowCursor(bool visible) {
  screen_.cursor.visible = visible;
}

void Console::SetCursorShape(CursorShape shape) {
  screen_.cursor.start = shape == CursorShape::Block ? 0 : kStartShape;
  screen_.cursor.stop = shape == CursorShape::Block ? 15 : kStartShape;
}

void Console::SetColours(int fore, int back) {
  if (!InRange(fore, 0, 31) || !InRange(back, 0, 15)) IllegalFunctionCall("SetColours");
  // Foregrounds 16-31 are colours 0-15 with blinking: 20 is colour 4, blinking. Backgrounds 8-15
  // are shown as 0-7, so 12 appears as 4, while back_ keeps the number given.
  fore_ = fore % 16;
  back_ = back;
  shown_back_ = back % 8;
  attributes_ = CellAttributes{.blink = fore >= 16};
}

void Console::SetLook(Colour fore, Colour back, CellAttributes attributes) {
  fore_ = fore;
  back_ = back;
  // Unlike SetColours, the background is shown as given, without folding it to eight colours.
  shown_back_ = back;
  attributes_ = attributes;
}

void Console::ClearScreen() {
  screen_.Fill(Blank());
  // Only after the fill, when no cell holds a cluster handle any more.
  screen_.ClearClusters();
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
}

void Console::WriteText(std::string_view text) {
  WriteFitted(text);
}

void Console::WriteLine(std::string_view text) {
  WriteFitted(text);
  // If the text filled the row exactly, the cursor is still pending on it, so this moves down one
  // row and leaves no empty row between.
  LineAdvance();
}

void Console::WriteUtf8(std::string_view text) {
  if (IsAscii(text)) return WriteFitted(text);
  // Checked whole before anything is written, so that bad text changes nothing.
  std::size_t columns = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const Grapheme grapheme = FirstGrapheme(rest);
    if (grapheme.length == 0 || grapheme.control) {
      const std::size_t place = text.size() - rest.size() + 1;
      throw std::invalid_argument(
          std::string(grapheme.length == 0 ? "invalid UTF-8" : "a control character") +
          " at byte " + std::to_string(place) + " of \"" + VisibleText(text) +
          "\" cannot be written on the screen");
    }
    columns += static_cast<std::size_t>(grapheme.width);
    rest.remove_prefix(grapheme.length);
  }
  // Fitted by the columns the whole text takes, not its bytes, before the first grapheme is
  // written.
  Fit(columns);
  WriteGraphemes(text);
}

void Console::WriteUtf8Line(std::string_view text) {
  WriteUtf8(text);
  LineAdvance();
}

// Keeps the top left part that both sizes share and fills the rest with blanks in the current
// colours.
void Console::Resize(int rows, int columns) {
  ScreenModel resized(rows, columns);
  resized.Fill(Blank());
  const int kept_rows = std::min(rows, screen_.rows());
  const int kept_columns = std::min(columns, screen_.columns());
  for (int row = 1; row <= kept_rows; ++row) {
    const std::span<const Cell> old_row = screen_.Row(row).first(std::size_t(kept_columns));
    const std::span<Cell> new_row = resized.EditRow(row, 1, kept_columns);
    std::copy(old_row.begin(), old_row.end(), new_row.begin());
    Cell& last = new_row.back();
    if (last.text.wide()) last = BlankIn(last);  // its continuation is cut off
  }
  const Cursor& cursor = screen_.cursor;
  resized.cursor = cursor;
  resized.cursor.row = std::min(cursor.row, rows);
  // A pending cursor stays pending at the new width: 81 on 80 columns becomes 101 on 100. Any
  // other is held within the new row, so column 60 on a screen cut to 40 becomes 41, the pending
  // column.
  resized.cursor.column = cursor.column == screen_.pending_column()
                              ? resized.pending_column()
                              : std::min(cursor.column, resized.pending_column());
  // The copied cells still carry handles into the old screen's clusters, so those are taken over
  // before compacting and before the old model is replaced.
  resized.ShareClusters(screen_);
  resized.CompactClusters();
  screen_ = std::move(resized);
}

void Console::WriteInteger(std::int16_t value) {
  // Widened first so that the magnitude of -32768 fits.
  const int wide = value;
  // A sign or a space comes first and a space last: 42 is written as " 42 " and -5 as "-5 ".
  std::string form = wide < 0 ? "-" : " ";
  form += std::to_string(wide < 0 ? -wide : wide);
  form += ' ';
  WriteFitted(form);
}

void Console::WritePicture(std::string_view picture, double value) {
  if (picture != kPictureMask) IllegalFunctionCall("WritePicture");
  // Written one by one, so a number that meets the end of the row is split there, where
  // WriteFitted would first move to a new row.
  for (char c : FormatPicture(value)) WriteChar(static_cast<unsigned char>(c));
  LineAdvance();
}

// Reports a pending cursor where the next character would land, without moving it: the row below,
// or the last scrolling row when that write would scroll. CursorColumn gives 1 in the same case.
int Console::CursorRow() const {
  const Cursor& cursor = screen_.cursor;
  if (cursor.column != screen_.pending_column()) return cursor.row;
  return cursor.row >= LastScrollingRow() ? LastScrollingRow() : cursor.row + 1;
}

int Console::CursorColumn() const {
  const Cursor& cursor = screen_.cursor;
  return cursor.column == screen_.pending_column() ? 1 : cursor.column;
}

std::string Console::ReadKeyNoWait() {
  return Taken(backend_.PollKey());
}

std::string Console::WaitForKey() {
  // The backend gets the screen model here, while the polling call above passes it nothing.
  return Taken(backend_.WaitKey(screen_));
}

// The key is returned even when it is the resize notice, so callers can redraw; if the backend
// knows no size, the screen stays as it is.
std::string Console::Taken(std::string key) {
  if (key == key::Resized) {
    if (const std::optional<ScreenSize> size = backend_.Size()) Resize(size->rows, size->columns);
  }
  return key;
}

void Console::DiscardPendingKeys() {
  backend_.DiscardPendingKeys();
}

void Console::SoundBell() {
  backend_.Bell();
}

std::string Console::TodaysDate() {
  return backend_.Today();
}

// Does not return: the cursor is made visible with its starting shape, then the exception unwinds
// to whoever catches ProgramEnd.
void Console::EndProgram() {
  screen_.cursor.visible = true;
  screen_.cursor.start = kStartShape;
  screen_.cursor.stop = kStartShape;
  throw ProgramEnd{0};
}

Cell Console::Blank() const {
  return Cell{' ', fore_, shown_back_, attributes_};
}

void Console::WriteChar(unsigned char code) {
  Cursor& cursor = screen_.cursor;
  if (cursor.column == screen_.pending_column()) LineAdvance();
  // Must come before the cell is replaced, since BreakWide reads the old contents to find the
  // other half.
  if (!screen_.at(cursor.row, cursor.column).text.empty()) BreakWide(cursor.row, cursor.column);
  Cell cell = Blank();
  cell.code = code;
  screen_.Set(cursor.row, cursor.column, cell);
  ++cursor.column;  // after the last column this is the pending position
}

// Needs at least one code, a cursor not in the pending column and room for the whole run in the
// row; WriteFitted cuts its pieces to that.
void Console::WriteRun(std::string_view codes) {
  // A run within the row, written at once: the same cells as WriteChar makes one by one.
  Cursor& cursor = screen_.cursor;
  const int row = cursor.row;
  const int first = cursor.column;
  const int count = static_cast<int>(codes.size());
  // Only the two ends can cut a wide character in half; one lying wholly inside the run is
  // overwritten with both halves.
  if (!screen_.at(row, first).text.empty()) BreakWide(row, first);
  if (!screen_.at(row, first + count - 1).text.empty()) BreakWide(row, first + count - 1);
  Cell cell = Blank();
  const std::span<Cell> cells = screen_.EditRow(row, first, count);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    cell.code = static_cast<unsigned char>(codes[i]);
    cells[i] = cell;
  }
  cursor.column += count;
}

void Console::WriteWide(Cell cell, int width) {
  Cursor& cursor = screen_.cursor;
  if (cursor.column == screen_.pending_column()) LineAdvance();
  if (width == 2 && cursor.column == screen_.columns()) {
    // One cell left: it is blanked and the character starts the next row, as on terminals.
    WriteChar(' ');
    LineAdvance();
  }
  // Each covered cell may belong to a different wide character: with wide ones at columns 10-11
  // and 12-13, writing at 11 blanks 10 and 13.
  for (int column = cursor.column; column < cursor.column + width; ++column) {
    if (!screen_.at(cursor.row, column).text.empty()) BreakWide(cursor.row, column);
  }
  screen_.Set(cursor.row, cursor.column, cell);
  if (width == 2) {
    Cell continuation = cell;
    continuation.text = CellText::Continuation();
    screen_.Set(cursor.row, cursor.column + 1, continuation);
  }
  cursor.column += width;
}

// Blanks only the other half of a wide character, in that half's own colours; the cell at (row,
// column) is left for the caller to overwrite.
void Console::BreakWide(int row, int column) {
  const Cell& cell = screen_.at(row, column);
  if (cell.text.continuation() && column > 1) {
    const Cell& left = screen_.at(row, column - 1);
    if (left.text.wide()) screen_.Set(row, column - 1, BlankIn(left));
  } else if (cell.text.wide() && column < screen_.columns()) {
    const Cell& right = screen_.at(row, column + 1);
    if (right.text.continuation()) screen_.Set(row, column + 1, BlankIn(right));
  }
}

// Picks the simplest form that can hold the grapheme: a code page code, as for "A"; else a single
// code point, as for "李"; else an interned cluster, for several code points or a mark with no
// base. The last two keep '?' as their code.
Cell Console::CellOf(std::string_view grapheme, bool has_base, int width) {
  Cell cell = Blank();
  char32_t c = 0;
  const bool single = Utf8CharacterLength(grapheme, c) == grapheme.size();
  if (single && has_base) {
    if (const std::optional<unsigned char> code = Cp437FromUnicode(c)) {
      cell.code = *code;
      return cell;
    }
  }
  cell.code = '?';
  if (single && has_base) {
    cell.text = CellText::CodePoint(c, width == 2);
    return cell;
  }
  // Compacting is done before Intern because the new handle is in no cell until the caller writes
  // it. The next threshold is twice what is left, but at least 256: 100 clusters left give 256,
  // and 300 give 600.
  if (screen_.cluster_count() >= compact_clusters_at_) {
    screen_.CompactClusters();
    compact_clusters_at_ = std::max(kLeastClustersToCompact, 2 * screen_.cluster_count());
  }
  ClusterHandle handle = 0;
  if (has_base) {
    handle = screen_.Intern(grapheme);
  } else {
    std::string shown(kNoBreakSpace);
    shown += grapheme;
    handle = screen_.Intern(shown);
  }
  cell.text = CellText::Cluster(handle, width == 2);
  return cell;
}

// Relies on the check in WriteUtf8: invalid UTF-8 has length 0, which would never shorten the text
// and so never end the loop.
void Console::WriteGraphemes(std::string_view text) {
  while (!text.empty()) {
    const Grapheme grapheme = FirstGrapheme(text);
    const std::string_view bytes = text.substr(0, grapheme.length);
    text.remove_prefix(grapheme.length);
    const Cell cell = CellOf(bytes, grapheme.has_base, grapheme.width);
    if (cell.text.empty()) {
      WriteChar(cell.code);
    } else {
      WriteWide(cell, grapheme.width);
    }
  }
}

void Console::LineAdvance() {
  Cursor& cursor = screen_.cursor;
  cursor.column = 1;
  // A cursor below the scrolling rows also scrolls them and ends in the last of them.
  if (cursor.row >= LastScrollingRow()) {
    Scroll();
    cursor.row = LastScrollingRow();
  } else {
    ++cursor.row;
  }
}

void Console::Scroll() {
  screen_.ScrollUp(1, LastScrollingRow(), Blank());
}

// Starts a new row when the text does not fit in the rest of this one. On 80 columns with the
// cursor at 75 the room is 81 - 75 = 6, so six columns stay and seven move down. At column 1 a new
// row would give no more room, so the text is left to wrap.
void Console::Fit(std::size_t columns) {
  const int room = screen_.pending_column() - screen_.cursor.column;
  if (columns > static_cast<std::size_t>(room) && screen_.cursor.column != 1) LineAdvance();
}

void Console::WriteFitted(std::string_view text) {
  if (text.empty()) return;
  Fit(text.size());
  while (!text.empty()) {
    Cursor& cursor = screen_.cursor;
    // Advancing at the top of the loop means a piece that just fills the row does not scroll until
    // more follows: 200 characters from column 1 of 80 go out as 80, 80 and 40, with two advances.
    if (cursor.column == screen_.pending_column()) LineAdvance();
    const auto room = static_cast<std::size_t>(screen_.pending_column() - cursor.column);
    const std::size_t count = std::min(room, text.size());
    WriteRun(text.substr(0, count));
    text.remove_prefix(count);
  }
}

}  // namespace maskfield
