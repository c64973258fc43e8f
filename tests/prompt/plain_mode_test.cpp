// The plain mode over a scripted conversation: the questions asked, each answer laid into its
// field as a paste or a choice, the value echoed, a refusal asked again at a terminal and ending
// it from a pipe.

#include <gtest/gtest.h>

#include <deque>

#include <maskfield/prompt/plain_mode.hpp>

namespace maskfield::prompt {
namespace {

PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<PromptRequest>(parsed);
}

// Answers from a list, then the end of the input; everything written kept as one transcript,
// with each answer after its question as a terminal would echo it.
class Script final : public PlainConversation {
 public:
  // The answers are copied into a deque because ReadAnswer takes them from the front one at a
  // time.
  explicit Script(std::vector<std::string> answers) : answers_(answers.begin(), answers.end()) {}
  Answer ReadAnswer(bool secret) override {
    // Noted before the check for the end, so a question that meets the end of the input is counted
    // too.
    secrets.push_back(secret);
    if (answers_.empty()) return {Status::kEnd};
    std::string line = answers_.front();
    answers_.pop_front();
    // A secret answer leaves just its line break in the transcript, as a terminal with its echo
    // turned off would.
    transcript += (secret ? "" : line) + "\n";
    return {Status::kLine, line};
  }
  void Write(std::string_view text) override { transcript += text; }

  std::string transcript;
  std::vector<bool> secrets;

 private:
  std::deque<std::string> answers_;
};

// Takes the text of each value alone; what a multiple choice picked is in `items` and has to be
// checked there.
std::vector<std::string> Values(const PlainOutcome& outcome) {
  std::vector<std::string> values;
  for (const NamedValue& value : outcome.values) values.push_back(value.value);
  return values;
}

TEST(PlainQuestion, TheLabelThenWhatTheFieldTakes) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string current;
    std::string question;
  } cases[] = {
      {{"--label", "Phone:", "--mask", "(999) 999-9999"}, "", "Phone (999) 999-9999: "},
      {{"--mask", "99999.99", "--number"}, "", "99999.99: "},
      {{"--label", "Name", "--mask", "##########"},
       "Jos\xc3\xa9",
       "Name ########## [Jos\xc3\xa9]: "},
      {{"--label", "PIN", "--mask", "9999", "--secret"}, "", "PIN 9999, not shown: "},
      {{"--label", "Size:", "--choices", "Small,Medium,Large"},
       "Small",
       "Size 1 Small, 2 Medium, 3 Large [Small]: "},
      {{"--toggle-field", "ok|Agree"}, "n", "Agree y/n [n]: "},
  };
  for (const auto& c : cases) {
    // A ':' at the end of the label is dropped, since the question adds its own: "Phone:" becomes
    // "Phone (999) 999-9999: ". Without a label the question starts with the mask, and the
    // brackets are left out when there is no current value.
    EXPECT_EQ(PlainQuestion(Request(c.arguments).fields[0], c.current), c.question);
  }
}

TEST(RunPlain, EachKindAnsweredWithALine) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string answer;
    std::string value;
  } cases[] = {
      // Laid in as a paste: the mask's literals and what no position takes are dropped.
      {{"--mask", "(999) 999-9999"}, "(415) 555-0123", "4155550123"},
      {{"--mask", "(999) 999-9999"}, "415-555-0123", "4155550123"},
      {{"--number", "--mask", "99999.99"}, "-12.5", "-12.50"},
      {{"--mask", "######"},
       "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d",
       "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d"},
      // An empty line keeps the preset.
      {{"--mask", "##########", "--value", "Zo\xc3\xab"}, "", "Zo\xc3\xab"},
      {{"--choices", "Small,Medium,Large"}, "2", "Medium"},
      {{"--choices", "Small,Medium,Large"}, "large", "Large"},
      {{"--choices", "Small,Medium,Large", "--value", "Large"}, "", "Large"},
      {{"--toggle-field", "ok|Agree"}, "Y", "1"},
      {{"--toggle-field", "ok|Agree|on"}, "no", "0"},
  };
  for (const auto& c : cases) {
    Script script({c.answer});
    // The last argument tells whether a terminal is there. A choice can be answered by its number
    // or by its name in any case, so "2" gives Medium and "large" gives Large, while -12.5 is
    // filled up to the mask's two decimals as "-12.50".
    const PlainOutcome outcome = RunPlain(Request(c.arguments), script, false);
    EXPECT_EQ(outcome.end, PlainOutcome::End::kSubmitted) << c.answer;
    EXPECT_EQ(Values(outcome), std::vector{c.value}) << c.answer;
    // Script itself wrote the answer and its line break, so an exact match shows that RunPlain
    // wrote neither a question nor the value.
    EXPECT_EQ(script.transcript, c.answer + "\n") << "nothing is asked of a pipe";
  }
}

