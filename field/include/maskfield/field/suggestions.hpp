#pragma once
// Suggestions for a string field: given the text typed so far, what would complete it. The field
// shows the rest dim after the cursor and takes it as a paste when asked (Right at the end of
// the typed text).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield {

// The rest of the suggestion for `typed` (UTF-8): what follows the typed text, or nothing.
using Suggester = std::function<std::optional<std::string>(std::string_view typed)>;

// The rest of `text` after a start that matches `typed`, character by character, letters of any
// script compared without case ("Paris" after "pA" is "ris"); nothing when `text` does not begin
// so, or is `typed` itself.
std::optional<std::string> RestAfterTyped(std::string_view text, std::string_view typed);

// Whether `a` and `b` are the same text, letters of any script compared without case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The rest of the first of `suggestions` that begins with a non-empty `typed`.
Suggester SuggestFrom(std::vector<std::string> suggestions);

// The names of files and directories: the typed text up to its last "/" names a directory
// (relative to `directory`, "~" at its start standing for `home`), and the rest is completed from
// the names in it, in name order, a directory's ending in "/". Names starting with "." are
// suggested only when the typed name starts with one. A directory that cannot be read suggests
// nothing.
Suggester SuggestPaths(std::filesystem::path directory, std::filesystem::path home);

}  // namespace maskfield
