// The table of options against what uses it: the parser knows each option and whether it takes a
// value, the help names exactly the table's options, and each check name is one the form takes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/options.hpp>

namespace maskfield::prompt {
namespace {

std::string ErrorOf(std::vector<std::string_view> arguments) {
  const ParsedArguments parsed = ParseArguments(arguments);
  const auto* error = std::get_if<UsageError>(&parsed);
  return error ? error->message : "(no error)";
}

TEST(Options, EachIsKnownToTheParserWithItsValue) {
  for (const Option& option : Options()) {
    const std::string name(option.name);
    if (name == "--help") {
      EXPECT_TRUE(std::holds_alternative<ShowHelp>(ParseArguments(std::vector{option.name})));
    } else if (option.argument.empty()) {
      EXPECT_EQ(ErrorOf({"--mask", "99", name + "=x"}), name + " takes no value");
    } else {
      EXPECT_EQ(ErrorOf({"--mask", "99", option.name}), name + " needs a value");
    }
    EXPECT_EQ(FindOption(option.name), &option);
  }
  EXPECT_EQ(FindOption("--frobnicate"), nullptr);
  EXPECT_EQ(FindOption("--mask=99"), nullptr);
}

TEST(Options, TheHelpNamesExactlyTheTablesOptions) {
  const std::string help(HelpText());
  // Every "--word" of the help.
  std::set<std::string> named;
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
    std::size_t end = at + 2;
    while (end < help.size() && ((help[end] >= 'a' && help[end] <= 'z') || help[end] == '-')) ++end;
    named.insert(help.substr(at, end - at));
    at = end;
  }
  std::set<std::string> table;
  for (const Option& option : Options()) {
    if (option.name != "--help") table.insert(std::string(option.name));  // help is implied
  }
  EXPECT_EQ(named, table);
}

TEST(Options, EachRuleNameIsACheckTheHelpNames) {
  const std::string help(HelpText());
  for (std::string_view rule : RuleNames()) {
    std::string example(rule);
    if (example == "range:") example += "1..5";
    if (example == "oneof:") example += "A,B";
    EXPECT_NO_THROW(ValidatorFromRule(example)) << example;
    EXPECT_NE(help.find(rule), std::string::npos) << rule;
  }
}

}  // namespace
}  // namespace maskfield::prompt
