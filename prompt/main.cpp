// maskfield-prompt: masked fields for shell scripts. It talks to the user through /dev/tty, so
// that standard output carries the result alone and $(maskfield-prompt ...) works.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/field_aid_options.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/prompt_form.hpp>
#include <maskfield/prompt/result_text.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>
#include <maskfield/terminal/standard_streams.hpp>
#include <maskfield/version.hpp>

#include "plain_terminal.hpp"
#include "time_limit.hpp"

namespace {

using namespace maskfield;
using namespace maskfield::prompt;

constexpr int kSubmitted = 0;
constexpr int kCancelled = 1;
constexpr int kUsage = 2;
constexpr int kCannotShow = 3;  // no terminal, an unusable one, or no way to give the answer
constexpr int kDataError = 65;  // EX_DATAERR: an answer read from a pipe that a field refused
constexpr int kTimeLimitPassed = 124;
constexpr int kEndedBySignal = -1;  // the signal is in `ended_by`; the program ends by it

void Complain(std::string_view message) {
  std::fprintf(stderr, "maskfield-prompt: %s\n", VisibleText(message).c_str());
}

// Writes `text` on standard output; false, with a message, when it cannot be written whole.
bool WriteOutput(std::string_view text, std::string_view what) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    Complain("cannot write " + std::string(what) + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

std::string TimeLimitPassedText(const PromptRequest& request) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", request.timeout_seconds);
  return std::string("no answer within ") + seconds + " seconds";
}

void ComplainOfTimeLimit(const PromptRequest& request) {
  Complain(TimeLimitPassedText(request));
}

// A prompt that the terminal cannot show whole is refused rather than shown cut off.
std::optional<std::string> TooLarge(const Layout& layout, const TerminalBackend& terminal) {
  if (terminal.columns() < layout.width) {
    return "the prompt is " + std::to_string(layout.width) + " columns wide; the terminal has " +
           std::to_string(terminal.columns());
  }
  if (terminal.rows() < layout.rows) {
    return "the prompt takes " + std::to_string(layout.rows) + " rows; the terminal has " +
           std::to_string(terminal.rows());
  }
  return std::nullopt;
}

// Runs the prompt's form on `terminal`, in its time limit if it has one; the exit code.
int RunAndAnswer(Console& console, TerminalBackend& terminal, const PromptRequest& request, int tty,
                 int seconds_row, PromptOutcome& outcome) {
  if (request.timeout_seconds <= 0) {
    outcome = RunPrompt(console, request);
  } else {
    const TimeLimit limit{
        .limit = std::chrono::milliseconds(std::llround(request.timeout_seconds * 1000)),
        .countdown = request.countdown,
        .row = seconds_row,
        .colours = request.colours.message};
    TimeLimitedBackend limited(terminal, tty, limit);
    // A check that keeps the prompt from its keys past the limit (a pattern that never ends)
    // still ends it, from a signal handler, as the limit would; a limit that submits has a
    // moment more for its submit.
    const auto grace = request.on_timeout == OnTimeout::kSubmit ? std::chrono::seconds(2)
                                                                : std::chrono::seconds(0);
    terminal.EndAt(std::chrono::steady_clock::now() + limit.limit + grace, kTimeLimitPassed,
                   "maskfield-prompt: " + VisibleText(TimeLimitPassedText(request)) + "\n",
                   request.output == OutputFormat::kShell ? "false\n" : "");
    Console timed(limited, console.rows(), console.columns());
    try {
      outcome = RunPrompt(timed, request);
    } catch (const TimeLimitPassed&) {
      return kTimeLimitPassed;
    }
  }
  return outcome.submitted ? kSubmitted : kCancelled;
}

int Prompt(PromptRequest request, int& ended_by) {
  // The controlling terminal itself, wherever standard input and output go.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) {
    Complain(std::string("there is no terminal to talk to (/dev/tty: ") + std::strerror(errno) +
             ")");
    return kCannotShow;
  }
  // A history that cannot be read is warned of, and the prompt goes on without it.
  for (const std::string& warning : ReadHistories(request.fields)) Complain(warning);
  const Layout layout = LayOut(request.fields, request.number_format);
  // A time limit shows its seconds left on the message line, on a row of its own when the form
  // has none.
  const bool timed = request.timeout_seconds > 0;
  const int seconds_row = !timed                    ? 0
                          : layout.message_row != 0 ? layout.message_row
                                                    : layout.rows + 1;
  const RunOptions options{
      .program = "maskfield-prompt",
      .terminal = {.input_fd = tty,
                   .output_fd = tty,
                   .region_rows = std::max(layout.rows, seconds_row),
                   .follow_size = true,
                   .no_colour = request.colours.no_colour},
      // Only the character set: it decides the glyphs the terminal can show. The other
      // categories would load files at every start and change nothing here.
      .locale_category = LC_CTYPE,
      .refusal = [&layout](const TerminalBackend& terminal) { return TooLarge(layout, terminal); },
      // Every failure, a fatal error included, is a prompt not answered.
      .fatal_error_on_screen = false,
      .refused_exit_code = kCannotShow,
      .internal_error_exit_code = kCannotShow,
  };
  PromptOutcome outcome;
  const int exit_code = RunOnTerminal(options, [&](Console& console, TerminalBackend& terminal) {
    // A signal that ends the program (Ctrl-C) is a prompt not answered: the terminal is given
    // back as on any other end, and the program ends by the signal once `false` is written.
    try {
      return RunAndAnswer(console, terminal, request, tty, seconds_row, outcome);
    } catch (const TerminalSignal& ended) {
      ended_by = ended.signal;
      return kEndedBySignal;
    }
  });
  // The rows are cleared and the cursor is back before anything goes to standard output, which
  // may be the same terminal.
  if (exit_code == kTimeLimitPassed) ComplainOfTimeLimit(request);
  if (exit_code != kSubmitted) return exit_code;
  for (const std::string& warning : WriteHistories(request.fields, outcome.values)) {
    Complain(warning);
  }
  return WriteOutput(ResultText(request.output, outcome.values), "the result") ? kSubmitted
                                                                               : kCannotShow;
}

