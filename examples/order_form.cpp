// An order form in the terminal: five fields with labels, checked as the user leaves them, then
// one line per field on standard output once the terminal is given back.
//
//   Enter, Tab, Down: next field    Up: back    PgUp: first field
//   PgDn, or Enter on the last field: submit    Esc: cancel
//
// Submitted, it prints name=text for every field and ends with 0; cancelled, it prints nothing
// and ends with 1.
#include <iostream>

#include <maskfield/console/console.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>

#include "order_form.hpp"  // the frame and the five fields

int main() {
  using namespace maskfield;
  FormResult result;
  // RunOnTerminal gives the terminal back before it returns, so the lines below follow on the
  // shell's screen.
  const int exit_code =
      RunOnTerminal({.program = "order_form"}, [&](Console& console, TerminalBackend&) {
        order_form::DrawFrame(console);
        Form form = order_form::MakeForm();
        result = form.Run(console);
        return result.submitted ? 0 : 1;
      });
  if (exit_code != 0) return exit_code;
  for (const FormFieldResult& field : result.fields)
    std::cout << field.name << "=" << field.text << "\n";
  return std::cout.flush() ? 0 : 1;
}
