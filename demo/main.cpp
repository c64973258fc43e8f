// maskfield: the demonstration of the field editors in the user's terminal.

#include <clocale>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/console/run_program.hpp>
#include <maskfield/demo/demo.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace {

constexpr std::string_view kUsage = "usage: maskfield [--help | --version]\n";
constexpr std::string_view kHelp =
    "Tries out formatted-input field editors on an 80x25 colour text screen: a preset\n"
    "demonstration, then masks and editors of your own choice. Run it in a terminal of at least\n"
    "80 columns and 25 rows. In a field, ESC restores the field, CTRL-E clears it, the other\n"
    "edit keys work as usual, ENTER goes on and TAB ends the program.\n";
constexpr std::string_view kVersion = "maskfield 2.00\n";

// The exit code when the arguments settle the run (help, version, a wrong argument), else nothing.
std::optional<int> HandleArguments(int argc, char** argv) {
  if (argc == 1) return std::nullopt;
  const std::string_view first = argv[1];
  if (argc == 2 && first == "--help") {
    std::fputs(kUsage.data(), stdout);
    std::fputs(kHelp.data(), stdout);
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::fputs(kVersion.data(), stdout);
    return 0;
  }
  const bool first_known = first == "--help" || first == "--version";
  std::fprintf(stderr, "maskfield: unexpected argument '%s'\n%s", argv[first_known ? 2 : 1],
               kUsage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace maskfield;
  if (const std::optional<int> exit_code = HandleArguments(argc, argv)) return *exit_code;
  if (const std::optional<std::string> refusal = TerminalRefusal()) {
    std::fprintf(stderr, "maskfield: %s\n", refusal->c_str());
    return 1;
  }
  std::setlocale(LC_ALL, "");

  std::optional<TerminalBackend> backend;
  try {
    backend.emplace();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "maskfield: %s\n", error.what());
    return 1;
  }
  try {
    Console console(*backend);
    const ProgramOutcome outcome = RunProgram(console, [](Console& c) { RunDemo(c); });
    backend->Restore();
    // Written once the terminal is back, so that the report stays in sight.
    if (!outcome.error.empty()) std::fprintf(stderr, "maskfield: %s\n", outcome.error.c_str());
    return outcome.exit_code;
  } catch (const TerminalSignal& ended) {
    backend->Restore();
    EndBySignal(ended.signal);
  } catch (const std::exception& error) {
    // Nothing of ours throws here; should anything, the terminal still comes back first.
    backend->Restore();
    std::fprintf(stderr, "maskfield: internal error: %s\n", error.what());
    return 255;
  }
}
