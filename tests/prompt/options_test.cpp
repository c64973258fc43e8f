// The table of options against what is made from it: the parser knows each option and whether it
// takes a value, the help, the manual page and both completions name exactly the table's options,
// and a row added to the table, a kind of field of its own, is taken, run and shown in all of
// them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/options.hpp>
#include <maskfield/prompt/options_text.hpp>
#include <maskfield/prompt/prompt_form.hpp>

namespace maskfield::prompt {
namespace {

// Gives the message of the usage error, or "(no error)" when the arguments parse. `table` lets a
// test parse with rows of its own in place of the program's options.
std::string ErrorOf(std::vector<std::string_view> arguments,
                    std::span<const Option> table = Options()) {
  const ParsedArguments parsed = ParseArguments(arguments, {}, table);
  const auto* error = std::get_if<UsageError>(&parsed);
  return error ? error->message : "(no error)";
}

// Every "--word" of `text`.
std::set<std::string> OptionsNamedIn(const std::string& text) {
  std::set<std::string> named;
  // The search goes on from the end of the word just read, which is at least two characters
  // further, so it cannot stall. Anything but a small letter or '-' ends a word: "--mask=99" gives
  // "--mask", and a "--" with no letter after it is passed over.
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
    std::size_t end = at + 2;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) ++end;
    if (end > at + 2) named.insert(text.substr(at, end - at));
    at = end;
  }
  return named;
}

std::set<std::string> TableNames(std::span<const Option> table) {
  std::set<std::string> names;
  for (const Option& option : table) names.insert(std::string(option.name));
  return names;
}

TEST(Options, EachIsKnownToTheParserWithItsValue) {
  for (const Option& option : Options()) {
    const std::string name(option.name);
    // An option of this section gives a result of its own instead of a request, so it is parsed
    // without a mask and is left out of the check for repetition below.
    if (option.section == Section::kAlone) {
      const ParsedArguments parsed = ParseArguments(std::vector{option.name});
      EXPECT_TRUE(std::holds_alternative<ShowHelp>(parsed) ||
                  std::holds_alternative<ShowVersion>(parsed))
          << name;
    } else if (option.argument.empty()) {
      // "--mask 99" makes the rest of the command line valid, so the option under test is the one
      // mistake there is to report.
      EXPECT_EQ(ErrorOf({"--mask", "99", name + "=x"}), name + " takes no value");
    } else if (option.value_optional) {
      // Its value follows '=' alone: the next argument is one of its own.
      EXPECT_EQ(ErrorOf({"--mask", "99", option.name, "x"}), "unknown argument 'x'");
    } else {
      EXPECT_EQ(ErrorOf({"--mask", "99", option.name}), name + " needs a value");
    }
    if (!option.repeatable && option.section != Section::kAlone) {
      const std::vector<std::string_view> twice =
          option.argument.empty()
              ? std::vector{option.name, option.name}
              : std::vector{option.name, std::string_view("x"), option.name, std::string_view("x")};
      // The "x" need not be a value the option accepts: the repetition is expected to be reported
      // ahead of a bad value.
      EXPECT_EQ(ErrorOf(twice), name + " is given twice");
    }
    // Compares addresses, not contents: FindOption has to return the row of the table itself, and
    // Options() has to give the same table at each call.
    EXPECT_EQ(FindOption(option.name), &option);
    EXPECT_FALSE(option.help.empty() || option.manual.empty()) << name;
  }
  EXPECT_EQ(FindOption("-h"), FindOption("--help"));
  EXPECT_EQ(FindOption("--frobnicate"), nullptr);
  // FindOption takes a bare name, so the part from '=' on has to be split off before it is called.
  EXPECT_EQ(FindOption("--mask=99"), nullptr);
}

