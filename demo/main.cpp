// maskfield: the demonstration of the field editors in the user's terminal.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/demo/demo.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>
#include <maskfield/terminal/standard_streams.hpp>
#include <maskfield/version.hpp>

namespace {

constexpr std::string_view kUsage = "usage: maskfield [-h | --help | --version]\n";
// Each line fits an 80-column terminal.
constexpr std::string_view kHelp =
    "Tries out formatted-input field editors on an 80x25 colour text screen: a\n"
    "preset demonstration, then masks and editors of your own choice. Run it in a\n"
    "terminal of at least 80 columns and 25 rows.\n"
    "\n"
    "In a field, ESC restores the field, CTRL-E clears it and the other edit keys\n"
    "work as usual. ENTER goes on. TAB in a field of a test screen, where the\n"
    "editor's result is shown, ends the program; on a screen that asks for a\n"
    "format, TAB takes the format as ENTER does.\n";

// Writes `text` on standard output; on failure (a full disk, say, or an output that was closed
// and now goes nowhere) says so on standard error.
bool WriteOut(std::string_view text, const char* what, const maskfield::ClosedStreams& closed) {
  if (closed.output) {
    std::fprintf(stderr, "maskfield: cannot write the %s: standard output is closed\n", what);
    return false;
  }
  errno = 0;
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (!written) {
    std::fprintf(stderr, "maskfield: cannot write the %s: %s\n", what,
                 errno != 0 ? std::strerror(errno) : "write error");
  }
  return written;
}

// The exit code when the arguments settle the run (help, version, a wrong argument), else nothing.
std::optional<int> HandleArguments(int argc, char** argv, const maskfield::ClosedStreams& closed) {
  if (argc == 1) return std::nullopt;
  const std::string_view first = argv[1];
  const bool help = first == "--help" || first == "-h";
  if (argc == 2 && help) {
    return WriteOut(std::string(kUsage) + std::string(kHelp), "help", closed) ? 0 : 1;
  }
  if (argc == 2 && first == "--version") {
    return WriteOut("maskfield " + std::string(maskfield::kVersion) + "\n", "version", closed) ? 0
                                                                                               : 1;
  }
  const bool first_known = help || first == "--version";
  // An argument is outside text: it is shown, never let act on the terminal.
  const std::string argument = maskfield::VisibleText(argv[first_known ? 2 : 1]);
  std::fprintf(stderr, "maskfield: unexpected argument '%s'\n%s", argument.c_str(), kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace maskfield;
  const ClosedStreams closed = HoldStandardStreams();
  if (const std::optional<int> exit_code = HandleArguments(argc, argv, closed)) return *exit_code;
  // RunDemo never returns: the demonstration ends by Console::EndProgram (Tab in a test screen),
  // a fatal error or a signal, each of which RunOnTerminal turns into the exit.
  // Its editors take keys alone: a paste arrives as the keys it holds, as typed.
  const RunOptions options{.program = "maskfield", .terminal = {.bracketed_paste = false}};
  return RunOnTerminal(options, [](Console& console, TerminalBackend&) {
    RunDemo(console);
    return 0;
  });
}
