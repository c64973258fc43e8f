#pragma once
// UTF-8 one character at a time, and outside text made safe to show in a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace maskfield {

// The UTF-8 bytes of the code point `c`.
std::string Utf8(char32_t c);

// The length of the well-formed UTF-8 character at the start of the non-empty `text`, with its
// code point in `code_point`; 0 when the bytes there form none (a stray continuation byte, a
// cut-off or overlong form, a surrogate, a code point past U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text, char32_t& code_point);

// Text from outside the program (arguments, TERM, anything else quoted in a message) with every
// byte that a terminal could take as a command shown as \xNN: the C0 controls (ESC among them),
// DEL, the C1 controls (U+0080 to U+009F, by their two bytes), the characters that reorder the
// text after them (the bidirectional marks U+061C, U+200E and U+200F, the embeddings and
// overrides U+202A to U+202E, the isolates U+2066 to U+2069), the line and paragraph separators
// U+2028 and U+2029 (each by its bytes) and bytes that are not valid UTF-8. Every other character
// stays as it is.
std::string VisibleText(std::string_view text);

}  // namespace maskfield
