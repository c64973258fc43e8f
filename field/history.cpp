/*
 * Walks entries by index; the position past the last one stands for the text being edited.
 */
#include <maskfield/field/history.hpp>

namespace maskfield {

HistoryBrowser::HistoryBrowser(std::vector<std::string> entries)
    : entries_(std::move(entries)), at_(entries_.size()) {}

std::optional<std::string> HistoryBrowser::Older(std::string_view shown) {
  if (at_ == 0) return std::nullopt;
  // Saved only when stepping back from the end, so Newer can return it there.
  if (at_ == entries_.size()) editing_ = shown;
  return entries_[--at_];
}

std::optional<std::string> HistoryBrowser::Newer() {
  if (at_ == entries_.size()) return std::nullopt;
  ++at_;
  return at_ == entries_.size() ? editing_ : entries_[at_];
}

}  // namespace maskfield
