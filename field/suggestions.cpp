/*
 * Finds what could follow typed text, from a fixed list or from the names in a folder, and returns
 * only the missing end. Both suggesters are closures that own their data and rely on
 * RestAfterTyped to match a beginning regardless of case; the path one reads the folder again on
 * each call.
 */
#include <maskfield/field/suggestions.hpp>

#include <algorithm>
#include <system_error>

#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

// Walks both texts a character at a time with separate byte offsets, as the two cases of a letter
// can differ in UTF-8 length. "Hello" after "he" gives "llo"; a text typed in full gives nothing,
// not an empty string.
std::optional<std::string> RestAfterTyped(std::string_view text, std::string_view typed) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < typed.size();) {
    char32_t wanted = 0, found = 0;
    const std::size_t wanted_length = Utf8CharacterLength(typed.substr(i), wanted);
    if (wanted_length == 0 || at >= text.size()) return std::nullopt;
    const std::size_t found_length = Utf8CharacterLength(text.substr(at), found);
    if (found_length == 0 || LowerCaseOf(found) != LowerCaseOf(wanted)) return std::nullopt;
    i += wanted_length;
    at += found_length;
  }
  if (at == text.size()) return std::nullopt;
  return std::string(text.substr(at));
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  while (!a.empty() && !b.empty()) {
    char32_t x = 0, y = 0;
    const std::size_t x_length = Utf8CharacterLength(a, x);
    const std::size_t y_length = Utf8CharacterLength(b, y);
    if (x_length == 0 || y_length == 0 || LowerCaseOf(x) != LowerCaseOf(y)) return false;
    a.remove_prefix(x_length);
    b.remove_prefix(y_length);
  }
  // One text may have run out first: "car" and "cart" agree for three characters and still differ.
  return a.empty() && b.empty();
}

Suggester SuggestFrom(std::vector<std::string> suggestions) {
  return [suggestions = std::move(suggestions)](std::string_view typed) {
    std::optional<std::string> rest;
    if (typed.empty()) return rest;
    for (const std::string& suggestion : suggestions) {
      // An entry already typed in full yields nothing, so the search goes on: with "car" then
      // "cart", typing "car" suggests "t".
      if ((rest = RestAfterTyped(suggestion, typed))) break;
    }
    return rest;
  };
}

Suggester SuggestPaths(std::filesystem::path directory, std::filesystem::path home) {
  namespace fs = std::filesystem;
  return [directory = std::move(directory),
          home = std::move(home)](std::string_view typed) -> std::optional<std::string> {
    if (typed.empty()) return std::nullopt;
    const std::size_t slash = typed.rfind('/');
    // The folder keeps its slash: "src/ma" splits into "src/" and "ma", and an entry "main.cpp"
    // then gives "in.cpp".
    const std::string_view folder =
        slash == std::string_view::npos ? "" : typed.substr(0, slash + 1);
    const std::string_view name = typed.substr(folder.size());
    fs::path where = directory;
    if (folder.starts_with("~/")) {
      where = home / fs::path(std::string(folder.substr(2)));
    } else if (!folder.empty()) {
      where = folder.front() == '/' ? fs::path(std::string(folder))
                                    : directory / fs::path(std::string(folder));
    }
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw for a folder that is absent or unreadable; the loop ends
    // and the names gathered so far are used.
    for (fs::directory_iterator entry(where, error), end; !error && entry != end;
         entry.increment(error)) {
      std::string entry_name = entry->path().filename().string();
      if (entry_name.starts_with('.') && !name.starts_with('.')) continue;
      std::error_code kind_error;
      // The slash lets a fully typed folder go on: "src" suggests "/".
      if (entry->is_directory(kind_error)) entry_name += '/';
      names.push_back(std::move(entry_name));
    }
    // Directory order is unspecified; sorting makes the same typed text pick the same entry.
    std::sort(names.begin(), names.end());
    for (const std::string& candidate : names) {
      if (name.empty()) return candidate;
      if (auto rest = RestAfterTyped(candidate, name)) return rest;
    }
    return std::nullopt;
  };
}

}  // namespace maskfield
