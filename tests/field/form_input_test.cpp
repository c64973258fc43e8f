/*
 * Drives a four-field form with clicks, pastes and keys, and checks which field is current, what
 * the message line says and what each value holds. The click coordinates rest on the layout made
 * by InputForm, so a changed row or label moves them too. HandleKey is called directly where one
 * outcome matters; Run is given a scripted backend where the screen matters. Values are read
 * through Result, which also works while the form is still being edited.
 */
#include <maskfield/field/form.hpp>

#include <gtest/gtest.h>

#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;

// Rows 5 to 8 from column 10; fields from column 19.
Form InputForm() {
  // The fields start at 19 because the label column 10 is followed by the 8 characters of
  // "Customer", the longest label, and a gap of one.
  Form form({.first_row = 5, .label_column = 10, .message_row = 12, .message_column = 10});
  form.Add({.name = "customer",
            .label = "Customer",
            .field = std::make_unique<StringField>(std::string(10, '@'), "")});
  form.Add({.name = "phone",
            .label = "Phone",
            .field = std::make_unique<StringField>("(999) 999-9999", ""),
            .hint = "Ten digits",
            .validator = Complete()});
  form.Add(
      {.name = "pin",
       .label = "PIN",
       .field = std::make_unique<StringField>("9999", "", StringFieldOptions{.secret = U'*'})});
  form.Add({.name = "size",
            .label = "Size",
            .field = std::make_unique<ChoiceField>(std::vector<std::string>{"Small", "Large"}, ""),
            .hint = "Space changes it"});
  return form;
}

std::string TextOf(const Form& form, std::string_view name) {
  return form.Result().find(name)->text;
}

TEST(FormInputTest, AClickGoesToTheFieldAndPutsTheCursorWhereItTakesInput) {
  Form form = InputForm();
  const FormKeyOutcome outcome = form.HandleKey(Key::Click(6, 19 + 7));  // the phone's "9" at 7
  EXPECT_TRUE(outcome.moved);
  EXPECT_EQ(form.current(), 1u);
  EXPECT_EQ(form.message(), "Ten digits");
  EXPECT_EQ(form.field(1).View().cursor.offset, 7);
  // A literal keeps the cursor where it was; outside every field a click means nothing.
  form.HandleKey(Key::Click(6, 19 + 5));
  // Offset 5 is the blank after ")", a literal of the mask, so the cursor stays on 7.
  EXPECT_EQ(form.field(1).View().cursor.offset, 7);
  EXPECT_EQ(form.HandleKey(Key::Click(20, 1)).effect, KeyEffect::NoMeaning);
  EXPECT_EQ(form.HandleKey(Key::Click(6, 18)).effect, KeyEffect::NoMeaning);  // the label's gap
}

TEST(FormInputTest, AClickAwayChecksTheFieldLeftAsGoingForwardDoes) {
  Form form = InputForm();
  form.HandleKey(Key::Click(6, 19));
  form.HandleKey("4");
  const FormKeyOutcome outcome = form.HandleKey(Key::Click(8, 19));
  EXPECT_FALSE(outcome.moved);
  EXPECT_EQ(outcome.effect, KeyEffect::Refused);
  EXPECT_EQ(form.current(), 1u);
  EXPECT_EQ(form.message(), "Phone must be filled in completely.");
  // Going back by a click, as by Up, is checked too: the same rule for every click.
  form.HandleKey(Key::Paste("555-0123-99"));
  form.HandleKey(Key::Click(8, 20));
  EXPECT_EQ(form.current(), 3u);
  EXPECT_EQ(TextOf(form, "size"), "Large");  // a click on a choice moves it on
}

TEST(FormInputTest, APasteFillsTheFieldAndNeverSubmitsOrCancels) {
  Form form = InputForm();
  form.HandleKey(NamedKey::Enter);
  // Sent as keys of their own, "\r" would act as Enter and "\x1b" as Esc. Within a paste they do
  // neither, and only the ten digits reach the value.
  const FormKeyOutcome outcome = form.HandleKey(Key::Paste("(415) 555-0123\r\n\x1b"));
  EXPECT_EQ(outcome.state, FormState::Editing);
  EXPECT_FALSE(outcome.moved);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(TextOf(form, "phone"), "4155550123");
}

TEST(FormInputTest, HintsShowWhileTheirFieldIsEditedUntilACheckSpeaks) {
  Form form = InputForm();
  EXPECT_EQ(form.message(), "");
  form.HandleKey(NamedKey::Enter);
  EXPECT_EQ(form.message(), "Ten digits");
  form.HandleKey(NamedKey::Enter);  // empty: refused
  EXPECT_EQ(form.message(), "Phone must be filled in completely.");
  form.HandleKey(Key::Paste("4155550123"));
  form.HandleKey(NamedKey::Enter);
  EXPECT_EQ(form.message(), "");
  form.HandleKey(NamedKey::Enter);
  EXPECT_EQ(form.message(), "Space changes it");
}

TEST(FormInputTest, RunDrawsNoSecretAndAsksForClicksOnlyWhileItRuns) {
  HeadlessBackend backend;
  Console console(backend);
  Form form = InputForm();
  // The first "\r" leaves the customer, which has no validator and may stay empty. The click on
  // row 5 then goes back from the size to the customer, and PgDn submits from there.
  backend.Push({"\r", key::PasteText("4155550123"), "\r", "1", "2", "3", "4", "\r"});
  backend.Push(key::ClickText(5, 19));
  backend.Push(key::PgDn);
  const FormResult result = form.Run(console);
  EXPECT_TRUE(result.submitted);
  EXPECT_EQ(result.find("pin")->text, "1234");
  EXPECT_EQ(RowText(console, 7, 10, 22), "PIN      ****");
  EXPECT_EQ(RowText(console, 6, 19, 32), "(415) 555-0123");
  EXPECT_FALSE(backend.clicks_wanted());
}

TEST(FormInputTest, ASecretFieldsMessageNeverQuotesIt) {
  Form form;
  form.Add({.name = "pin",
            .label = "PIN",
            .field = std::make_unique<StringField>("9999", "", StringFieldOptions{.secret = U'*'}),
            .validator = [](const FieldValue& value) { return "no " + std::string(value.text); }});
  // The validator answers "no 1234", which would put the secret on the screen; the form shows a
  // general text made from the label instead.
  form.HandleKey(Key::Paste("1234"));
  form.HandleKey(NamedKey::Enter);
  EXPECT_EQ(form.message(), "PIN is not valid.");
}

}  // namespace
}  // namespace maskfield