TEST(RunPlain, ATextAreaTakesLinesUpToAnEmptyOne) {
  Script script({"one", "two", "", "x"});
  const PlainOutcome outcome =
      RunPlain(Request({"--text-field", "n|Note|3x20", "--field", "a|A|#"}), script, true);
  EXPECT_EQ(outcome.end, PlainOutcome::End::kSubmitted);
  // The empty line ends the text area and is not part of its value, and the lines are joined
  // without a break at the end. "x" is therefore left for the second field.
  EXPECT_EQ(Values(outcome), (std::vector<std::string>{"one\ntwo", "x"}));
  EXPECT_EQ(script.transcript,
            "Note (lines, then an empty line): one\ntwo\n\n"
            "  one\n  two\n"
            "A #: x\n"
            "  x\n");
  // An empty first line keeps the preset; the end of the input ends the lines too.
  Script kept({""});
  EXPECT_EQ(Values(RunPlain(Request({"--text-field", "n|Note|3x20|a\nb"}), kept, false)),
            std::vector<std::string>{"a\nb"});
  // The end of the input after a line has been read submits that line. Where a field gets no
  // answer at all, the end cancels, as the last test shows.
  Script ended({"last"});
  EXPECT_EQ(Values(RunPlain(Request({"--text", "2x10"}), ended, false)),
            std::vector<std::string>{"last"});
}

TEST(RunPlain, ADateAndAMultipleChoice) {
  Script script({"02.01.2027", "3, 1"});
  const PlainOutcome outcome = RunPlain(
      Request({"--date-field", "d|Due|dd.mm.yyyy", "--multi-choice-field", "m|Sizes|S,M,L"}),
      script, false);
  EXPECT_EQ(outcome.end, PlainOutcome::End::kSubmitted);
  ASSERT_EQ(outcome.values.size(), 2u);
  EXPECT_EQ(outcome.values[0].value, "2027-01-02");
  // The items come in the order of the choices, not of the answer: "3, 1" gives S before L. The
  // blank after the comma is accepted.
  EXPECT_EQ(outcome.values[1].items, (std::vector<std::string>{"S", "L"}));
  EXPECT_EQ(PlainQuestion(Request({"--multi-choice-field", "m|Sizes|S,M,L"}).fields[0], ""),
            "Sizes 1 S, 2 M, 3 L (numbers separated by commas): ");
  // A preset of today is the day the program is given, kept by an empty answer.
  Script today({""});
  // The day is passed in, so the result does not depend on the clock. The value is in
  // year-month-day order whatever format the field shows.
  EXPECT_EQ(Values(RunPlain(Request({"--date-field", "d|Due|dd.mm.yyyy|today"}), today, false,
                            Date{2027, 3, 14})),
            std::vector<std::string>{"2027-03-14"});
  Script wrong({"4"});
  EXPECT_EQ(RunPlain(Request({"--choices", "S,M,L", "--multiple"}), wrong, false).message,
            "Answer with numbers from 1 to 3, separated by commas.");
}

