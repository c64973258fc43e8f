#include <maskfield/console/console.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/internal/picture.hpp>

namespace maskfield {

namespace {

// The cursor shape the console has when the program starts, and gets back when it ends.
constexpr int kStartShape = 7;
constexpr int kLastScrollingRow = 24;

constexpr std::string_view kPictureMask = "#########.##";

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

Console::Console(Backend& backend) : backend_(backend) {
  screen_.cursor = Cursor{1, 1, false, kStartShape, kStartShape};
}

void Console::PlaceCursor(std::optional<int> row, std::optional<int> column,
                          std::optional<int> visible, std::optional<int> start,
                          std::optional<int> stop) {
  // Every argument is checked before anything changes, so a rejected call leaves the cursor as
  // it was.
  const bool valid = (!row || InRange(*row, 1, kRows)) &&
                     (!column || InRange(*column, 1, kColumns)) &&
                     (!visible || InRange(*visible, 0, 1)) && (!start || InRange(*start, 0, 31)) &&
                     (!stop || InRange(*stop, 0, 31)) && (start || !stop);
  if (!valid) IllegalFunctionCall("PlaceCursor");

  Cursor& cursor = screen_.cursor;
  if (row) cursor.row = *row;
  if (column) cursor.column = *column;
  if (visible) cursor.visible = *visible == 1;
  if (start) {
    cursor.start = *start;
    cursor.stop = stop.value_or(*start);
  }
}

void Console::MoveCursor(int row, int column) {
  if (!InRange(row, 1, kRows) || !InRange(column, 1, kColumns)) {
    throw std::invalid_argument("MoveCursor: row " + std::to_string(row) + ", column " +
                                std::to_string(column) + " is off the " + std::to_string(kColumns) +
                                "x" + std::to_string(kRows) + " screen");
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
  fore_ = fore;
  back_ = back;
  attributes_ = {};
}

void Console::SetLook(int fore, int back, CellAttributes attributes) {
  const bool fore_ok = fore == kTerminalColour || InRange(fore, 0, 31);
  const bool back_ok = back == kTerminalColour || InRange(back, 0, 15);
  if (!fore_ok || !back_ok) {
    throw std::invalid_argument("SetLook: the colours " + std::to_string(fore) + " on " +
                                std::to_string(back) +
                                " are not a foreground 0-31 and a background 0-15");
  }
  fore_ = fore;
  back_ = back;
  attributes_ = attributes;
}

void Console::ClearScreen() {
  std::fill(screen_.cells.begin(), screen_.cells.end(), Blank());
  screen_.cursor.row = 1;
  screen_.cursor.column = 1;
}

void Console::WriteText(std::string_view text) {
  WriteFitted(text);
}

void Console::WriteLine(std::string_view text) {
  WriteFitted(text);
  LineAdvance();
}

void Console::WriteInteger(std::int16_t value) {
  // Widened first so that the magnitude of -32768 fits.
  const int wide = value;
  std::string form = wide < 0 ? "-" : " ";
  form += std::to_string(wide < 0 ? -wide : wide);
  form += ' ';
  WriteFitted(form);
}

void Console::WritePicture(std::string_view picture, double value) {
  if (picture != kPictureMask) IllegalFunctionCall("WritePicture");
  for (char c : FormatPicture(value)) WriteChar(static_cast<unsigned char>(c));
  LineAdvance();
}

int Console::CursorRow() const {
  const Cursor& cursor = screen_.cursor;
  if (cursor.column != kPendingColumn) return cursor.row;
  return cursor.row >= kLastScrollingRow ? kLastScrollingRow : cursor.row + 1;
}

int Console::CursorColumn() const {
  const Cursor& cursor = screen_.cursor;
  return cursor.column == kPendingColumn ? 1 : cursor.column;
}

std::string Console::ReadKeyNoWait() {
  return backend_.PollKey();
}

std::string Console::WaitForKey() {
  return backend_.WaitKey(screen_);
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

void Console::EndProgram() {
  screen_.cursor.visible = true;
  screen_.cursor.start = kStartShape;
  screen_.cursor.stop = kStartShape;
  throw ProgramEnd{0};
}

Cell Console::Blank() const {
  Cell cell{' ', static_cast<std::uint8_t>(fore_ < 0 ? 7 : fore_ % 16),
            static_cast<std::uint8_t>(back_ < 0 ? 0 : back_ % 8), fore_ >= 16};
  cell.own_fore = fore_ == kTerminalColour;
  cell.own_back = back_ == kTerminalColour;
  cell.attributes = attributes_;
  return cell;
}

void Console::WriteChar(unsigned char code) {
  Cursor& cursor = screen_.cursor;
  if (cursor.column == kPendingColumn) LineAdvance();
  Cell cell = Blank();
  cell.code = code;
  screen_.at(cursor.row, cursor.column) = cell;
  ++cursor.column;  // after column 80 this is the pending position
}

void Console::LineAdvance() {
  Cursor& cursor = screen_.cursor;
  cursor.column = 1;
  if (cursor.row >= kLastScrollingRow) {
    Scroll();
    cursor.row = kLastScrollingRow;
  } else {
    ++cursor.row;
  }
}

void Console::Scroll() {
  auto first = screen_.cells.begin();
  auto last_row = first + (kLastScrollingRow - 1) * kColumns;
  std::copy(first + kColumns, last_row + kColumns, first);
  std::fill(last_row, last_row + kColumns, Blank());
}

void Console::WriteFitted(std::string_view text) {
  if (text.empty()) return;
  const int room = kPendingColumn - screen_.cursor.column;
  if (text.size() > static_cast<std::size_t>(room) && screen_.cursor.column != 1) LineAdvance();
  for (char c : text) WriteChar(static_cast<unsigned char>(c));
}

}  // namespace maskfield
