#include <maskfield/prompt/visible_text.hpp>

#include <cstdio>

#include <maskfield/prompt/internal/utf8_sequence.hpp>

namespace maskfield::prompt {

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = Utf8SequenceLength(text, code_point);
    const bool control = code_point < 0x20 || (code_point >= 0x7f && code_point <= 0x9f);
    if (length != 0 && !control) {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    // A C1 control is shown by its two bytes, so that each \xNN stands for one byte.
    const std::size_t bytes = length == 0 ? 1 : length;
    for (std::size_t i = 0; i < bytes; ++i) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i]));
      out += hex;
    }
    text.remove_prefix(bytes);
  }
  return out;
}

}  // namespace maskfield::prompt
