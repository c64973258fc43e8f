#pragma once
// Text from outside the program (arguments, TERM) quoted in a message to the user's terminal.

#include <string>
#include <string_view>

namespace maskfield::prompt {

// `text` with every byte that a terminal could take as a command shown as \xNN: the C0 controls,
// DEL, the C1 controls (U+0080 to U+009F) and bytes that are not valid UTF-8. Every other
// character of valid UTF-8 stays as it is.
std::string VisibleText(std::string_view text);

}  // namespace maskfield::prompt
