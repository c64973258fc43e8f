#pragma once
// The plain mode where the program runs: a person at the terminal, or answers piped in.

#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/plain_mode.hpp>

namespace maskfield::prompt {

struct PlainRun {
  PlainOutcome outcome = {};
  bool no_terminal = false;  // standard input is a terminal, yet none could be opened to talk to
};

// When standard input is a terminal (or held the form, --form -), asks on the controlling terminal
// (/dev/tty) and reads its lines in the terminal's own line editing; otherwise reads the answers
// from standard input without asking. The time limit of `request` holds for the whole of it.
PlainRun RunPlainHere(const PromptRequest& request);

}  // namespace maskfield::prompt
