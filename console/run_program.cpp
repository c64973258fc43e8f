#include <maskfield/console/run_program.hpp>

#include <maskfield/console/errors.hpp>

namespace maskfield {

namespace {

constexpr std::string_view kReturnPrompt = "Hit any key to return to system";

}  // namespace

ProgramOutcome RunProgram(Console& console, const std::function<void(Console&)>& body) {
  try {
    body(console);
    return {};
  } catch (const ProgramEnd& end) {
    return {end.exit_code, ""};
  } catch (const FatalError& error) {
    // The writing operations accept any text at any cursor state, so the report itself cannot
    // fail.
    const std::string report = error.message() + " in " + error.place();
    console.WriteLine("");
    console.WriteLine(report);
    console.WriteText(kReturnPrompt);
    console.DiscardPendingKeys();
    console.WaitForKey();
    return {255, report};
  }
}

}  // namespace maskfield
