#pragma once
// The text screen as data: what every backend presents and every test inspects. A grid of cells
// of any size from kMinimumRows x kMinimumColumns to kMaximumRows x kMaximumColumns; 80x25, the
// size of the demonstration, is the default.
//
// A cell holds one character: a byte of code page 437 (the console's byte interface), or any
// Unicode grapheme cluster (its UTF-8 interface). A wide character takes two cells: the first
// holds it, the second is its continuation.
//
// Every change goes through the model's own calls, which mark the rows and the columns within
// them that changed, so that whoever presents the screen visits only those (see Changes).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/cluster_store.hpp>
#include <maskfield/console/colour.hpp>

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
// cell shows its code page 437 code), a code point, a cluster of its screen's ClusterStore, or
// the continuation of the wide character to its left.
class CellText {
 public:
  constexpr CellText() = default;
  static constexpr CellText CodePoint(char32_t c, bool wide) {
    return CellText((static_cast<std::uint32_t>(c) & kValue) | (wide ? kWide : 0));
  }
  static constexpr CellText Cluster(ClusterHandle handle, bool wide) {
    return CellText((handle & kValue) | kCluster | (wide ? kWide : 0));
  }
  static constexpr CellText Continuation() { return CellText(kContinuation); }
  // What no cell of a screen holds: a record of cells (such as what a terminal shows) marks a
  // cell it knows nothing of with it.
  static constexpr CellText Unknown() { return CellText(kContinuation | kWide | kCluster); }

  // A cell of code page 437.
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool continuation() const { return (bits_ & kContinuation) != 0; }
  constexpr bool wide() const { return (bits_ & kWide) != 0; }
  constexpr bool cluster() const { return (bits_ & kCluster) != 0; }
  // Of a code point's cell.
  constexpr char32_t code_point() const { return static_cast<char32_t>(bits_ & kValue); }
  // Of a cluster's cell.
  constexpr ClusterHandle cluster_handle() const { return bits_ & kValue; }
  constexpr bool operator==(const CellText&) const = default;

