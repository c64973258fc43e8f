/*
 * Converts between Unicode text and the one-byte codes of code page 437, in both directions. Codes
 * become characters through the glyph table, and characters become codes through a reverse table
 * made from it. The string forms go character by character and throw at the first one with no
 * counterpart, giving its place counted from 1.
 */
#include <maskfield/console/code_page.hpp>

#include <array>
#include <cstdio>
#include <stdexcept>

#include <maskfield/console/control.hpp>
#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

// Leaves out the control codes 0-31, 127 and 255.
bool HasCharacter(unsigned char code) {
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

// U+XXXX, the usual way to name a character that may not be printable.
std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace

std::optional<char32_t> UnicodeFromCp437(unsigned char code) {
  if (!HasCharacter(code)) return std::nullopt;
  return Cp437Glyph(code).unicode;
}

namespace {

// The glyphs of codes 128-254 lie at or below U+25A0; every character up to it has its code
// here, 0 for none, so that a character of any script finds its code (or none) in one step.
constexpr char32_t kLastGlyph = 0x25A0;

struct Cp437Codes {
  std::array<unsigned char, kLastGlyph + 1> codes{};
  Cp437Codes() {
    // Runs downwards so that, if two codes share a character, the lower code is written last and
    // wins.
    for (int code = 254; code >= 128; --code) {
      const char32_t unicode = Cp437Glyph(static_cast<unsigned char>(code)).unicode;
      if (unicode <= kLastGlyph) codes[unicode] = static_cast<unsigned char>(code);
    }
  }
};

}  // namespace

std::optional<unsigned char> Cp437FromUnicode(char32_t c) {
  if (c >= 32 && c <= 126) return static_cast<unsigned char>(c);
  if (c < 128 || c > kLastGlyph) return std::nullopt;
  // Built on the first call that gets this far; ASCII and characters beyond the last glyph are
  // answered without it.
  static const Cp437Codes table;
  const unsigned char code = table.codes[c];
  if (code == 0) return std::nullopt;
  return code;
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string text;
  // Enough for the whole result, as each character takes at least one byte of UTF-8 and gives
  // exactly one code.
  text.reserve(utf8.size());
  const std::string_view whole = utf8;
  while (!utf8.empty()) {
    // Counted in bytes, not characters: in a three-byte text that opens with a two-byte character,
    // the second character is at 3 - 1 + 1 = 3.
    const std::size_t place = whole.size() - utf8.size() + 1;
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(utf8, c);
    if (length == 0) {
      throw std::invalid_argument("\"" + VisibleText(whole) + "\": invalid UTF-8 at byte " +
                                  std::to_string(place));
    }
    utf8.remove_prefix(length);
    const std::optional<unsigned char> code = Cp437FromUnicode(c);
    if (!code) {
      throw std::invalid_argument(
          "\"" + VisibleText(whole) + "\": the character " + CodePointName(c) +
          (!IsControlCharacter(c) ? " '" + VisibleText(Utf8(c)) + "'" : "") + " at byte " +
          std::to_string(place) + " cannot be shown on this screen");
    }
    text += static_cast<char>(*code);
  }
  return text;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    const std::optional<char32_t> c = UnicodeFromCp437(code);
    if (!c) {
      throw std::invalid_argument("the code " + std::to_string(code) + " at place " +
                                  std::to_string(i + 1) + " has no character");
    }
    text += Utf8(*c);
  }
  return text;
}

}  // namespace maskfield