TEST(Options, TheHelpAndTheCompletionsNameExactlyTheTablesOptions) {
  const std::set<std::string> table = TableNames(Options());
  // Equal sets work in both directions: an option missing from the text fails, and so does a name
  // in the text that the table does not have.
  EXPECT_EQ(OptionsNamedIn(HelpText()), table);
  EXPECT_EQ(OptionsNamedIn(ZshCompletion(Options(), RuleNames())), table);
  std::istringstream lines{HelpText()};
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(Options, EachRuleNameIsACheckTheHelpAndTheCompletionsName) {
  const std::string help = HelpText(), bash = BashCompletion(Options(), RuleNames());
  const std::string zsh = ZshCompletion(Options(), RuleNames());
  for (std::string_view rule : RuleNames()) {
    std::string example(rule);
    // A rule name that ends in ':' is only the beginning of a check, so these two get an argument
    // before a validator is made from them.
    if (example == "range:") example += "1..5";
    if (example == "oneof:") example += "A,B";
    EXPECT_NO_THROW(ValidatorFromRule(example)) << example;
    EXPECT_NE(help.find(rule), std::string::npos) << rule;
    EXPECT_NE(bash.find(rule), std::string::npos) << rule;
    std::string in_zsh(rule);  // _arguments reads a ':' of its own
    // Turns "range:" into "range\:", the form in which the completion holds it. The blank searched
    // for in front keeps a match from starting in the middle of a longer word.
    if (in_zsh.back() == ':') in_zsh.insert(in_zsh.size() - 1, "\\");
    EXPECT_NE(zsh.find(" " + in_zsh), std::string::npos) << rule;
  }
}

// A kind of field as another engineer would add it: one row, a setter and a maker of its own. The
// shade is three letters; a mask of anything but "rgb" is refused by the field as it is made.
std::unique_ptr<Field> MakeShade(const FieldRequest& request, const FieldSettings& settings) {
  // The third part of the option's value arrives as the mask. The exception is expected to come
  // out of ParseArguments as a usage error with the option and its value in front, so the maker
  // has to run while the arguments are parsed.
  if (request.mask != "rgb") throw std::invalid_argument("a shade is written rgb");
  return std::make_unique<StringField>("@@@", request.preset, settings.string_options,
                                       settings.options);
}
std::optional<std::string> SetShade(ArgumentState& state, const Option& option,
                                    std::string_view spec) {
  // Only the maker is given here; AddFormField takes the name, the label and the mask from `spec`.
  return AddFormField(state, option, spec, FieldRequest{.make = MakeShade});
}

TEST(Options, ARowAddedToTheTableIsTakenOfferedAndDocumentedEverywhere) {
  // The row goes into a copy, so the other tests still see the program's own table.
  std::vector<Option> table(Options().begin(), Options().end());
  table.push_back(Option{.name = "--shade-field",
                         .argument = "NAME|LABEL|SHADE",
                         .help = "a shade picker of a form",
                         .manual = "A shade picker named {NAME}, shown as `#RRGGBB`.",
                         .section = Section::kForm,
                         .set = SetShade,
                         .repeatable = true,
                         .field = true});
  EXPECT_EQ(ErrorOf({"--shade-field"}, table), "--shade-field needs a value");
  EXPECT_EQ(ErrorOf({"--shade-field", "s|Shade|red"}, table),
            "--shade-field 's|Shade|red': a shade is written rgb");
  const std::vector<std::string_view> arguments = {"--shade-field", "s|Shade|rgb", "--json"};
  const ParsedArguments parsed = ParseArguments(arguments, {}, table);
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(parsed)) << ErrorOf(arguments, table);
  HeadlessBackend backend;
  Console console(backend);
  // The keys are queued before the prompt runs, since it reads them from the backend: three
  // letters for "@@@", then Enter to submit.
  backend.Push({"a", "b", "c", "\r"});
  const PromptOutcome outcome = RunPrompt(console, std::get<PromptRequest>(parsed));
  ASSERT_TRUE(outcome.submitted);
  EXPECT_EQ(ResultText(OutputFormat::kJson, outcome.values), "{\"s\":\"abc\"}\n");

  const std::string help = HelpText(table);
  EXPECT_NE(help.find("| --shade-field 'NAME|LABEL|SHADE'}..."), std::string::npos) << help;
  // The option and its value take 34 columns, more than the 28 the help text is indented by, so
  // the help starts on a line of its own.
  EXPECT_NE(help.find("  --shade-field 'NAME|LABEL|SHADE'\n" + std::string(28, ' ') +
                      "a shade picker of a form\n"),
            std::string::npos)
      << help;
  const std::string synopsis = ManualSynopsis(table), options = ManualOptions(table);
  EXPECT_NE(synopsis.find("| \\fB\\-\\-shade\\-field\\fR\\~\\(aq\\fINAME|LABEL|SHADE\\fR\\(aq}"),
            std::string::npos)
      << synopsis;
  // In the manual page `{NAME}` becomes italic and the text in backquotes bold, and each '-' of
  // the option's name is written `\-`.
  EXPECT_NE(options.find(".TP\n.BI \\-\\-shade\\-field \" NAME|LABEL|SHADE\"\n"
                         "A shade picker named \\fINAME\\fR, shown as \\fB#RRGGBB\\fR.\n"),
            std::string::npos)
      << options;
  const std::string bash = BashCompletion(table, RuleNames());
  // The row was added last, so in the list of names the closing quote follows it directly. The
  // list of options that take a value has a blank there, which lets the two searches tell them
  // apart.
  EXPECT_NE(bash.find(" --shade-field'"), std::string::npos) << bash;   // offered
  EXPECT_NE(bash.find(" --shade-field '"), std::string::npos) << bash;  // takes a value
  EXPECT_NE(ZshCompletion(table, RuleNames())
                .find("'*--shade-field=[a shade picker of a form]:NAME|LABEL|SHADE: '"),
            std::string::npos);
  for (const std::string* text : {&help, &bash}) {
    EXPECT_EQ(OptionsNamedIn(*text).count("--shade-field"), 1u);
  }
}

