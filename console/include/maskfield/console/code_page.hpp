#pragma once
// The screen's text is single-byte code page 437; programs speak UTF-8. These convert between the
// two for the characters a user can type and read: the printable ASCII codes 32-126 and the
// letters, signs and box characters of codes 128-254. Codes 0-31, 127 and 255 (the blank marker
// of masks) have no character here.

#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

// The code page 437 code of the Unicode character `c`, when it has one (see above).
std::optional<unsigned char> Cp437FromUnicode(char32_t c);
// The Unicode character of the code page 437 `code`, when it has one (see above).
std::optional<char32_t> UnicodeFromCp437(unsigned char code);

// The outcome of a conversion: the text, or a message that names the first character that could
// not be converted and its place.
struct Conversion {
  std::string text;
  std::string error;  // empty when the conversion worked
  bool ok() const { return error.empty(); }
};

// UTF-8 to code page 437. Fails on invalid UTF-8 and on a character the code page lacks.
Conversion Cp437FromUtf8(std::string_view utf8);
// Code page 437 to UTF-8. Fails on a code that has no character here.
Conversion Utf8FromCp437(std::string_view cp437);

}  // namespace maskfield
