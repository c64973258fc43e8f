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

// UTF-8 to code page 437. std::invalid_argument on invalid UTF-8 and on a character the code page
// lacks, with a message that quotes the text (its control characters made visible) and names the
// character and its place.
std::string Cp437FromUtf8(std::string_view utf8);
// Code page 437 to UTF-8. std::invalid_argument on a code that has no character here.
std::string Utf8FromCp437(std::string_view cp437);

}  // namespace maskfield
