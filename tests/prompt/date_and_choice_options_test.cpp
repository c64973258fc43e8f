// The prompt's date fields, rows of several choices and time limits: read from the command line,
// refused with a line that names what is wrong, run headless and written out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/prompt_form.hpp>
#include <maskfield/prompt/result_text.hpp>

namespace maskfield::prompt {
namespace {

using Arguments = std::vector<std::string_view>;

// ADD_FAILURE marks the test as failed but does not stop it, so a refused command line goes on
// with a default request. The variant is tested before std::get, which would throw on the wrong
// alternative.
PromptRequest Request(Arguments arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::holds_alternative<PromptRequest>(parsed) ? std::get<PromptRequest>(parsed)
                                                       : PromptRequest{};
}

TEST(DateAndChoiceOptions, ReadIntoTheirFields) {
  const PromptRequest date =
      Request({"--date", "dd.mm.yyyy", "--value", "31.01.2027", "--date-output", "mm/dd/yyyy"});
  // The assertion ends the test here if the count is wrong, before fields[0] is indexed.
  ASSERT_EQ(date.fields.size(), 1u);
  EXPECT_EQ(date.fields[0].kind, FieldKind::Date);
  EXPECT_EQ(date.fields[0].mask, "dd.mm.yyyy");
  EXPECT_EQ(date.date_output, "mm/dd/yyyy");
  // The parser sees a\,b,c because the C++ literal doubles the backslash. The escaped comma stays
  // inside the first choice, which leaves two choices, "a,b" and "c".
  const PromptRequest multiple = Request({"--choices", "a\\,b,c", "--multiple", "--value", "c"});
  EXPECT_EQ(multiple.fields[0].kind, FieldKind::MultiChoice);
  EXPECT_EQ(multiple.fields[0].choices, (std::vector<std::string>{"a,b", "c"}));
  // Fields keep the order of their options, so the date is fields[0] and the colours are
  // fields[1]. Both presets stay text at this stage: "today" is not yet turned into a date, and
  // "Red,Blue" is not yet split.
  const PromptRequest form = Request({"--json", "--date-field", "d|Due|yyyy-mm-dd|today",
                                      "--multi-choice-field", "c|Colours|Red,Green,Blue|Red,Blue"});
  EXPECT_EQ(form.fields[0].kind, FieldKind::Date);
  EXPECT_EQ(form.fields[0].preset, "today");
  EXPECT_EQ(form.fields[1].kind, FieldKind::MultiChoice);
  EXPECT_EQ(form.fields[1].preset, "Red,Blue");
  const PromptRequest timed =
      Request({"--mask", "9", "--timeout", "3", "--on-timeout", "submit", "--countdown"});
  EXPECT_EQ(timed.on_timeout, OnTimeout::kSubmit);
  EXPECT_TRUE(timed.countdown);
  // A date field's calendar opens below it: the prompt keeps the rows for it.
  EXPECT_EQ(LayOut(date.fields).rows, 1 + kCalendarRows);
}

TEST(DateAndChoiceOptions, RefusedWithALineThatNamesTheFault) {
  // Each row holds the whole message, so a changed word fails the test. Presets are checked while
  // parsing: 30.02.2027 fits the layout, but February 2027 has 28 days. In the last row the output
  // layout "yyyy" is refused for lacking dd, although the field is a plain mask and no date.
  const struct {
    Arguments arguments;
    std::string message;
  } cases[] = {
      {{"--date", "dd.mm"}, "--date 'dd.mm': the date layout \"dd.mm\" has no yyyy"},
      {{"--date", "dd.mm.yyyy", "--value", "30.02.2027"},
       "--value '30.02.2027': the preset is no real date laid out as dd.mm.yyyy (or today)"},
      {{"--date", "dd.mm.yyyy", "--mask", "99"}, "--mask and --date are given together"},
      {{"--date", "dd.mm.yyyy", "--upper"}, "--upper has no meaning with --date"},
      {{"--mask", "99", "--multiple"}, "--multiple goes with --choices"},
      {{"--choices", "a,b", "--multiple", "--value", "c"},
       "--value 'c': the chosen \"c\" is none of the choices"},
      {{"--multi-choice-field", "c|C|a,a"},
       "--multi-choice-field 'c|C|a,a': the choice \"a\" "
       "is given twice"},
      {{"--field", "a|A|9", "--date", "dd.mm.yyyy"},
       "--date goes with one field, not a form; use --date-field in a form"},
      {{"--mask", "9", "--countdown"}, "--countdown goes with --timeout"},
      {{"--mask", "9", "--on-timeout", "submit"}, "--on-timeout goes with --timeout"},
      {{"--mask", "9", "--timeout", "2", "--on-timeout", "later"},
       "--on-timeout 'later': give cancel or submit"},
      {{"--mask", "9", "--date-output", "yyyy"},
       "--date-output 'yyyy': the date layout \"yyyy\" has no dd"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    // The pointer is null when the arguments were accepted. Stopping here avoids reading through
    // it, but it also means that the rows after the failing one are not run.
    ASSERT_NE(error, nullptr) << c.message;
    EXPECT_EQ(error->message, c.message);
  }
}

TEST(DateAndChoiceOptions, RunAndWrittenOut) {
  // The keys leave out the final Enter, which the loop adds. One "+" takes 31.01.2027 over the
  // month's end to 2027-02-01, and two Ups take it to 2027-02-02. Dates are written as yyyy-mm-dd
  // whatever the input layout, unless --date-output gives another. With Red preset, two Rights and
  // a space add Blue: text output gives each choice its own line, JSON gives an array, which is []
  // when nothing is chosen, and shell output gives one string that keeps the comma in a choice
  // escaped.
  const struct {
    Arguments arguments;
    std::vector<std::string> keys;
    OutputFormat output;
    std::string written;
  } cases[] = {
      {{"--date", "dd.mm.yyyy", "--value", "31.01.2027"},
       {"+"},
       OutputFormat::kText,
       "2027-02-01\n"},
      // Up and Down step the date of a field alone.
      {{"--date", "dd.mm.yyyy", "--value", "31.01.2027"},
       {key::Up, key::Up},
       OutputFormat::kText,
       "2027-02-02\n"},
      {{"--date", "dd.mm.yyyy", "--value", "today", "--date-output", "dd/mm/yyyy"},
       {},
       OutputFormat::kText,
       "22/12/2026\n"},  // the headless console's date
      {{"--date", "dd.mm.yyyy", "--value", "31.01.2027"},
       {key::Extended(62), key::Right, key::Enter},
       OutputFormat::kText,
       "2027-02-01\n"},
      {{"--choices", "Red,Green,Blue", "--multiple", "--value", "Red"},
       {key::Right, key::Right, " "},
       OutputFormat::kText,
       "Red\nBlue\n"},
      {{"--json", "--multi-choice-field", "c|Colours|Red,Green,Blue|Red"},
       {key::Right, key::Right, " "},
       OutputFormat::kJson,
       "{\"c\":[\"Red\",\"Blue\"]}\n"},
      {{"--json", "--multi-choice-field", "c|Colours|Red,Green"},
       {},
       OutputFormat::kJson,
       "{\"c\":[]}\n"},
      {{"--shell", "--multi-choice-field", "c|C|a\\,b,c|a\\,b,c"},
       {},
       OutputFormat::kShell,
       "c='a\\,b,c'\n"},
  };
  for (const auto& c : cases) {
    const PromptRequest request = Request(c.arguments);
    HeadlessBackend keys;
    // The keys are queued before the prompt runs, so RunPrompt finds its whole input waiting. The
    // Enter pushed last is what submits rows with an empty key list.
    for (const std::string& key : c.keys) keys.Push(key);
    keys.Push(key::Enter);
    Console console(keys);
    const PromptOutcome outcome = RunPrompt(console, request);
    ASSERT_TRUE(outcome.submitted) << c.written;
    // The format comes from the arguments: --json and --shell select theirs, and a row with
    // neither must give kText. It is checked apart from the written text so that a wrong format is
    // easy to tell from wrong formatting.
    EXPECT_EQ(request.output, c.output);
    EXPECT_EQ(ResultText(request.output, outcome.values), c.written);
  }
}

}  // namespace
}  // namespace maskfield::prompt
