#include <maskfield/terminal/visible_text.hpp>

#include <cstdio>

namespace maskfield {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, and its code point;
// 0 when the bytes there form none (a stray byte, a cut-off or overlong form, a surrogate).
std::size_t CharacterLength(std::string_view text, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if ((lead & 0xe0) == 0xc0) {
    length = 2, least = 0x80, code_point = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, least = 0x800, code_point = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, least = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code_point = code_point << 6 | (next & 0x3f);
  }
  if (code_point < least || code_point > 0x10ffff) return 0;
  if (code_point >= 0xd800 && code_point <= 0xdfff) return 0;
  return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = CharacterLength(text, c);
    const bool control = c < 0x20 || (c >= 0x7f && c <= 0x9f);
    if (length > 0 && !control) {
      visible.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    // Each \xNN stands for one byte, a C1 control's two included.
    const std::size_t bytes = length == 0 ? 1 : length;
    for (std::size_t i = 0; i < bytes; ++i) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i]));
      visible += hex;
    }
    text.remove_prefix(bytes);
  }
  return visible;
}

}  // namespace maskfield
