#pragma once
// Letters of any script and their case, from utf8proc (Unicode 15), as the fields need them.

namespace maskfield {

// Whether `c` is a letter: Unicode category L (Lu, Ll, Lt, Lm, Lo).
bool IsUnicodeLetter(char32_t c);
// `c` in upper or lower case by its simple case mapping; `c` itself when it has none.
char32_t UpperCaseOf(char32_t c);
char32_t LowerCaseOf(char32_t c);

}  // namespace maskfield
