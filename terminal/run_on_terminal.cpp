#include <maskfield/terminal/run_on_terminal.hpp>

#include <clocale>
#include <cstdio>
#include <exception>
#include <string_view>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/run_program.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/terminal/standard_streams.hpp>

namespace maskfield {
namespace {

void Complain(const RunOptions& options, std::string_view message) {
  std::fprintf(stderr, "%s: %s\n", options.program.c_str(), VisibleText(message).c_str());
}

std::optional<std::string> Refusal(const TerminalOptions& terminal) {
  if (terminal.input_fd == 0 && terminal.output_fd == 1) return TerminalRefusal();
  if (auto refusal = TerminalRefusal(terminal.input_fd)) return refusal;
  if (terminal.output_fd != terminal.input_fd) return TerminalRefusal(terminal.output_fd);
  return std::nullopt;
}

// The body on the console, with the end of the program and (when asked) a fatal error turned
// into an exit code; a fatal error's report, if any, goes in `report`.
int RunBody(const RunOptions& options, const TerminalBody& body, TerminalBackend& terminal,
            std::string& report) {
  // As large as the terminal when the backend follows its size, else the specified 80x25.
  const ScreenSize size = terminal.Size().value_or(ScreenSize{kRows, kColumns});
  Console console(terminal, size.rows, size.columns);
  if (!options.fatal_error_on_screen) {
    try {
      return body(console, terminal);
    } catch (const ProgramEnd& end) {
      return end.exit_code;
    }
  }
  int exit_code = 0;
  bool returned = false;
  const ProgramOutcome outcome = RunProgram(console, [&](Console& c) {
    exit_code = body(c, terminal);
    returned = true;
  });
  report = outcome.error;
  return returned ? exit_code : outcome.exit_code;
}

}  // namespace

int RunOnTerminal(const RunOptions& options, const TerminalBody& body) {
  // Before the terminal is opened, so that it can't take the number of a closed standard stream.
  HoldStandardStreams();
  if (const std::optional<std::string> refusal = Refusal(options.terminal)) {
    Complain(options, *refusal);
    return options.refused_exit_code;
  }
  std::setlocale(options.locale_category, "");

  std::optional<TerminalBackend> terminal;
  try {
    terminal.emplace(options.terminal);
  } catch (const std::exception& error) {
    Complain(options, error.what());
    return options.refused_exit_code;
  }
  if (options.refusal) {
    if (const std::optional<std::string> refusal = options.refusal(*terminal)) {
      terminal->Restore();
      Complain(options, *refusal);
      return options.refused_exit_code;
    }
  }

  try {
    std::string report;
    const int exit_code = RunBody(options, body, *terminal, report);
    terminal->Restore();
    // Written once the terminal is back, so that the report stays in sight.
    if (!report.empty()) Complain(options, report);
    return exit_code;
  } catch (const TerminalSignal& ended) {
    terminal->Restore();
    EndBySignal(ended.signal);  // the parent sees the program ended by the signal (130 for ^C)
  } catch (const std::exception& error) {
    terminal->Restore();
    Complain(options, std::string("internal error: ") + error.what());
    return options.internal_error_exit_code;
  }
}

}  // namespace maskfield
