#pragma once
// The format mask language: placeholder characters mark data positions, every other character
// is a literal shown as it is.

#include <string>
#include <string_view>

namespace maskfield {

// Written over characters that are to disappear during an edit; never typed by a user.
inline constexpr char kBlankMarker = '\xff';

// "~", "@", "0"-"9", "#", "*" and "|".
bool IsPlaceholder(char c);
// The mask's literal characters in mask order, repeats kept.
std::string LiteralSet(std::string_view mask);
// Lays `value` into `mask` (the first data characters fill the data positions from the left,
// missing ones are spaces), stores the result in `value` and returns it.
std::string ApplyFormat(std::string& value, std::string_view mask);
// `text` without every character equal to `ch`; only a one-character `ch` removes anything.
std::string StripChar(std::string_view text, std::string_view ch);
// The data characters of a formatted value, markers left out, trimmed; "" when the mask is
// longer than the value.
std::string UnformatField(std::string_view value, std::string_view mask);
// The mask of a field of `characters` free characters: that many "#" positions. A count outside
// 1-32767 is a std::invalid_argument.
std::string FreeText(int characters);
// Whether the one-character key `key` may be typed at a position whose mask character is
// `mask_char`.
bool Accepts(unsigned char key, char mask_char);

}  // namespace maskfield
