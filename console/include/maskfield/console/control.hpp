#pragma once
// The control characters: the C0 controls (U+0000 to U+001F), DEL (U+007F) and the C1 controls
// (U+0080 to U+009F). A terminal acts on them rather than showing them, so no cell holds one and
// no key types one as text.

#include <string_view>

namespace maskfield {

constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// ASCII that shows as itself: no control and nothing beyond ASCII.
constexpr bool IsPrintableAscii(char32_t c) {
  return c < 0x80 && !IsControlCharacter(c);
}

// Every byte of `text` printable ASCII: text that is the same in UTF-8 and code page 437 and
// takes a column a byte.
constexpr bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (!IsPrintableAscii(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace maskfield