TEST(RunPlain, AtATerminalARefusedAnswerIsAskedAgain) {
  Script script({"12", "4155550123"});
  const PlainOutcome outcome =
      RunPlain(Request({"--label", "Phone:", "--mask", "(999) 999-9999", "--validate", "complete"}),
               script, true);
  EXPECT_EQ(outcome.end, PlainOutcome::End::kSubmitted);
  EXPECT_EQ(Values(outcome), std::vector<std::string>{"4155550123"});
  // "12" leaves the mask incomplete, so the message and then the same question follow. The
  // accepted value is shown with the mask's literals, although the outcome holds the digits alone.
  EXPECT_EQ(script.transcript,
            "Phone (999) 999-9999: 12\n"
            "Phone must be filled in completely.\n"
            "Phone (999) 999-9999: 4155550123\n"
            "  (415) 555-0123\n");
}

TEST(RunPlain, AFormAskedInOrderWithHintsAndASecretUnechoed) {
  Script script({"ann", "1234", "x", "3"});
  const PlainOutcome outcome = RunPlain(
      Request({"--field", "user|User|@@@@@@", "--secret-field", "pin|PIN|9999", "--choice-field",
               "plan|Plan|Basic,Family,Business", "--hint", "plan=Pick one"}),
      script, true);
  EXPECT_EQ(outcome.end, PlainOutcome::End::kSubmitted);
  EXPECT_EQ(Values(outcome), (std::vector<std::string>{"ann", "1234", "Business"}));
  // Three fields take four answers because "x" is refused for the plan. Only the second reading,
  // that of the PIN, asks for the echo to be off.
  EXPECT_EQ(script.secrets, (std::vector<bool>{false, true, false, false}));
  // The accepted PIN is shown as one star for each of its four characters. The hint is written
  // again with the repeated question, which no longer has "[Basic]" once an answer has been
  // refused.
  EXPECT_EQ(script.transcript,
            "User @@@@@@: ann\n"
            "  ann\n"
            "PIN 9999, not shown: \n"
            "  ****\n"
            "Pick one\n"
            "Plan 1 Basic, 2 Family, 3 Business [Basic]: x\n"
            "Answer with a number from 1 to 3.\n"
            "Pick one\n"
            "Plan 1 Basic, 2 Family, 3 Business: 3\n"
            "  Business\n");
}

// Input from a pipe cannot correct itself, so nothing is asked a second time. The message starts
// with the field's name when it has one, as in "b: B must be a number from 1 to 5.", and stands
// alone for the single unnamed field.
TEST(RunPlain, FromAPipeTheFirstRefusalEndsItWithTheMessage) {
  const struct {
    std::vector<std::string_view> arguments;
    std::vector<std::string> answers;
    std::string message;
  } cases[] = {
      {{"--mask", "(999) 999-9999", "--validate", "complete"},
       {"12"},
       "This field must be filled in completely."},
      {{"--field", "a|A|999", "--field", "b|B|999", "--validate", "b=range:1..5"},
       {"1", "9"},
       "b: B must be a number from 1 to 5."},
      {{"--toggle-field", "ok|Agree"}, {"maybe"}, "ok: Answer y or n."},
  };
  for (const auto& c : cases) {
    Script script(c.answers);
    const PlainOutcome outcome = RunPlain(Request(c.arguments), script, false);
    EXPECT_EQ(outcome.end, PlainOutcome::End::kRefused);
    EXPECT_EQ(outcome.message, c.message);
    // In the second case "1" was accepted for the first field before "9" was refused, yet no part
    // of the form is handed over.
    EXPECT_TRUE(outcome.values.empty());
  }
}

TEST(RunPlain, TheInputEndingBeforeTheLastFieldCancels) {
  Script script({"1"});
  const PlainOutcome outcome =
      RunPlain(Request({"--field", "a|A|999", "--field", "b|B|999"}), script, false);
  EXPECT_EQ(outcome.end, PlainOutcome::End::kCancelled);
  // The answer already given to the first field is dropped as well: a form that was not finished
  // returns no values.
  EXPECT_TRUE(outcome.values.empty());
}

}  // namespace
}  // namespace maskfield::prompt
