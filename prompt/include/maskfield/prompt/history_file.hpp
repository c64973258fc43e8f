#pragma once
// A field's history kept in a file, one submitted value a line, oldest first. The file is
// written whole to a temporary file beside it and renamed over it, so that prompts that submit at
// once each leave whole lines (the last to rename wins), and it is created readable by its owner
// alone.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield::prompt {

inline constexpr std::size_t kHistoryLimit = 500;

struct HistoryRead {
  std::vector<std::string> entries;  // oldest first
  // What went wrong reading it, to warn of once; a missing file is no fault (no entries).
  std::optional<std::string> fault = std::nullopt;
};

HistoryRead ReadHistory(const std::filesystem::path& file);

// `entries` with `value` appended as the newest, an earlier copy of it dropped, and only the
// newest `limit` kept.
std::vector<std::string> WithNewest(std::vector<std::string> entries, std::string_view value,
                                    std::size_t limit = kHistoryLimit);

// Adds `value` to the history in `file` (read again just before, so that another prompt's entry
// since is kept); what went wrong, or nothing.
std::optional<std::string> AddToHistory(const std::filesystem::path& file, std::string_view value);

}  // namespace maskfield::prompt
