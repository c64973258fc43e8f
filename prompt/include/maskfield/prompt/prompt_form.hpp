#pragma once
// The prompt's fields as a form on rows 1 to Layout::rows of a console, run until the user
// submits or cancels. Any backend will do: the program passes the terminal, tests a script.

#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/result_text.hpp>

namespace maskfield::prompt {

// Labels in the terminal's usual grey on black, so that the prompt sits among the shell's lines;
// the fields in their own colours; messages in yellow.
inline constexpr Colours kLabelColours{7, 0};
inline constexpr Colours kMessageColours{14, 0};
// On a terminal too narrow for a field's row, the labels are cut down to this many columns (three
// characters and "…") before the field is scrolled. The layout's size (LayOut) has them whole.
inline constexpr int kShortestLabel = 4;

// The form of `request`, laid out as LayOut places it; `today` is the console's.
Form MakeForm(const PromptRequest& request, Date today = {2000, 1, 1});

struct PromptOutcome {
  bool submitted = false;
  std::vector<NamedValue> values = {};  // each field's text (UTF-8), in order; empty when cancelled
};

// What a submitted form of `request` gives: each field's text, a toggle's as 1 or 0, a number
// marked as the field says, and written as its kind writes it.
std::vector<NamedValue> PromptValues(const PromptRequest& request, const Form& form);

// Thrown out of the console's wait for a key once the prompt's time limit has passed.
struct TimeLimitPassed {};

// Runs the form of `request` on `console`. When the wait for a key throws TimeLimitPassed and the
// request submits on a timeout, what the fields hold is submitted if every check passes it,
// whatever the field being edited shows (a date's calendar open is given up); otherwise the
// exception goes on.
PromptOutcome RunPrompt(Console& console, const PromptRequest& request);

}  // namespace maskfield::prompt
