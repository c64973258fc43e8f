// A kind of field written outside the library (the example's HexColourField) inside a Form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include "../../examples/hex_colour_field.hpp"
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using colour_field::HexColourField;
using testing::RowText;

// The check goes to the colour field, index 1; the name field, index 0, has none. A null check
// means the colour is not validated by the form.
Form ColourForm(Validator check = nullptr) {
  Form form({.first_row = 2, .label_column = 1, .message_row = 5});
  form.Add({.name = "name", .label = "Name", .field = std::make_unique<StringField>("#####", "")});
  form.Add({.name = "colour",
            .label = "Colour",
            .field = std::make_unique<HexColourField>("#0000aa"),
            .validator = std::move(check)});
  return form;
}

TEST(CustomFieldTest, AFormLaysOutDrawsAndEditsAKindOfTheProgramsOwn) {
  Form form = ColourForm();
  // The longest label, "Colour", takes columns 1 to 6 and a blank follows, so both fields start at
  // column 8.
  EXPECT_EQ(form.column(1), 8);
  EXPECT_EQ(form.Extent().columns, 7 + HexColourField::kWidth);
  HeadlessBackend keys;
  keys.Type("Ann");
  keys.Push(key::Enter);
  keys.Type("ff5");  // "FF5" over "000", then End and "f"
  // End goes onto the last digit, not behind it, so "f" overwrites that digit: #FF50AA becomes
  // #FF50AF. The untouched "a" of the preset comes back as a capital.
  keys.Push(key::End);
  keys.Type("f");
  keys.Push(key::Right);  // stays on the last digit
  keys.Type("g");         // refused
  // The first Enter only moved from the name to the colour; this one, on the last field, submits
  // the form.
  keys.Push(key::Enter);
  Console console(keys);
  const FormResult result = form.Run(console);
  ASSERT_TRUE(result.submitted);
  EXPECT_EQ(result.find("name")->text, "Ann");
  EXPECT_EQ(result.find("colour")->text, "#FF50AF");
  EXPECT_EQ(RowText(console, 3, 1, 7 + HexColourField::kWidth), "Colour #FF50AF pink       ");
}

TEST(CustomFieldTest, TheFormGivesItsExitKeysAndChecksAndRestoresIt) {
  // A check of the form's on the kind's text; Esc brings back what the visit started with.
  Form form = ColourForm(
      Satisfies([](const FieldValue& value) { return value.text != "#000000"; }, "Not black."));
  form.HandleKey(Key(NamedKey::Tab));
  EXPECT_EQ(form.current(), 1u);
  for (const char* digit : {"0", "0"}) form.HandleKey(Key::Character(char32_t(digit[0])));
  form.HandleKey(Key(NamedKey::Home));
  EXPECT_EQ(form.HandleKey(Key::Paste("#000000")).effect, KeyEffect::Taken);
  // A refused Enter keeps the visit going with the entered text in place; it does not restore the
  // old colour.
  const FormKeyOutcome refused = form.HandleKey(Key(NamedKey::Enter));
  EXPECT_EQ(refused.effect, KeyEffect::Refused);
  EXPECT_EQ(form.message(), "Not black.");
  EXPECT_EQ(form.current(), 1u);
  // Up leaves the field even though its text fails the check, so #000000 stays and becomes the
  // value that the next Esc restores, in place of #0000aa.
  form.HandleKey(Key(NamedKey::Up));
  form.HandleKey(Key(NamedKey::Down));  // a new visit, which starts from #000000
  // The new visit starts on the first digit, so the result is #100000.
  form.HandleKey(Key::Character(U'1'));
  EXPECT_EQ(form.field(1).Text(), "#100000");
  EXPECT_EQ(form.HandleKey(Key(NamedKey::Esc)).state, FormState::Cancelled);
  EXPECT_EQ(form.field(1).Text(), "#000000");
}

TEST(CustomFieldTest, TheBaseRingsOnItsRefusalsAndCallsTheHooks) {
  // The hooks capture these counters by reference, so they are declared before the field and
  // outlive it.
  int refused = 0, changed = 0;
  HexColourField field("#123456", {.bell_on_refusal = true,
                                   .on_refused = [&](const Key&) { ++refused; },
                                   .on_change = [&] { ++changed; }});
  EXPECT_TRUE(field.HandleKey(Key::Character(U'z')).bell);
  EXPECT_FALSE(field.HandleKey(Key::Character(U'9')).bell);
  EXPECT_EQ(field.HandleKey(Key(NamedKey::Enter)).effect, KeyEffect::Ended);
  // Once Enter has ended the field, a key is neither taken nor refused. Neither hook runs, which
  // is why both counters stay at 1.
  EXPECT_EQ(field.HandleKey(Key::Character(U'1')).effect, KeyEffect::NoMeaning);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(field.Text(), "#923456");
  // Five digits instead of six are rejected by the constructor.
  EXPECT_THROW(HexColourField("#12345"), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
