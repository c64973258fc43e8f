// One free-text field for a name, in UTF-8 from end to end: the preset comes from the command
// line, the terminal shows it, characters such as é can be typed, and the name is printed back.
//
//   name_field [PRESET]     Enter: done    Esc: cancel (prints nothing, ends with 1)
#include <clocale>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

int main(int argc, char** argv) {
  using namespace maskfield;
  if (argc > 2) {
    std::cerr << "usage: name_field [PRESET]\n";
    return 2;
  }
  if (const auto refusal = TerminalRefusal()) {
    std::cerr << "name_field: " << *refusal << "\n";
    return 1;
  }
  std::setlocale(LC_ALL, "");
  const std::string preset = argc == 2 ? argv[1] : "";
  EditResult name;
  try {
    TerminalBackend terminal;
    Console console(terminal);
    console.SetColours(15, 1);
    console.ClearScreen();
    console.PlaceCursor(10, 20);
    console.WriteText("Name: ");
    // "#" positions take any character, those of code page 437 beyond ASCII included.
    name = EditString(console, preset, FreeText(30), {.first_key_clears = false, .blank = U'·'});
    terminal.Restore();
  } catch (const TerminalSignal& ended) {
    EndBySignal(ended.signal);
  } catch (const std::invalid_argument& error) {  // a preset the screen cannot show
    std::cerr << "name_field: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "name_field: " << error.what() << "\n";
    return 1;
  }
  if (name.exit_key == ExitKey::Esc) return 1;
  std::cout << name.text << "\n";
  return std::cout.flush() ? 0 : 1;
}
