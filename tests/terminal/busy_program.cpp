// A program on the terminal whose work never ends once it has a key, as a check that loops for
// ever would: for the end-to-end tests of what ends such a program all the same, a signal or a
// deadline. `busy_program [--inline] [--deadline MS]`: on a whole screen or on two rows inline;
// with a deadline MS milliseconds after the start, ending it with status 124.

#include <chrono>
#include <cstdlib>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>

int main(int argc, char** argv) {
  using namespace maskfield;
  bool inline_rows = false;
  int deadline_ms = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--inline") inline_rows = true;
    if (argument == "--deadline" && i + 1 < argc) deadline_ms = std::atoi(argv[++i]);
  }
  RunOptions options{.program = "busy_program"};
  if (inline_rows) options.terminal.region_rows = 2;
  return RunOnTerminal(options, [&](Console& console, TerminalBackend& terminal) {
    if (deadline_ms > 0) {
      terminal.EndAt(std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms), 124,
                     "busy_program: no answer in time\n");
    }
    console.WriteText("ready: type a key");
    console.WaitForKey();
    console.PlaceCursor(1, 1);
    console.WriteText("busy for ever   ");
    terminal.Present(console.screen());
    for (volatile bool busy = true; busy;) {
    }
    return 0;
  });
}
