#include <maskfield/terminal/internal/shown_cells.hpp>

#include <algorithm>

namespace maskfield {

void ShownCells::Reset(int rows, int columns, const Cell& fill) {
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  if (count != size() || !cells_) {
    // Raw storage: a cell is an aggregate of plain values, alive once allocated, and each row is
    // filled before it is read cell by cell.
    cells_.reset(
        static_cast<Cell*>(::operator new(std::max<std::size_t>(count, 1) * sizeof(Cell))));
  }
  columns_ = columns;
  fills_.assign(static_cast<std::size_t>(rows), fill);
  fills_.shrink_to_fit();
  whole_.assign(static_cast<std::size_t>(rows), 1);
  whole_.shrink_to_fit();
}

void ShownCells::Fill(const Cell& fill) {
  std::fill(fills_.begin(), fills_.end(), fill);
  std::fill(whole_.begin(), whole_.end(), 1);
}

void ShownCells::Split(std::size_t row) {
  Cell* first = cells_.get() + row * static_cast<std::size_t>(columns_);
  std::fill(first, first + columns_, fills_[row]);
  whole_[row] = 0;
}

}  // namespace maskfield
