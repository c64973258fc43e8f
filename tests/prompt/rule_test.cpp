// The rules as written at the command line.

#include <gtest/gtest.h>

#include <maskfield/prompt/rule.hpp>

namespace maskfield::prompt {
namespace {

using Kind = Rule::Kind;

// Members a case doesn't name keep their defaults, so comparing whole rules also shows that
// parsing leaves them alone. Equal bounds are accepted, and an empty choice between two commas is
// kept as a choice.
TEST(ParseRule, ReadsEveryRule) {
  const struct {
    const char* text;
    Rule rule;
  } cases[] = {
      {"required", {.kind = Kind::kRequired}},
      {"complete", {.kind = Kind::kComplete}},
      {"date-mdy", {.kind = Kind::kDateMdy}},
      {"date-dmy", {.kind = Kind::kDateDmy}},
      {"range:1..500", {.kind = Kind::kRange, .min = 1, .max = 500}},
      {"range:-10.5..-0.25", {.kind = Kind::kRange, .min = -10.5, .max = -0.25}},
      {"range:.5..0.5", {.kind = Kind::kRange, .min = 0.5, .max = 0.5}},
      {"oneof:Y,N", {.kind = Kind::kOneOf, .choices = {"Y", "N"}}},
      {"oneof:only", {.kind = Kind::kOneOf, .choices = {"only"}}},
      {"oneof:a,,b c", {.kind = Kind::kOneOf, .choices = {"a", "", "b c"}}},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseRule(c.text);
    // The message is built only on failure, when the variant holds the string; otherwise this
    // std::get would throw.
    ASSERT_TRUE(std::holds_alternative<Rule>(parsed))
        << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<Rule>(parsed), c.rule) << c.text;
  }
}

// Without its colon, range is an unknown rule; with it, the rule is known and the complaint is
// about the bounds. Numbers take a plain form only: a plus sign, an exponent, nan or trailing
// letters are refused, and the message names the bound at fault.
TEST(ParseRule, RefusesWithAMessageThatSaysWhy) {
  const struct {
    const char* text;
    const char* message_part;
  } cases[] = {
      {"", "unknown rule ''"},
      {"Required", "unknown rule 'Required'"},
      {"range", "unknown rule"},
      {"range:", "MIN..MAX"},
      {"range:1-5", "MIN..MAX"},
      {"range:..5", "MIN '' is not a number"},
      {"range:1..", "MAX '' is not a number"},
      {"range:+1..5", "MIN '+1'"},
      {"range:1..5x", "MAX '5x'"},
      {"range:1e3..5", "MIN '1e3'"},
      {"range:nan..5", "MIN 'nan'"},
      {"range:5..1", "MIN is above its MAX"},
      {"oneof:", "needs its choices"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseRule(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    // Just a fragment is looked for, so the wording around it may change without breaking the
    // table.
    EXPECT_NE(std::get<std::string>(parsed).find(c.message_part), std::string::npos)
        << c.text << ": " << std::get<std::string>(parsed);
  }
}

}  // namespace
}  // namespace maskfield::prompt
