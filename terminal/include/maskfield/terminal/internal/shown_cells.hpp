#pragma once
// What the terminal shows, cell by cell of the model, for the renderer. A row whose cells all
// show one cell (cleared in one look, or not known) keeps that one cell alone until a cell of it
// is written, so that a large screen costs time and memory only for the rows drawn on: a cleared
// 1000x1000 terminal with one field on it holds one row of cells, not a million.

#include <cstddef>
#include <memory>
#include <vector>

#include <maskfield/console/screen_model.hpp>

namespace maskfield {

class ShownCells {
 public:
  // `rows` x `columns` cells, each `fill`.
  void Reset(int rows, int columns, const Cell& fill);
  // Every cell `fill`, the size kept.
  void Fill(const Cell& fill);

  std::size_t size() const { return fills_.size() * static_cast<std::size_t>(columns_); }
  int rows() const { return static_cast<int>(fills_.size()); }

  const Cell& at(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    return whole_[r]
               ? fills_[r]
               : cells_[r * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  }
  // The cell of `row` to write; the row is kept cell by cell from then on.
  Cell& Write(int row, int column) {
    const auto r = static_cast<std::size_t>(row);
    if (whole_[r]) Split(r);
    return cells_[r * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
  }
  // The one cell that every cell of `row` shows, or nullptr when the row is kept cell by cell.
  const Cell* RowFill(int row) const {
    const auto r = static_cast<std::size_t>(row);
    return whole_[r] ? &fills_[r] : nullptr;
  }

 private:
  void Split(std::size_t row);

  struct Release {
    void operator()(Cell* cells) const { ::operator delete(cells); }
  };
  int columns_ = 0;
  // Storage for every cell, written only where a row is split: the pages of the rows never
  // written are never touched.
  std::unique_ptr<Cell[], Release> cells_;
  std::vector<Cell> fills_;  // per row, the cell that all of it shows while it is whole
  std::vector<char> whole_;  // per row, whether fills_ holds it
};

}  // namespace maskfield
