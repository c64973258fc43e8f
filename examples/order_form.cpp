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
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace {

using namespace maskfield;

constexpr int kFirstRow = 8;
constexpr int kLabelColumn = 20;

Form OrderForm(Console& console) {
  Form form({.first_row = kFirstRow,
             .label_column = kLabelColumn,
             .label_gap = 3,
             .message_row = 15,
             .message_column = 17,
             .message_width = 48,
             .message_colours = Colours{14, 1}});  // yellow on blue
  // A refused key or a value that fails its check sounds the bell.
  const FieldOptions beeps{.on_refused = [&console](std::string_view) { console.SoundBell(); }};
  form.Add({.name = "customer",
            .label = "Customer",
            .mask = "@@@@@@@@@@@@@@@@@@@@",
            .validator = Required(),
            .options = beeps});
  form.Add({.name = "phone",
            .label = "Phone",
            .mask = "(999) 999-9999",
            .validator = Complete(),
            .options = beeps});
  form.Add({.name = "date",
            .label = "Date",
            .mask = "19/39/99",
            .validator = RealDate(DateOrder::MonthDayYear),
            .options = beeps});
  form.Add({.name = "quantity",
            .label = "Quantity",
            .kind = FieldKind::Number,
            .mask = "9999",
            .validator = InRange("1", "500"),
            .options = beeps});
  form.Add({.name = "amount",
            .label = "Amount",
            .kind = FieldKind::Number,
            .mask = "99999.99",
            .options = beeps});
  return form;
}

void DrawFrame(Console& console) {
  console.SetColours(15, 1);  // bright white on blue
  console.ClearScreen();
  DrawDoubleBox(console, 15, 4, 66, 19);
  console.PlaceCursor(5, 36);
  console.WriteText("Order form");
  console.PlaceCursor(17, 17);
  console.WriteText("Enter: next  Up: back  PgDn: submit  Esc: cancel");
}

}  // namespace

int main() {
  if (const auto refusal = TerminalRefusal()) {
    std::cerr << "order_form: " << *refusal << "\n";
    return 1;
  }
  std::setlocale(LC_ALL, "");  // Unicode glyphs in a UTF-8 terminal
  FormResult result;
  try {
    TerminalBackend terminal;
    Console console(terminal);
    DrawFrame(console);
    Form form = OrderForm(console);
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
