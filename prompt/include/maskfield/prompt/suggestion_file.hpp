#pragma once
// Suggestions read from a file, one a line.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace maskfield::prompt {

// The file's non-empty lines (a line's "\r" dropped), or what went wrong reading it.
std::variant<std::vector<std::string>, std::string> ReadSuggestionFile(
    const std::filesystem::path& file);

}  // namespace maskfield::prompt
