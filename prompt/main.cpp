// maskfield-prompt: masked fields for shell scripts. It talks to the user through /dev/tty, so
// that standard output carries the result alone and $(maskfield-prompt ...) works.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/prompt_form.hpp>
#include <maskfield/prompt/result_text.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>
#include <maskfield/terminal/standard_streams.hpp>

namespace {

using namespace maskfield;
using namespace maskfield::prompt;

constexpr int kSubmitted = 0;
constexpr int kCancelledOrNoTerminal = 1;
constexpr int kUsage = 2;
static_assert(kTerminalRefusedExitCode == kCancelledOrNoTerminal);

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

int Prompt(const PromptRequest& request) {
  // The controlling terminal itself, wherever standard input and output go.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) {
    Complain(std::string("there is no terminal to talk to (/dev/tty: ") + std::strerror(errno) +
             ")");
    return kCancelledOrNoTerminal;
  }
  const Layout layout = LayOut(request.fields);
  const RunOptions options{
      .program = "maskfield-prompt",
      .terminal = {.input_fd = tty, .output_fd = tty, .region_rows = layout.rows},
      // Only the character set: it decides the glyphs the terminal can show. The other
      // categories would load files at every start and change nothing here.
      .locale_category = LC_CTYPE,
      .refusal = [&layout](const TerminalBackend& terminal) { return TooLarge(layout, terminal); },
      // Every failure, a fatal error included, is a prompt not answered.
      .fatal_error_on_screen = false,
      .internal_error_exit_code = kCancelledOrNoTerminal,
  };
  PromptOutcome outcome;
  const int exit_code = RunOnTerminal(options, [&](Console& console, TerminalBackend&) {
    outcome = RunPrompt(console, request);
    return outcome.submitted ? kSubmitted : kCancelledOrNoTerminal;
  });
  // The rows are cleared and the cursor is back before anything goes to standard output, which
  // may be the same terminal.
  if (exit_code != kSubmitted) return exit_code;
  return WriteOutput(ResultText(request.output, outcome.values), "the result")
             ? kSubmitted
             : kCancelledOrNoTerminal;
}

}  // namespace

int main(int argc, char** argv) {
  const ClosedStreams closed = HoldStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedArguments parsed = ParseArguments(arguments);
  if (const auto* wrong = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "maskfield-prompt: %s (see maskfield-prompt --help)\n",
                 wrong->message.c_str());
    return kUsage;
  }
  const bool help = std::holds_alternative<ShowHelp>(parsed);
  if (closed.output) {
    // Refused before anything is asked: whatever the user typed would be lost.
    Complain(std::string("cannot write ") + (help ? "the help" : "the result") +
             ": standard output is closed");
    return kCancelledOrNoTerminal;
  }
  if (help) return WriteOutput(HelpText(), "the help") ? kSubmitted : kCancelledOrNoTerminal;
  return Prompt(std::get<PromptRequest>(parsed));
}