 private:
  static constexpr std::uint32_t kContinuation = 1u << 31, kWide = 1u << 30, kCluster = 1u << 29,
                                 kValue = kCluster - 1;
  constexpr explicit CellText(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

// What a cell shows besides its character and colours. A terminal that lacks one of them shows
// the cell without it.
struct CellAttributes {
  bool reverse : 1 = false;
  bool underline : 1 = false;
  bool blink : 1 = false;
  bool dim : 1 = false;  // fainter than the colour's usual intensity
  bool italic : 1 = false;
  // The byte's other bits, always 0, so that cells alike are alike in every bit and are compared
  // a word at a time.
  unsigned char unused : 3 = 0;
  constexpr bool operator==(const CellAttributes&) const = default;
};
static_assert(sizeof(CellAttributes) == 1);

struct Cell {
  // The code page 437 character. A cell beyond code page 437 has '?' here, the stand-in that a
  // terminal without Unicode shows, in each of a wide character's two cells.
  unsigned char code = ' ';
  Colour fore = 7;
  Colour back = 0;
  CellAttributes attributes{};
  CellText text{};
  // 2 for the first cell of a wide character, 0 for its continuation, else 1.
  constexpr int width() const { return text.continuation() ? 0 : text.wide() ? 2 : 1; }
  constexpr bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 8, "a cell is 8 bytes, so that a large screen stays small");

struct Cursor {
  int row = 1;
  int column = 1;  // 1 to columns + 1; columns + 1 is the pending position
  bool visible = false;
  int start = 7;  // scan lines 0-31, counted from the top of the cell
  int stop = 7;
  bool operator==(const Cursor&) const = default;
};

// The columns of a row that changed: [first, last), 0-based.
struct ChangedSpan {
  int first = 0;
  int last = 0;
  bool empty() const { return first >= last; }
};

class ScreenModel {
 public:
  // 80x25 blanks.
  ScreenModel() : ScreenModel(kRows, kColumns) {}
  // Blanks; a size outside the limits above is std::invalid_argument.
  ScreenModel(int rows, int columns);
  // A copy shares the clusters (a store only grows) but not the change marks: it counts as a
  // screen of its own, changed everywhere.
  ScreenModel(const ScreenModel& other);
  ScreenModel& operator=(const ScreenModel& other);
  ScreenModel(ScreenModel&&) noexcept = default;
  ScreenModel& operator=(ScreenModel&&) noexcept = default;

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int pending_column() const { return columns_ + 1; }

  // Rows and columns are 1-based.
  const Cell& at(int row, int column) const { return cells_[Index(row, column)]; }
  // Every cell, row by row.
  const std::vector<Cell>& cells() const { return cells_; }
  // The cells of `row`.
  std::span<const Cell> Row(int row) const {
    return std::span<const Cell>(cells_).subspan(Index(row, 1), std::size_t(columns_));
  }

  // Changes one cell.
  void Set(int row, int column, const Cell& cell);
  // The cell to change in place; it counts as changed.
  Cell& Edit(int row, int column);
  // The cells of `row` from `column` on, `count` of them, to change in place; they count as
  // changed.
  std::span<Cell> EditRow(int row, int column, int count);
  // Every cell becomes `cell`.
  void Fill(const Cell& cell);
  // Rows `first` to `last` move up by one, and `last` becomes `blank`.
  void ScrollUp(int first, int last, const Cell& blank);

  // The UTF-8 of what `cell` shows: its character with its marks, "" for a continuation. A code
  // page 437 cell gives its glyph (codes 0 and 255 a space).
  std::string Text(const Cell& cell) const;
  // The cluster of a cluster's cell, or U+FFFD for a cell that names none of this screen's.
  std::string_view ClusterText(const Cell& cell) const;
  // The handle of `cluster` in this screen's store, added when it is new.
  ClusterHandle Intern(std::string_view cluster) { return clusters_->Intern(cluster); }
  // The store that this screen's cluster handles name.
  std::shared_ptr<const ClusterStore> clusters() const { return clusters_; }
  std::size_t cluster_count() const { return clusters_->size(); }
  // Starts a new store with only the clusters that cells refer to, so that the clusters stay in
  // proportion to what the screen shows.
  void CompactClusters();
  // Takes the clusters of `other`, whose cells this screen took over.
  void ShareClusters(const ScreenModel& other) { clusters_ = other.clusters_; }
  // Forgets every cluster: for a screen that no cell of shows one.
  void ClearClusters() { clusters_ = std::make_shared<ClusterStore>(); }

  // What changed. Each change has a number (the version it made) that only grows; a screen's
  // identity tells it from every other screen (a copy included), whose numbers are its own.
  std::uint64_t identity() const { return identity_; }
  std::uint64_t version() const { return version_; }
  // The number of the last change to `row` (1-based).
  std::uint64_t RowVersion(int row) const { return row_changes_[std::size_t(row - 1)].version; }
  // The columns of `row` that changed since version `since`, or the whole row when that is
  // not known any more.
  ChangedSpan ChangedSince(int row, std::uint64_t since) const;
  // The rows (1-based, each once, in no order) changed since version `since`, when the model
  // still lists them: a presenter that saw version `since` visits only these. None when it
  // does not, and then every row's RowVersion tells.
  const std::vector<int>* RowsChangedSince(std::uint64_t since) const {
    return since >= listed_since_ ? &changed_rows_ : nullptr;
  }
  // Tells the model that the changes up to `version` were presented, so that its marks may
  // start afresh after them. Only a hint: the marks stay true for whoever presented less.
  void Presented(std::uint64_t version) const;

  // Equal when the cells show the same characters in the same colours and the cursors are the
  // same, however the clusters are numbered.
  friend bool operator==(const ScreenModel& a, const ScreenModel& b);

  Cursor cursor{};

 private:
  // What changed in a row: since version `base`, the columns of `span`.
  struct RowChange {
    std::uint64_t version = 0;
    std::uint64_t base = 0;
    ChangedSpan span;
  };
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  void Mark(int row, int first, int last);
  void MarkAll();
  static std::uint64_t NewIdentity();

  int rows_;
  int columns_;
  std::vector<Cell> cells_;  // row by row
  std::shared_ptr<ClusterStore> clusters_;
  std::uint64_t identity_;
  std::uint64_t version_ = 1;
  std::vector<RowChange> row_changes_;
  mutable std::uint64_t presented_ = 0;
  // The rows changed since version listed_since_ (each once), started afresh when everything
  // was presented.
  mutable std::vector<int> changed_rows_;
  mutable std::uint64_t listed_since_ = 1;  // a new screen's version: every row changed
};

}  // namespace maskfield
