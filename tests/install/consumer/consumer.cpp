// Somebody else's program built against maskfield: a phone number and an amount edited on a
// headless console with scripted keys, a field object fed Key values in UTF-8, one fed clusters
// of several code points in the terminal's own colours, a form with an optional date and a
// free-text name, and RunOnTerminal refusing a process without a terminal.
// It prints what came back, one line each.
#include <iostream>
#include <string_view>

#include <maskfield/console/colour.hpp>
#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/validators.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/run_on_terminal.hpp>
#include <maskfield/version.hpp>

namespace {

using namespace maskfield;

void EditPhoneAndAmount() {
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
}

// A field object in a loop of the program's own: "Zoe" preset, "ë" typed over its "e".
void FieldObjectInUtf8() {
  StringField name(FreeText(10), "Zoe", {.first_key_clears = false});
  for (const Key& key :
       {Key(NamedKey::Right), Key(NamedKey::Right), Key::Character(U'ë'), Key(NamedKey::Enter)}) {
    name.HandleKey(key);
  }
  std::cout << name.Text() << "|" << (name.ended() ? "ended" : "editing") << "\n";
}

static_assert(sizeof(maskfield::Cell) == 8);

// A flag, a thumb with its skin tone and an e with a combining acute typed into a field that
// keeps the terminal's own colours.
void ClustersInAField() {
  StringField field("##########", "", {}, {.colours = {Colour::Default, Colour::Default}});
  for (const std::string_view cluster :
       {"\U0001F1E8\U0001F1FF", "\U0001F44D\U0001F3FD", "e\u0301"}) {
    field.HandleKey(Key::Character(cluster));
  }
  const bool own = field.View().colours.fore == Colour::Default;
  std::cout << field.Text() << "|" << (own ? "terminal's colours" : "other colours") << "\n";
}

// A form: a name of twelve free characters preset "Zoë" and typed over, and a date that may stay
// blank.
void FormWithOptionalDate() {
  Form form;
  form.Add({.name = "name",
            .label = "Name:",
            .field = std::make_unique<StringField>(FreeText(12), "Zoë")});
  form.Add({.name = "born",
            .label = "Born:",
            .field = std::make_unique<StringField>("19/39/9999", ""),
            .validator = Optional(RealDate(DateOrder::MonthDayYear))});
  HeadlessBackend keys;
  keys.Type("Jos");  // the name typed afresh, and an "é" as a terminal in code page 437 sends it
  keys.Push("\x82");
  keys.Push(key::Enter);
  keys.Type("02302026");  // the 30th of February: refused, the form stays on the date
  keys.Push(key::Enter);
  keys.Push(key::CtrlE);  // cleared: blank passes
  keys.Push(key::Enter);
  Console console(keys);
  const FormResult result = form.Run(console);
  std::cout << (result.submitted ? "submitted" : "not submitted") << "|"
            << result.find("name")->text << "|" << result.find("born")->text << "|"
            << form.message() << "\n";
}

}  // namespace

int main() {
  EditPhoneAndAmount();
  FieldObjectInUtf8();
  ClustersInAField();
  FormWithOptionalDate();
  // Standard input is /dev/null here: RunOnTerminal refuses it with one line, runs nothing.
  bool ran = false;
  const int refused = RunOnTerminal({.program = "consumer"}, [&](Console&, TerminalBackend&) {
    ran = true;
    return 0;
  });
  std::cout << "terminal|" << refused << "|" << (ran ? "ran" : "not run") << "\n";
  std::cout << "version|" << kVersion << "\n";
  return 0;
}
