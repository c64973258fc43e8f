#pragma once
// The text screen as data: what every backend presents and every test inspects. A grid of cells
// of any size from kMinimumRows x kMinimumColumns to kMaximumRows x kMaximumColumns; 80x25, the
// size of the demonstration, is the default.
//
// A cell holds one character: a byte of code page 437 (the console's byte interface), or any
// Unicode grapheme cluster (its UTF-8 interface). A wide character takes two cells: the first
// holds it, the second is its continuation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield {

// The default size.
inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// The cursor stands in this column after a character was written into column 80; on a screen
// of another size, in its last column plus one.
inline constexpr int kPendingColumn = 81;
// The sizes a screen may have: room for a wide character, and for a scrolling area above the
// last row.
inline constexpr int kMinimumRows = 2;
inline constexpr int kMinimumColumns = 2;
inline constexpr int kMaximumRows = 1000;
inline constexpr int kMaximumColumns = 1000;

// What a cell holds beyond code page 437, in 32 bits so that a cell stays small: nothing (the
// cell shows its code page 437 code), a code point, an index into its screen's clusters, or the
// continuation of the wide character to its left.
class CellText {
 public:
  constexpr CellText() = default;
  static constexpr CellText CodePoint(char32_t c, bool wide) {
    return CellText(static_cast<std::uint32_t>(c) | (wide ? kWide : 0));
  }
  static constexpr CellText Cluster(std::uint32_t index, bool wide) {
    return CellText((index & kValue) | kCluster | (wide ? kWide : 0));
  }
  static constexpr CellText Continuation() { return CellText(kContinuation); }

  // A cell of code page 437.
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool continuation() const { return (bits_ & kContinuation) != 0; }
  constexpr bool wide() const { return (bits_ & kWide) != 0; }
  constexpr bool cluster() const { return (bits_ & kCluster) != 0; }
  // Of a code point's cell.
  constexpr char32_t code_point() const { return static_cast<char32_t>(bits_ & kValue); }
  // Of a cluster's cell.
  constexpr std::uint32_t cluster_index() const { return bits_ & kValue; }
  constexpr bool operator==(const CellText&) const = default;

 private:
  static constexpr std::uint32_t kContinuation = 1u << 31, kWide = 1u << 30, kCluster = 1u << 29,
                                 kValue = kCluster - 1;
  constexpr explicit CellText(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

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
  // The code page 437 character. A cell beyond code page 437 has '?' here, the stand-in that a
  // terminal without Unicode shows, in each of a wide character's two cells.
  unsigned char code = ' ';
  std::uint8_t fore = 7;  // 0-15
  std::uint8_t back = 0;  // 0-7
  bool blink = false;
  // In the terminal's own foreground or background (kTerminalColour) instead of fore or back.
  bool own_fore = false;
  bool own_back = false;
  CellAttributes attributes{};
  CellText text{};
  // 2 for the first cell of a wide character, 0 for its continuation, else 1.
  constexpr int width() const { return text.continuation() ? 0 : text.wide() ? 2 : 1; }
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1;
  int column = 1;  // 1 to columns + 1; columns + 1 is the pending position
  bool visible = false;
  int start = 7;  // scan lines 0-31, counted from the top of the cell
  int stop = 7;
  bool operator==(const Cursor&) const = default;
};

class ScreenModel {
 public:
  // 80x25 blanks.
  ScreenModel() : ScreenModel(kRows, kColumns) {}
  // Blanks; a size outside the limits above is std::invalid_argument.
  ScreenModel(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int pending_column() const { return columns_ + 1; }

  // Rows and columns are 1-based.
  Cell& at(int row, int column) { return cells[Index(row, column)]; }
  const Cell& at(int row, int column) const { return cells[Index(row, column)]; }

  // The UTF-8 of what `cell` shows: its character with its marks, "" for a continuation. A code
  // page 437 cell gives its glyph (codes 0 and 255 a space).
  std::string Text(const Cell& cell) const;
  // The index in `clusters` of `cluster`, added when it is new.
  std::uint32_t Intern(std::string_view cluster);
  // Drops the clusters that no cell refers to any more.
  void CompactClusters();

  // Equal when the cells show the same characters in the same colours and the cursors are the
  // same, however the clusters are numbered.
  friend bool operator==(const ScreenModel& a, const ScreenModel& b);

  std::vector<Cell> cells;  // row by row
  Cursor cursor{};
  // The grapheme clusters of more than one code point that cells refer to.
  std::vector<std::string> clusters;

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  int rows_;
  int columns_;
};

}  // namespace maskfield