TEST(Options, TheManualPageIsWrittenFromTheTable) {
  std::ifstream file(MASKFIELD_PROMPT_MANUAL);
  std::stringstream page;
  page << file.rdbuf();
  ASSERT_TRUE(file) << MASKFIELD_PROMPT_MANUAL;
  // Writing the table into a page that is up to date changes nothing, so any difference means that
  // the table was edited and the page was not built again.
  EXPECT_EQ(ManualPage(page.str(), Options()), page.str())
      << "build the target maskfield_prompt_manual to write the table into the manual page";
  EXPECT_THROW(ManualPage(".TH X 1\n", Options()), std::invalid_argument);

  // Every option is a tag of OPTIONS, with its value's name.
  const std::string options = ManualOptions(Options());
  for (const Option& option : Options()) {
    std::string tag = std::string(option.name);
    // Writes each '-' as `\-`, as the page does. The step of 2 passes the backslash just put in
    // and its '-': "--mask" becomes `\--mask`, then `\-\-mask`. A smaller step would find the same
    // '-' again without end.
    for (std::size_t at = tag.find('-'); at != std::string::npos; at = tag.find('-', at + 2)) {
      tag.insert(at, "\\");
    }
    EXPECT_NE(options.find(tag), std::string::npos) << option.name;
    EXPECT_NE(options.find(std::string(option.argument)), std::string::npos) << option.name;
  }
}

TEST(Options, TheManualPageBreaksAtEightyColumnsWithoutAWarning) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "no groff";
  // The order of the redirections matters: standard error goes to the pipe first, and only then is
  // standard output thrown away. The other way round both would be lost and no warning could be
  // seen.
  const std::string command =
      std::string("groff -ww -man -Tutf8 '") + MASKFIELD_PROMPT_MANUAL + "' 2>&1 >/dev/null";
  FILE* const groff = popen(command.c_str(), "r");
  ASSERT_NE(groff, nullptr);
  std::string warnings;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, groff)) warnings += buffer;
  EXPECT_EQ(pclose(groff), 0);
  EXPECT_EQ(warnings, "");
}

}  // namespace
}  // namespace maskfield::prompt
