#pragma once
// Going back through a field's earlier values, oldest first, as a shell's history does: Older
// shows the one before the one shown, Newer the one after, and past the newest the text that was
// being edited when the first step back was taken.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield {

class HistoryBrowser {
 public:
  explicit HistoryBrowser(std::vector<std::string> entries = {});

  // The entry before the one shown, or nothing at the oldest. `shown` is what the field holds
  // now: kept, on the first step back, as the newest.
  std::optional<std::string> Older(std::string_view shown);
  // The entry after the one shown (the kept text after the newest), or nothing when the text
  // being edited shows.
  std::optional<std::string> Newer();
  // Back to the text being edited, for a new visit of the field.
  void Reset() { at_ = entries_.size(); }
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
  std::size_t at_;  // entries_.size() while the text being edited shows
  std::string editing_;
};

}  // namespace maskfield
