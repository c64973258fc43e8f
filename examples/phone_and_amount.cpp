// Asks for a phone number and an amount on a small form in the terminal, then prints both on
// standard output once the terminal is given back.
#include <clocale>
#include <exception>
#include <iostream>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace {

using namespace maskfield;

struct Answers {
  EditResult phone, amount;
  bool cancelled = false;
};

void DrawForm(Console& console) {
  console.SetColours(15, 1);  // bright white on blue
  console.ClearScreen();
  DrawDoubleBox(console, 20, 8, 61, 15);
  console.PlaceCursor(9, 32);
  console.WriteText("Phone and amount");
  console.PlaceCursor(11, 24);
  console.WriteText("Phone  :");
  console.PlaceCursor(12, 24);
  console.WriteText("Amount :");
  console.PlaceCursor(14, 23);
  console.WriteText("Enter: next   Up: back   Esc: cancel");
}

// Enter (or Tab, or Down) goes to the next field, Up back to the phone, Esc cancels; Enter on
// the amount ends the form.
Answers AskPhoneAndAmount(Console& console) {
  DrawForm(console);
  Answers answers;
  std::string phone, amount;  // what each field holds between visits
  bool on_phone = true;
  for (;;) {
    if (on_phone) {
      console.PlaceCursor(11, 33);
      answers.phone = EditString(console, phone, "(999) 999-9999", {},
                                 {ExitKey::Enter, ExitKey::Tab, ExitKey::Down, ExitKey::Esc});
      phone = answers.phone.text;
      if (answers.phone.exit_key == ExitKey::Esc) break;
      on_phone = false;
    } else {
      console.PlaceCursor(12, 33);
      answers.amount =
          EditNumber(console, amount, "99999.99", {}, {ExitKey::Enter, ExitKey::Up, ExitKey::Esc});
      amount = answers.amount.text;
      if (answers.amount.exit_key != ExitKey::Up) break;
      on_phone = true;
    }
  }
  answers.cancelled =
      answers.phone.exit_key == ExitKey::Esc || answers.amount.exit_key == ExitKey::Esc;
  return answers;
}

}  // namespace

int main() {
  if (const auto refusal = TerminalRefusal()) {
    std::cerr << "phone_and_amount: " << *refusal << "\n";
    return 1;
  }
  std::setlocale(LC_ALL, "");  // Unicode glyphs in a UTF-8 terminal
  Answers answers;
  try {
    TerminalBackend terminal;
    Console console(terminal);
    answers = AskPhoneAndAmount(console);
    terminal.Restore();  // before anything is written to standard output
  } catch (const TerminalSignal& ended) {
    // Ctrl-C and the like. Leaving the block gave the terminal back, as it does on every way out.
    EndBySignal(ended.signal);
  } catch (const FatalError& error) {
    std::cerr << "phone_and_amount: " << error.message() << " in " << error.place() << "\n";
    return 255;
  } catch (const std::exception& error) {  // also: the terminal could not be taken over
    std::cerr << "phone_and_amount: " << error.what() << "\n";
    return 1;
  }

  if (answers.cancelled) {
    std::cout << "cancelled\n";
    return 1;
  }
  std::cout << "phone:  " << answers.phone.text << "  " << answers.phone.formatted << "\n"
            << "amount: " << answers.amount.text << "\n";
  return 0;
}
