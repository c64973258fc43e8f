#include <maskfield/field/mask.hpp>

#include <stdexcept>
#include <utility>

#include <maskfield/console/text.hpp>
#include <maskfield/field/internal/mask_language.hpp>

namespace maskfield {

bool IsPlaceholder(char c) {
  return MaskCharacterOf(c) != nullptr;
}

std::string LiteralSet(std::string_view mask) {
  std::string literals;
  for (char c : mask) {
    if (!IsPlaceholder(c)) literals += c;
  }
  return literals;
}

// Source characters are taken in order, one per data position, without looking at what they
// are: a value that already holds the mask's literals is laid in again as data.
std::string ApplyFormat(std::string& value, std::string_view mask) {
  std::string formatted(mask.size(), ' ');
  std::size_t next = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (!IsPlaceholder(mask[i])) {
      formatted[i] = mask[i];
    } else {
      if (next < value.size()) formatted[i] = value[next];
      ++next;
    }
  }
  value = std::move(formatted);
  return value;
}

std::string StripChar(std::string_view text, std::string_view ch) {
  if (ch.size() != 1) return std::string(text);
  std::string result;
  for (char c : text) {
    if (c != ch[0]) result += c;
  }
  return result;
}

std::string UnformatField(std::string_view value, std::string_view mask) {
  if (mask.size() > value.size()) return "";
  std::string data;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (IsPlaceholder(mask[i]) && value[i] != kBlankMarker) data += value[i];
  }
  return Trim(data);
}

bool Accepts(unsigned char key, char mask_char) {
  const MaskCharacter* row = MaskCharacterOf(mask_char);
  return row != nullptr && TakesTyped(*row, key);  // literal positions take no key
}

std::string FreeText(int characters) {
  if (characters < 1 || characters > 32767) {
    throw std::invalid_argument("FreeText: " + std::to_string(characters) +
                                " characters is not a field's width (1-32767)");
  }
  return std::string(std::size_t(characters), '#');
}

}  // namespace maskfield
