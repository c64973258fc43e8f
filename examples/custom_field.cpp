// A form with a kind of field of the program's own (hex_colour_field.hpp) beside the library's:
// a name, and a colour as "#RRGGBB" with the name of the nearest console colour beside it.
//
//   custom_field     Enter, Tab, Down: next field    Up: back    Esc: cancel
//
// Submitted, it prints name=text for both fields and ends with 0; cancelled, it prints nothing
// and ends with 1.
#include <iostream>
#include <memory>

#include <maskfield/console/console.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>

#include "hex_colour_field.hpp"

int main() {
  using namespace maskfield;
  FormResult result;
  const int exit_code =
      RunOnTerminal({.program = "custom_field"}, [&](Console& console, TerminalBackend&) {
        console.SetColours(15, 1);
        console.ClearScreen();
        Form form({.first_row = 3, .label_column = 3, .label_gap = 2});
        form.Add({.name = "name",
                  .label = "Name",
                  .field = std::make_unique<StringField>(std::string(20, '#'), "")});
        form.Add({.name = "colour",
                  .label = "Colour",
                  .field = std::make_unique<colour_field::HexColourField>("#FF8000")});
        result = form.Run(console);
        return result.submitted ? 0 : 1;
      });
  if (exit_code != 0) return exit_code;
  for (const FormFieldResult& field : result.fields)
    std::cout << field.name << "=" << field.text << "\n";
  return std::cout.flush() ? 0 : 1;
}
