#pragma once
// Whether a text can be a field's mask: what StringField, NumericField, EditString, EditNumber
// and forms refuse, said before any of them is made.

#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

// What makes `mask` (UTF-8) unusable for a string field, as one line such as "the mask has no
// data position (9 # @ * | ~)"; none when it is usable. A usable mask has a data position, only
// characters the screen can show, and at most 32767 of them.
std::optional<std::string> StringMaskFault(std::string_view mask);
// The same for a numeric field, whose mask needs a digit place (a placeholder) instead.
std::optional<std::string> NumericMaskFault(std::string_view mask);

}  // namespace maskfield