// The same with plain questions and answers a line each.
int PlainPrompt(const PromptRequest& request, int& ended_by) {
  const PlainRun run = RunPlainHere(request);
  if (run.no_terminal) {
    Complain("there is no terminal to talk to (/dev/tty cannot be opened)");
    return kCannotShow;
  }
  switch (run.outcome.end) {
    case PlainOutcome::End::kSubmitted:
      return WriteOutput(ResultText(request.output, run.outcome.values), "the result")
                 ? kSubmitted
                 : kCannotShow;
    case PlainOutcome::End::kCancelled:
      return kCancelled;
    case PlainOutcome::End::kRefused:
      Complain(run.outcome.message);
      return kDataError;
    case PlainOutcome::End::kTimedOut:
      ComplainOfTimeLimit(request);
      return kTimeLimitPassed;
    case PlainOutcome::End::kSignal:
      ended_by = run.outcome.signal;
      return kEndedBySignal;
  }
  return kCancelled;
}

// What the environment says: the colours, NO_COLOR, and the locale's way of writing numbers.
PromptEnvironment Environment() {
  PromptEnvironment environment;
  if (const char* colours = std::getenv(std::string(kColoursVariable).c_str())) {
    environment.colours = colours;
  }
  const char* plain = std::getenv(std::string(kPlainVariable).c_str());
  environment.plain = plain != nullptr && *plain != '\0' && std::string_view(plain) != "0";
  const char* no_color = std::getenv("NO_COLOR");
  environment.no_color = no_color != nullptr && *no_color != '\0';
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    environment.locale_numbers = LocaleNumberFormat();
    std::setlocale(LC_NUMERIC, "C");
  }
  return environment;
}

int Run(const std::vector<std::string_view>& arguments, const ClosedStreams& closed, int& ended_by,
        bool& shell) {
  const ParsedArguments parsed = ParseArguments(arguments, Environment());
  if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "maskfield-prompt: %s (see maskfield-prompt --help)\n",
                 wrong->message.c_str());
    return kUsage;
  }
  const bool help = std::holds_alternative<ShowHelp>(parsed);
  const bool version = std::holds_alternative<ShowVersion>(parsed);
  const std::string_view what = help ? "the help" : version ? "the version" : "the result";
  if (closed.output) {
    // Refused before anything is asked: whatever the user typed would be lost.
    Complain("cannot write " + std::string(what) + ": standard output is closed");
    return kCannotShow;
  }
  if (help) return WriteOutput(HelpText(), what) ? kSubmitted : kCannotShow;
  if (version) {
    const std::string text = "maskfield-prompt " + std::string(kVersion) + "\n";
    return WriteOutput(text, what) ? kSubmitted : kCannotShow;
  }
  const PromptRequest& request = std::get<PromptRequest>(parsed);
  shell = request.output == OutputFormat::kShell;  // a form file's "output" too
  return request.plain ? PlainPrompt(request, ended_by) : Prompt(request, ended_by);
}

}  // namespace

int main(int argc, char** argv) {
  const ClosedStreams closed = HoldStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  int ended_by = 0;
  bool shell = std::find(arguments.begin(), arguments.end(), "--shell") != arguments.end();
  const int status = Run(arguments, closed, ended_by, shell);
  // For `eval "$(maskfield-prompt --shell ...)"`: anything but a submit, Ctrl-C included, makes
  // the eval fail, even in a shell that traps the signal and goes on.
  if (status != kSubmitted && !closed.output && shell) {
    WriteOutput("false\n", "the result");
  }
  if (ended_by != 0) EndBySignal(ended_by);  // its parent sees why: 130 for Ctrl-C
  return status;
}
