#pragma once
// The control characters: the C0 controls (U+0000 to U+001F), DEL (U+007F) and the C1 controls
// (U+0080 to U+009F). A terminal acts on them rather than showing them, so no cell holds one and
// no key types one as text.

namespace maskfield {

constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// ASCII that shows as itself: no control and nothing beyond ASCII.
constexpr bool IsPrintableAscii(char32_t c) {
  return c < 0x80 && !IsControlCharacter(c);
}

}  // namespace maskfield
