// Edits a phone number and an amount on a headless console with scripted keys and prints what
// came back, one line per field: the text, the value argument and the exit key's code.
#include <iostream>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

int main() {
  using namespace maskfield;
  HeadlessBackend keys;
  keys.Type("4155550123");
  keys.Push(key::Enter);
  keys.Type("4995");
  keys.Push(key::Tab);

  Console console(keys);
  console.SetColours(15, 1);
  console.ClearScreen();
  DrawSingleBox(console, 2, 2, 40, 6);
  console.PlaceCursor(3, 4);
  const EditResult phone = EditString(console, "", "(999) 999-9999");
  console.PlaceCursor(5, 4);
  const EditResult amount = EditNumber(console, "", "99999.99", {}, {ExitKey::Tab});

  std::cout << phone.text << "|" << phone.formatted << "|" << int(*phone.exit_key) << "\n"
            << amount.text << "|" << amount.formatted << "|" << int(*amount.exit_key) << "\n";
  // Links the terminal backend too; whether this process has a terminal does not matter here.
  std::cerr << "terminal: " << (TerminalRefusal() ? "refused" : "usable") << "\n";
  return 0;
}
