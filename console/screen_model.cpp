/*
 * Builds the cell grid and manages the cluster texts that cells refer to by index. Intern hands
 * out the indexes, Text resolves them, and CompactClusters renumbers them together with the cells.
 * An index has meaning only within its own screen, so comparing two screens may have to go through
 * the texts.
 */
#include <maskfield/console/screen_model.hpp>

#include <stdexcept>

#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

ScreenModel::ScreenModel(int rows, int columns) : rows_(rows), columns_(columns) {
  if (rows < kMinimumRows || rows > kMaximumRows || columns < kMinimumColumns ||
      columns > kMaximumColumns) {
    throw std::invalid_argument(
        "a screen of " + std::to_string(columns) + "x" + std::to_string(rows) + " is outside " +
        std::to_string(kMinimumColumns) + "x" + std::to_string(kMinimumRows) + " to " +
        std::to_string(kMaximumColumns) + "x" + std::to_string(kMaximumRows));
  }
  cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
}

std::string ScreenModel::Text(const Cell& cell) const {
  const CellText text = cell.text;
  if (text.empty()) return Utf8(Cp437Glyph(cell.code).unicode);
  if (text.continuation()) return "";
  if (!text.cluster()) return Utf8(text.code_point());
  // Cells are plain data: one that names no cluster shows the replacement character.
  const std::uint32_t index = text.cluster_index();
  return index < clusters.size() ? clusters[index] : std::string(kReplacement);
}

// A linear search that keeps each text once. The index returned holds only until the next
// CompactClusters, which may renumber it.
std::uint32_t ScreenModel::Intern(std::string_view cluster) {
  // The newest clusters are the likeliest to come again.
  for (std::size_t i = clusters.size(); i-- > 0;) {
    if (clusters[i] == cluster) return static_cast<std::uint32_t>(i);
  }
  clusters.emplace_back(cluster);
  return static_cast<std::uint32_t>(clusters.size() - 1);
}

// Marks the clusters in use, moves them to a new list in their old order, then rewrites the cells.
// With three clusters of which 0 and 2 are used, cells naming 2 end up naming 1.
void ScreenModel::CompactClusters() {
  std::vector<std::string> kept;
  std::vector<std::uint32_t> renumbered(clusters.size(), 0);
  std::vector<bool> used(clusters.size(), false);
  for (const Cell& cell : cells) {
    if (cell.text.cluster() && cell.text.cluster_index() < clusters.size()) {
      used[cell.text.cluster_index()] = true;
    }
  }
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    if (!used[i]) continue;
    renumbered[i] = static_cast<std::uint32_t>(kept.size());
    kept.push_back(std::move(clusters[i]));
  }
  for (Cell& cell : cells) {
    const CellText text = cell.text;
    if (!text.cluster()) continue;
    // A cell that named no cluster still names none.
    const std::uint32_t index = text.cluster_index();
    // Cluster() masks ~0u to 29 bits, which leaves the largest index a cell can hold.
    cell.text = CellText::Cluster(index < clusters.size() ? renumbered[index] : ~0u, text.wide());
  }
  // This comes last because the loop above still checks indexes against the old list's size.
  clusters = std::move(kept);
}

bool operator==(const ScreenModel& a, const ScreenModel& b) {
  if (a.rows_ != b.rows_ || a.columns_ != b.columns_ || !(a.cursor == b.cursor)) return false;
  // With identical lists, equal indexes name equal texts, so the cells can be compared directly.
  if (a.clusters == b.clusters) return a.cells == b.cells;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const Cell& x = a.cells[i];
    const Cell& y = b.cells[i];
    // Equal cluster cells go on to the text comparison, since the same index may name different
    // texts in the two screens.
    if (x == y && !x.text.cluster()) continue;
    if (x.code != y.code || x.fore != y.fore || x.back != y.back || x.blink != y.blink ||
        x.text.cluster() != y.text.cluster() || x.text.wide() != y.text.wide()) {
      return false;
    }
    if (x.text.cluster() ? a.Text(x) != b.Text(y) : !(x.text == y.text)) return false;
  }
  return true;
}

}  // namespace maskfield
