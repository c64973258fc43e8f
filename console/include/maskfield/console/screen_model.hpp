#pragma once
// The 80x25 text screen as data: what every backend presents and every test inspects.

#include <array>
#include <cstdint>

namespace maskfield {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// The cursor stands in this column after a character was written into column 80.
inline constexpr int kPendingColumn = 81;

// The colour number that stands for the terminal's own foreground or background, whatever its
// theme: Console::SetColours takes it for either.
inline constexpr int kTerminalColour = -1;

// What a cell shows besides its colours.
struct CellAttributes {
  bool reverse = false;
  bool underline = false;
  constexpr bool operator==(const CellAttributes&) const = default;
};

struct Cell {
  unsigned char code = ' ';
  std::uint8_t fore = 7;  // 0-15
  std::uint8_t back = 0;  // 0-7
  bool blink = false;
  // In the terminal's own foreground or background (kTerminalColour) instead of fore or back.
  bool own_fore = false;
  bool own_back = false;
  CellAttributes attributes{};
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1;
  int column = 1;  // 1-81; 81 is the pending position
  bool visible = false;
  int start = 7;  // scan lines 0-31, counted from the top of the cell
  int stop = 7;
  bool operator==(const Cursor&) const = default;
};

struct ScreenModel {
  std::array<Cell, kRows * kColumns> cells{};
  Cursor cursor{};

  // Rows and columns are 1-based.
  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  bool operator==(const ScreenModel&) const = default;
};

}  // namespace maskfield
