// Asks for a phone number and an amount on a small form in the terminal, then prints both on
// standard output once the terminal is given back.
#include <iostream>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>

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
  Answers answers;
  // RunOnTerminal gives the terminal back before it returns, so the answers printed below follow
  // on the shell's screen.
  const int exit_code =
      RunOnTerminal({.program = "phone_and_amount"}, [&](Console& console, TerminalBackend&) {
        answers = AskPhoneAndAmount(console);
        return 0;
      });
  if (exit_code != 0) return exit_code;
  if (answers.cancelled) {
    std::cout << "cancelled\n";
    return 1;
  }
  std::cout << "phone:  " << answers.phone.text << "  " << answers.phone.formatted << "\n"
            << "amount: " << answers.amount.text << "\n";
  return 0;
}
