// The prompt's secret, choice and toggle fields, placeholders and hints: read from the command
// line, refused where they have no meaning, and run on a headless console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/prompt_form.hpp>

#include "support/screen_text.hpp"

namespace maskfield::prompt {
namespace {

using testing::RowText;

ParsedArguments Parse(std::vector<std::string_view> arguments) {
  return ParseArguments(arguments);
}

PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = Parse(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::holds_alternative<PromptRequest>(parsed) ? std::get<PromptRequest>(parsed)
                                                       : PromptRequest{};
}

// Accepted arguments give a marker text in place of a message, so a row that should have been
// refused fails as an ordinary string mismatch and the remaining rows still run.
std::string ErrorOf(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = Parse(arguments);
  auto* error = std::get_if<UsageError>(&parsed);
  return error ? error->message : "<no error>";
}

TEST(FieldKinds, ReadFromTheCommandLine) {
  // Three kinds of field share one form and keep their command-line order. The placeholder and the
  // hint come after the fields and find theirs by the name before the equals sign.
  const PromptRequest form = Request({"--secret-field", "pin|PIN|9999", "--choice-field",
                                      "size|Size|S,M,L|M", "--toggle-field", "gift|Gift|on",
                                      "--placeholder", "pin=four digits", "--hint", "size=Space"});
  ASSERT_EQ(form.fields.size(), 3u);
  EXPECT_TRUE(form.fields[0].secret);
  EXPECT_EQ(form.fields[0].placeholder, "four digits");
  EXPECT_EQ(form.fields[1].choices, (std::vector<std::string>{"S", "M", "L"}));
  EXPECT_EQ(form.fields[1].preset, "M");
  EXPECT_EQ(form.fields[1].hint, "Space");
  EXPECT_TRUE(form.fields[2].toggle);
  // The toggle's "on" is stored as the text the field shows, so the preset reads "[x]" and not the
  // word from the command line.
  EXPECT_EQ(form.fields[2].preset, "[x]");

  const PromptRequest one = Request({"--choices", "red,green", "--value", "green"});
  EXPECT_EQ(one.fields[0].kind, FieldKind::Choice);
  EXPECT_TRUE(Request({"--mask", "9999", "--secret", "--hint", "PIN"}).fields[0].secret);
}

TEST(FieldKinds, RefusedWhereTheyHaveNoMeaning) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string message;
  };
  // Some rules are stricter than the list syntax itself: "a,,b" splits into three items, but an
  // empty one is refused as a choice. Options for a single field, such as --secret, are turned
  // away in a form with the name of the option to use there, and --hint needs NAME= once there is
  // a form.
  const Case cases[] = {
      {{"--choices", "a,b", "--mask", "99"}, "--mask and --choices are given together"},
      {{"--choices", "a,b", "--secret"}, "--secret has no meaning with --choices"},
      {{"--choices", "a,,b"}, "--choices 'a,,b': a choice is empty"},
      {{"--choices", "a,b", "--value", "c"}, "--value 'c': the preset is none of the choices"},
      {{"--field", "a|A|99", "--secret"},
       "--secret goes with one field, not a form; use --secret-field in a form"},
      {{"--toggle-field", "t|T|maybe"},
       "--toggle-field 't|T|maybe': a toggle starts \"on\" or \"off\""},
      {{"--choice-field", "c|C"}, "--choice-field 'c|C': write NAME|LABEL|A,B,...[|PRESET]"},
      {{"--field", "a|A|99", "--hint", "x"}, "--hint 'x': write NAME=TEXT in a form"},
      {{"--field", "a|A|99", "--hint", "b=x"}, "--hint 'b=x': no field is named 'b'"},
      {{"--number", "--mask", "99", "--placeholder", "x"},
       "--placeholder 'x': a placeholder goes with a string field"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.arguments), c.message);
}

TEST(FieldKinds, RunAsAFormThatPrintsTheChoiceAndTheToggle) {
  HeadlessBackend backend;
  Console console(backend);
  const PromptRequest request =
      Request({"--secret-field", "pin|PIN|9999", "--choice-field", "size|Size|S,M,L",
               "--toggle-field", "gift|Gift", "--hint", "gift=Space flips it"});
  // The paste fills the PIN and Enter moves on to Size. There "l" picks L, Enter moves on to Gift,
  // and the space flips the toggle, which starts off because no preset was given.
  backend.Push({key::PasteText("1234"), "\r", "l", "\r", " "});
  // Enter only stepped between the fields above, so PgDn is the key that submits the form.
  backend.Push(key::PgDn);
  const PromptOutcome outcome = RunPrompt(console, request);
  ASSERT_TRUE(outcome.submitted);
  EXPECT_EQ(outcome.values[0].value, "1234");
  EXPECT_EQ(outcome.values[1].value, "L");
  // A toggle that is on gives "1" as its value, while the screen shows it as [x].
  EXPECT_EQ(outcome.values[2].value, "1");
  // The secret's value is returned in clear, but the screen shows one star a digit. The nine cells
  // are PIN padded to the four letters of Size and Gift, a space, and four stars. The screen can
  // still be read after the prompt has returned.
  EXPECT_EQ(RowText(console, 1, 1, 9), "PIN  ****");
  EXPECT_EQ(RowText(console, 3, 1, 8), "Gift [x]");
}

}  // namespace
}  // namespace maskfield::prompt
