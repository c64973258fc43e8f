#include <maskfield/field/internal/pasted_text.hpp>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

std::string PastedScreenText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(utf8, c);
    if (length == 0) {
      utf8.remove_prefix(1);  // a byte of no character
      continue;
    }
    utf8.remove_prefix(length);
    if (const std::optional<unsigned char> code = Cp437FromUnicode(c)) text += char(*code);
  }
  return text;
}

}  // namespace maskfield
