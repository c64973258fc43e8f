// The prompt's fields run as a form on a headless console: where each row goes, what comes back
// on submit and on Esc, and a check's message shown on the message row until the value is right.

#include <gtest/gtest.h>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/prompt_form.hpp>

#include "support/screen_text.hpp"

namespace maskfield::prompt {
namespace {

using testing::RowText;

// Turns command-line words into the request that the tests run. ADD_FAILURE records a usage error
// but does not stop the test; std::get then throws because the variant holds no PromptRequest, so
// the parser's message is already reported when the test ends.
PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<PromptRequest>(parsed);
}

TEST(RunPrompt, OneFieldTypedAndSubmitted) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string keys;
    std::string text;
  } cases[] = {
      {{"--mask", "(999) 999-9999"}, "4155550123", "4155550123"},
      {{"--mask", "(999) 999-9999", "--value", "4155550123"}, "", "4155550123"},
      {{"--number", "--mask", "99999.99"}, "4995", "49.95"},
      {{"--number", "--mask", "99999.99", "--value", "12.5"}, "", "12.50"},
      {{"--lower", "--mask", "@@@@"}, "AbC", "abc"},
      {{"--mask", "##########", "--value", "Jos\xc3\xa9"}, "", "Jos\xc3\xa9"},
  };
  // Enter is queued after the typed keys, so a case with empty `keys` submits its starting value
  // as it stands. In a number field typed digits fill up from the right: "4995" in 99999.99 comes
  // back as "49.95", while the starting value "12.5" is padded to "12.50".
  for (const auto& c : cases) {
    HeadlessBackend keys;
    keys.Type(c.keys);
    keys.Push(key::Enter);
    Console console(keys);
    const PromptOutcome outcome = RunPrompt(console, Request(c.arguments));
    EXPECT_TRUE(outcome.submitted) << c.keys;
    // Stops the test here on a wrong count, because the next line would otherwise read past the
    // end of an empty vector.
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].value, c.text) << c.keys;
  }
}

TEST(RunPrompt, EscCancelsWithNoValues) {
  HeadlessBackend keys;
  keys.Type("415");
  keys.Push(key::Esc);
  Console console(keys);
  // The three digits already typed must not come back: a cancelled prompt has an empty list, not a
  // partly filled value.
  const PromptOutcome outcome = RunPrompt(console, Request({"--mask", "(999) 999-9999"}));
  EXPECT_FALSE(outcome.submitted);
  EXPECT_TRUE(outcome.values.empty());
}

TEST(RunPrompt, RowsFromTheTopLabelsLeftFieldsInOneColumn) {
  HeadlessBackend keys;
  Console console(keys);
  keys.Push(key::Esc);
  RunPrompt(console, Request({"--field", "phone|Phone|(999) 999-9999", "--number-field",
                              "qty|Quantity|9999|12", "--validate", "qty=range:1..500"}));
  // The longest label, "Quantity", takes 8 columns and one space follows it, so both fields start
  // at column 10. The phone mask is 14 wide and ends at column 23, which leaves column 24 blank.
  EXPECT_EQ(RowText(console, 1, 1, 24), "Phone    (   )    -     ");
  // The number stands at the right of its four places: 12 in columns 12 and 13 of a field that
  // covers 10 to 13.
  EXPECT_EQ(RowText(console, 2, 1, 14), "Quantity   12 ");
  EXPECT_EQ(console.screen().at(1, 1).fore, PromptColours{}.label.fore);
  EXPECT_EQ(console.screen().at(1, 1).back, PromptColours{}.label.back);
  EXPECT_EQ(RowText(console, 3), std::string(80, ' ')) << "the message row, empty";
  EXPECT_EQ(RowText(console, 4), std::string(80, ' '));

  // One field without a label starts in column 1.
  HeadlessBackend more;
  more.Push(key::Esc);
  Console bare(more);
  RunPrompt(bare, Request({"--mask", "(999) 999-9999", "--value", "415"}));
  EXPECT_EQ(RowText(bare, 1, 1, 15), "(415)    -     ");
}

TEST(RunPrompt, ACheckKeepsTheUserInTheFieldWithItsMessageUntilTheValueIsRight) {
  HeadlessBackend keys;
  keys.Type("Ada");
  keys.Push(key::Enter);
  keys.Type("023026");  // 30 February
  keys.Push(key::Enter);
  keys.Push("");  // a moment to look at the screen
  Console console(keys);
  const PromptRequest request = Request(
      {"--shell", "--field", "name|Name|@@@@@@@@", "--field", "date|Date|19/39/99", "--validate",
       "name=required", "--validate", "name=oneof:Ada,Bob", "--validate", "date=date-mdy"});
  Form form = MakeForm(request);
  // The form is driven by hand here rather than through RunPrompt, so that it can be looked at
  // while a check still holds it. The loop stops with one entry queued, the empty one, which never
  // reaches the form.
  form.Start();
  while (keys.pending() > 1) form.HandleKey(*Key::FromText(console.WaitForKey()));
  // HandleKey is not given the console, so the form has to be drawn before the rows are read.
  form.Draw(console);
  EXPECT_EQ(form.current(), 1u) << "kept in the date field";
  EXPECT_NE(RowText(console, 3).find("Date"), std::string::npos) << RowText(console, 3);
  EXPECT_TRUE(console.screen().at(3, 1).fore.is_default()) << "in the terminal's own colours";

  // "\x05" empties the field; without it the new digits would meet the refused date still standing
  // there. "\r" then submits 28 February.
  for (const char* key : {"\x05", "0", "2", "2", "8", "2", "6", "\r"})
    form.HandleKey(*Key::FromText(key));
  EXPECT_EQ(form.state(), FormState::Submitted);
  const FormResult result = form.Result();
  EXPECT_EQ(result.fields[0].text, "Ada");
  // The text holds the typed digits alone, without the slashes of the mask.
  EXPECT_EQ(result.fields[1].text, "022826");
}

TEST(RunPrompt, EveryRuleOfAFieldMustPassFirstFailureShown) {
  HeadlessBackend keys;
  keys.Type("Cy");
  keys.Push(key::Enter);
  keys.Push("");
  Console console(keys);
  Form form = MakeForm(Request({"--field", "name|Name|@@@@", "--validate", "name=required",
                                "--validate", "name=oneof:Ada,Bob"}));
  form.Start();
  while (keys.pending() > 1) form.HandleKey(*Key::FromText(console.WaitForKey()));
  // "Cy" satisfies `required` but is not in the list, so the second rule holds the form and its
  // message names the choices.
  EXPECT_EQ(form.state(), FormState::Editing);
  EXPECT_NE(form.message().find("Ada"), std::string::npos) << form.message();

  // Emptied and submitted again, the field now fails at `required`, the rule given first, and that
  // message replaces the earlier one.
  for (const char* key : {"\x05", "\r"}) form.HandleKey(*Key::FromText(key));
  EXPECT_EQ(form.state(), FormState::Editing);
  EXPECT_NE(form.message().find("required"), std::string::npos) << form.message();
}

}  // namespace
}  // namespace maskfield::prompt
