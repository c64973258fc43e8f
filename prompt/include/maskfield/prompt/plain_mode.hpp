#pragma once
// The prompt without drawing, for screen readers and for scripts that pipe answers in: each
// field asked on a line of its own (its label, then what it takes), answered with one line, and
// that line laid into the field as a paste. The answers go through the same form, and so the same
// checks, as the drawn prompt's keys.

#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/date.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/result_text.hpp>

namespace maskfield::prompt {

// Where the answers come from and the questions go.
class PlainConversation {
 public:
  virtual ~PlainConversation() = default;
  enum class Status { kLine, kEnd, kTimedOut, kSignal };
  struct Answer {
    Status status = Status::kEnd;
    std::string line = "";  // without its newline
    int signal = 0;         // kSignal: the signal that ends the program
  };
  // The next answer; `secret`: not echoed as it is typed.
  virtual Answer ReadAnswer(bool secret) = 0;
  // Text for the user: a question (the answer follows on its line), an echo or a message.
  virtual void Write(std::string_view text) = 0;
};

struct PlainOutcome {
  enum class End {
    kSubmitted,
    kCancelled,  // the input ended before every field was answered
    kRefused,    // an answer from a pipe or a file that a field refused; `message` says why
    kTimedOut,
    kSignal,  // a signal that ends the program came: `signal`
  };
  End end = End::kCancelled;
  int signal = 0;
  std::vector<NamedValue> values = {};  // as the drawn prompt gives them, once submitted
  std::string message = "";
};

// Asks every field of `request` in order. Interactive (a person at a terminal): each question is
// written, the value as taken is echoed, and a refused answer's message is written and the field
// asked again. Otherwise (answers from a pipe or a file) nothing is written, and the first refused
// answer ends it. An empty answer keeps what the field holds (its preset). `today` is the date
// that a date field's preset `today` stands for.
PlainOutcome RunPlain(const PromptRequest& request, PlainConversation& conversation,
                      bool interactive, Date today = {2000, 1, 1});

// The question of `field`, which holds `current` (its preset, as the field shows it): the label
// and what the field takes, "Phone (999) 999-9999: ", "Size 1 Small, 2 Medium: ", "Agree y/n: ".
std::string PlainQuestion(const FieldRequest& field, std::string_view current);

}  // namespace maskfield::prompt
