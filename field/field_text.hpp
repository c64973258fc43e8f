#pragma once
// What the two field objects share beyond the Field interface: the code page 437 code of a blank
// character, and the classes of one-character keys.

#include <cstdio>
#include <string>
#include <string_view>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/errors.hpp>

namespace maskfield {

// The code of the options' blank character; a space when there is none.
inline char BlankCode(char32_t blank, std::string_view place) {
  if (blank == U'\0') return ' ';
  if (const auto code = Cp437FromUnicode(blank)) return static_cast<char>(*code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", unsigned(blank));
  throw FatalError(std::string("the blank character ") + hex + " is not in code page 437",
                   std::string(place));
}

// A character a user can type: printable ASCII, or a code page 437 character beyond it.
inline bool IsTypable(unsigned char code) {
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

}  // namespace maskfield
