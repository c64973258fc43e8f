#include <maskfield/console/code_page.hpp>

#include <array>
#include <cstdio>

#include <maskfield/console/internal/cp437.hpp>

namespace maskfield {

namespace {

bool HasCharacter(unsigned char code) {
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

// U+XXXX, the usual way to name a character that may not be printable.
std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// One code point from the front of `bytes`, or nothing when they are not valid UTF-8 there.
std::optional<char32_t> DecodeOne(std::string_view& bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  int length = 0;
  char32_t c = 0;
  if (lead < 0x80) {
    length = 1, c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's end are not valid UTF-8.
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  bytes.remove_prefix(static_cast<std::size_t>(length));
  return c;
}

}  // namespace

std::optional<char32_t> UnicodeFromCp437(unsigned char code) {
  if (!HasCharacter(code)) return std::nullopt;
  return Cp437Glyph(code).unicode;
}

std::optional<unsigned char> Cp437FromUnicode(char32_t c) {
  if (c >= 32 && c <= 126) return static_cast<unsigned char>(c);
  for (int code = 128; code <= 254; ++code) {
    if (Cp437Glyph(static_cast<unsigned char>(code)).unicode == c) {
      return static_cast<unsigned char>(code);
    }
  }
  return std::nullopt;
}

Conversion Cp437FromUtf8(std::string_view utf8) {
  Conversion result;
  const std::size_t size = utf8.size();
  while (!utf8.empty()) {
    const std::size_t place = size - utf8.size() + 1;
    const std::optional<char32_t> c = DecodeOne(utf8);
    if (!c) {
      result.error = "invalid UTF-8 at byte " + std::to_string(place);
      return result;
    }
    const std::optional<unsigned char> code = Cp437FromUnicode(*c);
    if (!code) {
      result.error = "the character " + CodePointName(*c) +
                     (*c >= 32 && *c != 127 ? " '" + Utf8(*c) + "'" : std::string()) + " at byte " +
                     std::to_string(place) + " cannot be shown on this screen";
      return result;
    }
    result.text += static_cast<char>(*code);
  }
  return result;
}

Conversion Utf8FromCp437(std::string_view cp437) {
  Conversion result;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    const std::optional<char32_t> c = UnicodeFromCp437(code);
    if (!c) {
      result.error = "the code " + std::to_string(code) + " at place " + std::to_string(i + 1) +
                     " has no character";
      return result;
    }
    result.text += Utf8(*c);
  }
  return result;
}

}  // namespace maskfield
