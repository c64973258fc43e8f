/*
 * Converts between code points and UTF-8 bytes, and makes text fit to show on a terminal.
 * VisibleText walks its input with Utf8CharacterLength, copies harmless characters whole and
 * writes the bytes of malformed or terminal-affecting ones as hexadecimal escapes.
 */
#include <maskfield/console/utf8.hpp>

#include <maskfield/console/control.hpp>

#include <cstdio>

namespace maskfield {

// The lead byte's high bits tell the length, and each later byte carries six bits: U+00E9 becomes
// C3 A9. The value is encoded unchecked, whereas Utf8CharacterLength rejects surrogates and values
// above 0x10FFFF.
std::string Utf8(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

// Needs non-empty text, as the first byte is read at once. A result of 0 means malformed or cut
// short, and code_point may then hold a partial value.
std::size_t Utf8CharacterLength(std::string_view text, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, least = 0x80, code_point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, least = 0x800, code_point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, least = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code_point = code_point << 6 | (next & 0x3F);
  }
  // Comparing with least rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
  // must reach.
  if (code_point < least || code_point > 0x10FFFF) return 0;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
  return length;
}

namespace {

// Characters that move or reorder what a terminal shows after them: the C0 and C1 controls, DEL,
// the bidirectional marks, embeddings, overrides and isolates, and the line and paragraph
// separators.
bool ActsOnTheTerminal(char32_t c) {
  return IsControlCharacter(c) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(text, c);
    // The length is tested first because c means nothing after a failed decode.
    if (length > 0 && !ActsOnTheTerminal(c)) {
      visible.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    // Each \xNN stands for one byte, all the bytes of a UTF-8 character included.
    const std::size_t bytes = length == 0 ? 1 : length;
    for (std::size_t i = 0; i < bytes; ++i) {
      // Room for the backslash, the x, two digits and the terminating null.
      char hex[5];
      // Without the unsigned cast a negative char would be widened and print as more than two
      // digits. U+200E comes out as \xe2\x80\x8e.
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i]));
      visible += hex;
    }
    text.remove_prefix(bytes);
  }
  return visible;
}

}  // namespace maskfield
