#pragma once
// Operations on byte strings with the exact edge behaviour the masks and editors rely on.
// Positions are 1-based; characters compare by unsigned code. Out-of-range arguments are the
// fatal error "Illegal function call". Length and joining are std::string's own.

#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

// The characters from `start` on, at most `count` of them (all when left out); "" past the end.
std::string Substring(std::string_view text, int start, std::optional<int> count = std::nullopt);
// The first or the last `n` characters of `text` (all of it when it is shorter); n >= 0.
std::string LeftPart(std::string_view text, int n);
std::string RightPart(std::string_view text, int n);
// Position of the first occurrence of `pattern`, or 0. An empty pattern is found at 1, except in
// an empty text, where nothing is found.
int Search(std::string_view text, std::string_view pattern);
// Replaces up to `count` characters of `target` from `position` with those of `replacement`;
// the target's length never changes.
void OverwriteInPlace(std::string& target, int position, std::string_view replacement, int count);
// `n` (>= 0) times the character `code` (0-255), or the first character of a non-empty text.
std::string RepeatChar(int n, int code);
std::string RepeatChar(int n, std::string_view first_char_of);
// `n` (>= 0) spaces.
std::string Spaces(int n);
// Only the 26 unaccented letters change case.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Spaces (code 32) only.
std::string TrimLeading(std::string_view text);
std::string TrimTrailing(std::string_view text);
std::string Trim(std::string_view text);
// The one-character text of `code` (0-255), and the code (0-255) of a non-empty text's first
// character.
std::string CharFromCode(int code);
int CodeOfFirst(std::string_view text);
// Below, at or above zero as a is lower than, equal to or higher than b.
int Compare(std::string_view a, std::string_view b);
// The decimal number that the text starts with (blanks skipped anywhere, optional sign, one
// point, E or D exponent; "&H" hexadecimal, "&O" or "&" octal); 0 when there is none.
double TextToNumber(std::string_view text);

}  // namespace maskfield
