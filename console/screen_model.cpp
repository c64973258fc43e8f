/*
 * Keeps a screen as a row-by-row grid of cells and records which columns of each row changed, so
 * that a reader can redraw only those. Changes to the shown content go through Mark or MarkAll,
 * which raise one version counter; a reader passes ChangedSince the version it last saw and
 * reports back through Presented. Calls count rows and columns from 1, while spans count from 0
 * and exclude their end. Cluster text lives in a store that copies share, so a handle has meaning
 * only together with its store.
 */
#include <maskfield/console/screen_model.hpp>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

// The first identity is 1, and the atomic increment keeps identities distinct across threads.
std::uint64_t ScreenModel::NewIdentity() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

ScreenModel::ScreenModel(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      clusters_(std::make_shared<ClusterStore>()),
      identity_(NewIdentity()) {
  // Checked before the grid is sized, so a negative or huge size never reaches the allocation.
  if (rows < kMinimumRows || rows > kMaximumRows || columns < kMinimumColumns ||
      columns > kMaximumColumns) {
    throw std::invalid_argument(
        "a screen of " + std::to_string(columns) + "x" + std::to_string(rows) + " is outside " +
        std::to_string(kMinimumColumns) + "x" + std::to_string(kMinimumRows) + " to " +
        std::to_string(kMaximumColumns) + "x" + std::to_string(kMaximumRows));
  }
  cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  row_changes_.assign(static_cast<std::size_t>(rows), RowChange{version_, 0, {0, columns}});
}

ScreenModel::ScreenModel(const ScreenModel& other)
    : cursor(other.cursor),
      rows_(other.rows_),
      columns_(other.columns_),
      cells_(other.cells_),
      clusters_(other.clusters_),
      identity_(NewIdentity()),
      row_changes_(static_cast<std::size_t>(rows_), RowChange{version_, 0, {0, columns_}}) {}

ScreenModel& ScreenModel::operator=(const ScreenModel& other) {
  if (this != &other) *this = ScreenModel(other);
  return *this;
}

void ScreenModel::Mark(int row, int first, int last) {
  RowChange& change = row_changes_[static_cast<std::size_t>(row - 1)];
  ++version_;
  // With the row at version 5 and version 6 presented, a mark sets base 5 and version 7: a reader
  // at 6 gets the new span, one at 4 the whole row.
  if (change.version <= presented_) {
    // Everything before was presented: the marks start afresh.
    change.base = change.version;
    change.span = {first, last};
  } else {
    change.span = {std::min(change.span.first, first), std::max(change.span.last, last)};
  }
  // Only the row's first mark since the list was last cleared passes this test, so no row is
  // listed twice.
  if (change.version <= listed_since_) changed_rows_.push_back(row);
  change.version = version_;
}

void ScreenModel::Presented(std::uint64_t version) const {
  // A late report of an older version must not lower the mark.
  presented_ = std::max(presented_, version);
  if (version >= version_) {
    changed_rows_.clear();
    listed_since_ = version_;
  }
}

void ScreenModel::MarkAll() {
  ++version_;
  for (RowChange& change : row_changes_) change = RowChange{version_, 0, {0, columns_}};
  // Every row: the list says no more than the rows' versions do.
  changed_rows_.clear();
  listed_since_ = version_;
}

// Writing an equal cell leaves the version alone and causes no redraw.
void ScreenModel::Set(int row, int column, const Cell& cell) {
  Cell& target = cells_[Index(row, column)];
  if (target == cell) return;
  target = cell;
  Mark(row, column - 1, column);
}

// Marks before the caller writes, whether or not the cell then changes. A write through a
// reference kept past the next Presented would go unrecorded.
Cell& ScreenModel::Edit(int row, int column) {
  Mark(row, column - 1, column);
  return cells_[Index(row, column)];
}

std::span<Cell> ScreenModel::EditRow(int row, int column, int count) {
  // Column 3 with count 4 marks the span 2 to 6.
  Mark(row, column - 1, column - 1 + count);
  return std::span<Cell>(cells_).subspan(Index(row, column), static_cast<std::size_t>(count));
}

void ScreenModel::Fill(const Cell& cell) {
  std::fill(cells_.begin(), cells_.end(), cell);
  MarkAll();
}

void ScreenModel::ScrollUp(int first, int last, const Cell& blank) {
  const auto columns = static_cast<std::ptrdiff_t>(columns_);
  const auto top = cells_.begin() + (first - 1) * columns;
  const auto bottom = cells_.begin() + (last - 1) * columns;
  // Copying forwards is right for this overlap, as the target starts before the source. When first
  // equals last nothing is copied and the row is just blanked.
  std::copy(top + columns, bottom + columns, top);
  std::fill(bottom, bottom + columns, blank);
  for (int row = first; row <= last; ++row) Mark(row, 0, columns_);
}

ChangedSpan ScreenModel::ChangedSince(int row, std::uint64_t since) const {
  const RowChange& change = row_changes_[static_cast<std::size_t>(row - 1)];
  if (change.version <= since) return {};
  // The span covers only changes made after base; an older reader needs the full width.
  if (since >= change.base) return change.span;
  return {0, columns_};
}

std::string_view ScreenModel::ClusterText(const Cell& cell) const {
  // Cells are plain data: one that names no cluster shows the replacement character.
  return clusters_->Text(cell.text.cluster_handle()).value_or(kReplacement);
}

std::string ScreenModel::Text(const Cell& cell) const {
  const CellText text = cell.text;
  if (text.empty()) return Utf8(Cp437Glyph(cell.code).unicode);
  if (text.continuation()) return "";
  if (!text.cluster()) return Utf8(text.code_point());
  return std::string(ClusterText(cell));
}

void ScreenModel::CompactClusters() {
  auto kept = std::make_shared<ClusterStore>();
  for (Cell& cell : cells_) {
    const CellText text = cell.text;
    if (!text.cluster()) continue;
    // A cell that named no cluster still names none.
    const std::optional<std::string_view> cluster = clusters_->Text(text.cluster_handle());
    cell.text = CellText::Cluster(cluster ? kept->Intern(*cluster) : ClusterStore::kCapacity - 1,
                                  text.wide());
  }
  // Replaced only after the loop, which reads from the old store. Copies of this screen keep that
  // store, so their handles stay valid.
  clusters_ = std::move(kept);
}

bool operator==(const ScreenModel& a, const ScreenModel& b) {
  if (a.rows_ != b.rows_ || a.columns_ != b.columns_ || !(a.cursor == b.cursor)) return false;
  if (a.clusters_ == b.clusters_) return a.cells_ == b.cells_;
  for (std::size_t i = 0; i < a.cells_.size(); ++i) {
    const Cell& x = a.cells_[i];
    const Cell& y = b.cells_[i];
    // Equal handles from different stores may name different texts, so clusters go on to the text
    // comparison.
    if (x == y && !x.text.cluster()) continue;
    if (x.code != y.code || x.fore != y.fore || x.back != y.back ||
        !(x.attributes == y.attributes) || x.text.cluster() != y.text.cluster() ||
        x.text.wide() != y.text.wide()) {
      return false;
    }
    if (x.text.cluster() ? a.ClusterText(x) != b.ClusterText(y) : !(x.text == y.text)) {
      return false;
    }
  }
  return true;
}

}  // namespace maskfield
