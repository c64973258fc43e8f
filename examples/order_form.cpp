// An order form in the terminal: five fields with labels, checked as the user leaves them, then
// one line per field on standard output once the terminal is given back.
//
//   Enter, Tab, Down: next field    Up: back    PgUp: first field
//   PgDn, or Enter on the last field: submit    Esc: cancel
//
// Submitted, it prints name=text for every field and ends with 0; cancelled, it prints nothing
// and ends with 1.
#include <clocale>
#include <exception>
#include <iostream>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

#include "order_form.hpp"  // the frame and the five fields

int main() {
  using namespace maskfield;
  if (const auto refusal = TerminalRefusal()) {
    std::cerr << "order_form: " << *refusal << "\n";
    return 1;
  }
  std::setlocale(LC_ALL, "");  // Unicode glyphs in a UTF-8 terminal
  FormResult result;
  try {
    TerminalBackend terminal;
    Console console(terminal);
    order_form::DrawFrame(console);
    Form form = order_form::MakeForm();
    result = form.Run(console);
    terminal.Restore();  // before anything is written to standard output
  } catch (const TerminalSignal& ended) {
    // Ctrl-C and the like. Leaving the block gave the terminal back, as it does on every way out.
    EndBySignal(ended.signal);
  } catch (const FatalError& error) {
    std::cerr << "order_form: " << error.message() << " in " << error.place() << "\n";
    return 255;
  } catch (const std::exception& error) {  // also: the terminal could not be taken over
    std::cerr << "order_form: " << error.what() << "\n";
    return 1;
  }

  if (!result.submitted) return 1;
  for (const FormFieldResult& field : result.fields)
    std::cout << field.name << "=" << field.text << "\n";
  return std::cout.flush() ? 0 : 1;
}
