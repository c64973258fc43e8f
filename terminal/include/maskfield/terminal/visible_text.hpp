#pragma once
// Text from outside the program (arguments, TERM, anything else quoted in a message) written to
// the user's terminal in a message: nothing of it may act on the terminal.

#include <string>
#include <string_view>

namespace maskfield {

// `text` with every byte that a terminal could take as a command shown as \xNN: the C0 controls
// (ESC among them), DEL, the C1 controls (U+0080 to U+009F, and their lone bytes) and bytes that
// are not valid UTF-8. Every other character stays as it is.
std::string VisibleText(std::string_view text);

}  // namespace maskfield
