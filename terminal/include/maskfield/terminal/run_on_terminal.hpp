#pragma once
// The entry of a program that runs on the user's terminal: the one place that checks the
// terminal, takes it over, turns every way the program can end into an exit code, and gives the
// terminal back before the program writes anything more.

#include <clocale>
#include <functional>
#include <optional>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield {

// The exit code of a program that cannot run on its terminal (not a terminal, an unknown type,
// one that cannot be taken over, or one the program refuses once it sees it).
inline constexpr int kTerminalRefusedExitCode = 1;

struct RunOptions {
  // Starts each line the entry writes on standard error: "<program>: <message>".
  std::string program{};
  // Which descriptors, inline rows or the whole screen, signals.
  TerminalOptions terminal{};
  // The locale category taken from the environment before the terminal is: LC_ALL, or LC_CTYPE
  // alone for a program that needs nothing but the character set (each other category costs a
  // file at every start).
  int locale_category = LC_ALL;
  // Asked once the terminal is taken over and before the body runs: why the program cannot run
  // on it as it is (too small for what it shows, say), or nothing.
  std::function<std::optional<std::string>(const TerminalBackend&)> refusal{};
  // true: a FatalError is reported on the screen as the console's programs report it (the
  // message and its place, "Hit any key to return to system", a key), then once more on
  // standard error, and the exit code is 255. false: it ends the program as any other
  // exception does.
  bool fatal_error_on_screen = true;
  // The exit code when the terminal is refused, as above.
  int refused_exit_code = kTerminalRefusedExitCode;
  // The exit code after an exception that nothing else explains, reported on standard error as
  // "internal error: ...".
  int internal_error_exit_code = 255;
};

// What the program does with the terminal; it returns the exit code.
using TerminalBody = std::function<int(Console& console, TerminalBackend& terminal)>;

// Runs `body` on the terminal of `options.terminal` and returns the exit code:
// - a terminal that cannot be used is refused with one line on standard error, before anything
//   is drawn, and options.refused_exit_code; so is one that options.refusal refuses, once it is
//   given back;
// - the body's return value, or the code of Console::EndProgram;
// - 255 after a FatalError (see fatal_error_on_screen);
// - a signal that asks the program to end (Ctrl-C, a hang-up) ends the process by that signal;
// - any other exception: its message and internal_error_exit_code.
// In every case the terminal is given back before anything is written on standard error and
// before RunOnTerminal returns, so that what the program prints next follows on the shell's
// screen. Messages have their control characters made visible.
int RunOnTerminal(const RunOptions& options, const TerminalBody& body);

}  // namespace maskfield
