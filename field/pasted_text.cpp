#include <maskfield/field/internal/pasted_text.hpp>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

// Calls `keep` with each character of `utf8` that is no control, skipping bytes of no character.
template <typename Keep>
void EachCharacter(std::string_view utf8, Keep keep) {
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(utf8, c);
    if (length == 0) {
      utf8.remove_prefix(1);  // a byte of no character
      continue;
    }
    if (!IsControlCharacter(c)) keep(c, utf8.substr(0, length));
    utf8.remove_prefix(length);
  }
}

}  // namespace

std::string PastedText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  EachCharacter(utf8, [&](char32_t, std::string_view bytes) { text += bytes; });
  return Composed(text);
}

}  // namespace maskfield
