// One free-text field for a name, in UTF-8 from end to end: the preset comes from the command
// line, the terminal shows it, characters such as é can be typed, and the name is printed back.
//
//   name_field [PRESET]     Enter: done    Esc: cancel (prints nothing, ends with 1)
#include <iostream>
#include <stdexcept>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>

int main(int argc, char** argv) {
  using namespace maskfield;
  if (argc > 2) {
    std::cerr << "usage: name_field [PRESET]\n";
    return 2;
  }
  const std::string preset = argc == 2 ? argv[1] : "";
  EditResult name;
  // A preset with a character that the screen cannot show is a fatal error, reported on the
  // screen and then on standard error.
  const int exit_code =
      RunOnTerminal({.program = "name_field"}, [&](Console& console, TerminalBackend&) {
        console.SetColours(15, 1);
        console.ClearScreen();
        console.PlaceCursor(10, 20);
        console.WriteText("Name: ");
        // "#" positions take any character of any script.
        name = EditString(console, preset, "##############################",
                          {.first_key_clears = false, .blank = U'·'});
        return name.exit_key == ExitKey::Esc ? 1 : 0;
      });
  if (exit_code != 0) return exit_code;
  std::cout << name.text << "\n";
  return std::cout.flush() ? 0 : 1;
}
