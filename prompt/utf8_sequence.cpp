/*
 * Decodes the first UTF-8 character of a text and gives its length in bytes, or 0 when the bytes
 * there are not valid UTF-8.
 */
#include <maskfield/prompt/internal/utf8_sequence.hpp>

namespace maskfield::prompt {

// The text must not be empty, as its first byte is read unchecked. After a 0, code_point may hold
// a partial value.
std::size_t Utf8SequenceLength(std::string_view text, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2, minimum = 0x80, code_point = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, minimum = 0x800, code_point = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, minimum = 0x10000, code_point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code_point = (code_point << 6) | (next & 0x3f);
  }
  // Refuses overlong forms: c0 80 decodes to 0, below the two-byte minimum of 0x80.
  if (code_point < minimum || code_point > 0x10ffff) return 0;
  if (code_point >= 0xd800 && code_point <= 0xdfff) return 0;
  return length;
}

}  // namespace maskfield::prompt
