#pragma once
// One UTF-8 sequence at a time, for the code that must treat every byte of outside text safely.

#include <cstddef>
#include <string_view>

namespace maskfield::prompt {

// The length of the valid UTF-8 sequence at the start of the non-empty `text`, with its code
// point in `code_point`; 0 when the first byte does not begin one (overlong forms, surrogates
// and code points above U+10FFFF are not valid).
std::size_t Utf8SequenceLength(std::string_view text, char32_t& code_point);

}  // namespace maskfield::prompt
