// Matches and the regex: rule: the whole value against a pattern in RE2's syntax, read by
// characters, in time linear in the value whatever the pattern, and the patterns RE2 does not
// take refused when the check is made.
#include <maskfield/field/validators.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace maskfield {
namespace {

std::string Repeated(std::string_view part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

bool Passes(const Validator& check, const std::string& value) {
  return check({"X", value, "", ""}).empty();
}

TEST(Patterns, APatternMatchesTheWholeValue) {
  const Validator code = ValidatorFromRule("regex:[A-Z]{3}[0-9]+");
  EXPECT_EQ(code({"Code", "ABC12", "ABC-12", "@@@-99"}), "");
  EXPECT_EQ(code({"Code:", "xABC12", "", ""}), "Code must match the pattern [A-Z]{3}[0-9]+.");
  EXPECT_EQ(code({"Code", "ABC12x", "", ""}), "Code must match the pattern [A-Z]{3}[0-9]+.");
  EXPECT_EQ(Matches("a|b")({"X", "ab", "", ""}), "X must match the pattern a|b.");
  // A message of the script's own for any check by name; Optional lets blank through.
  const Validator own = ValidatorFromRule("regex:[0-9]{4}", "Four digits, please");
  EXPECT_EQ(own({"PIN", "123", "", ""}), "Four digits, please");
  EXPECT_EQ(ValidatorFromRule("range:1..5", "One to five")({"N", "9", "", ""}), "One to five");
  EXPECT_EQ(Optional(own)({"PIN", "", "    ", "9999"}), "");
  EXPECT_EQ(Optional(own)({"PIN", "12", "12  ", "9999"}), "Four digits, please");
  EXPECT_THROW(ValidatorFromRule("regex:(unclosed"), std::invalid_argument);
  EXPECT_THROW(Matches("\xC3x"), std::invalid_argument);  // not UTF-8
}

TEST(Patterns, APatternTakesCharactersOfAnyScript) {
  struct Case {
    const char* pattern;
    const char* value;
    bool matches;
  };
  const Case cases[] = {
      {"...", "李小龍", true},     // one `.` a character, not a byte
      {".{9}", "李小龍", false},   // the bytes do not count
      {"[éà]", "é", true},         // a bracket holds whole characters
      {"[éà]", "è", false},        // è shares its first byte with é and à
      {"€ [0-9]+", "€ 12", true},  // a literal of another script
      {"Ł[a-z]+", "Łukasz", true},
      {"\\w+", "Łukasz", false},  // \w is ASCII, the same on every machine
      {"[[:alpha:]]+", "Ιωάννης", false},
      {"[Α-Ω][ά-ώ]+", "Ιωάννης", true},  // a range of another script
      {"😀?ok", "😀ok", true},             // a character outside the first plane
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Matches(c.pattern)({"X", c.value, "", ""}).empty(), c.matches)
        << c.pattern << " on " << c.value;
  }
}

// Patterns on which a backtracking engine takes exponential time, and values long enough that
// one recursing on the value would overflow its stack: each answers, and rightly.
TEST(Patterns, PatternsThatBacktrackElsewhereAnswerAtOnce) {
  const std::string as = std::string(39, 'a');
  struct Case {
    const char* pattern;
    std::string value;
    bool matches;
  };
  const Case cases[] = {
      {"(a+)+$", as + "b", false},
      {"(a+)+$", as, true},
      {"(a|a)*b", as, false},
      {"(a*)*c", as, false},
      {"(?:a?){40}a{40}", std::string(40, 'a'), true},
      {"(?:a?){40}a{40}", std::string(39, 'a'), false},
      {"(a|b)*", Repeated("ab", 50000), true},
      {".*x", std::string(100000, 'y'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(Matches(c.pattern), c.value), c.matches)
        << c.pattern << " on " << c.value.size() << " characters";
  }
}

TEST(Patterns, TheClassesAreTheSameAsBefore) {
  struct Case {
    const char* pattern;
    const char* value;
    bool matches;
  };
  const Case cases[] = {
      {"\\d+", "0123456789", true},
      {"\\d", "٣", false},  // an Arabic-Indic digit is no \d
      {"\\w+", "a_Z9", true},
      {"\\s", "\u00a0", false},  // nor a no-break space a \s
      {"\\s", " ", true},
      {".", "\n", true},  // `.` is any one character
      {".", "", false},
      {"a.c", "a😀c", true},
      {"[^a]", "é", true},
      {"\\x{20AC}", "€", true},
      {"\\p{Greek}+", "Ιωάννης", true},  // Unicode classes by name, when asked for
      {"(?i)abc", "ABC", true},
      {"abc", "ABC", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passes(Matches(c.pattern), c.value), c.matches) << c.pattern << " on " << c.value;
  }
}

TEST(Patterns, AValueThatIsNotUtf8NeverMatches) {
  EXPECT_FALSE(Passes(Matches(".*"), "ok\xC3"));
  EXPECT_FALSE(Passes(Matches("\\C*"), "\xFF"));  // not even byte by byte
}

// Refused when the check is made, so that a program says so before it draws anything; the
// message names the pattern and says what is wrong in words for the syntax people bring from
// other engines.
TEST(Patterns, WhatRe2DoesNotTakeIsRefusedWithAMessageSayingWhy) {
  struct Case {
    std::string pattern;
    const char* says;
  };
  const Case cases[] = {
      {"(a)\\1", "backreferences (\\1) are not supported"},
      {"(?P<x>a)\\k<x>", "backreferences (\\k) are not supported"},
      {"a(?=b)", "lookahead and lookbehind"},
      {"a(?!b)", "lookahead and lookbehind"},
      {"(?<=a)b", "lookahead and lookbehind"},
      {"(?<!a)b", "lookahead and lookbehind"},
      {"[0-9", "does not compile: missing ]: [0-9"},
      {"(unclosed", "missing ): (unclosed"},
      {"a{1001}", "counts are at most 1000, nested ones multiplied together ({1001})"},
      {"(?:a{100}){100}", "counts are at most 1000, nested ones multiplied together ({100})"},
      {"\\pL{1000}", "too large"},  // every letter of Unicode, a thousand times over
      {Repeated("(", 1001) + "a" + Repeated(")", 1001), "nest more than 1000 deep"},
      {Repeated("(?:", 65000) + "a" + Repeated(")", 65000), "nest more than 1000 deep"},
      {"\xC3x", "is not UTF-8"},
  };
  for (const Case& c : cases) {
    try {
      Matches(c.pattern);
      ADD_FAILURE() << "accepted " << c.pattern.substr(0, 40);
    } catch (const std::invalid_argument& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find(c.says), std::string::npos) << what.substr(0, 200);
      EXPECT_EQ(what.find('\n'), std::string::npos);  // one line
    }
  }
  EXPECT_THROW(ValidatorFromRule("regex:(a)\\1"), std::invalid_argument);
}

// The depth counts groups only: parentheses escaped, quoted or in a bracket open none.
TEST(Patterns, GroupsNestedUpToTheBoundAreTaken) {
  const std::string deepest = Repeated("(", 1000) + "a" + Repeated(")", 1000);
  EXPECT_TRUE(Passes(Matches(deepest), "a"));
  for (const std::string& literal :
       {Repeated("\\(", 1001), Repeated("[(]", 1001), "\\Q" + Repeated("(", 1001) + "\\E",
        "[]" + Repeated("(", 1001) + "]"}) {
    EXPECT_NO_THROW(Matches(literal)) << literal.substr(0, 12);
  }
}

}  // namespace
}  // namespace maskfield
