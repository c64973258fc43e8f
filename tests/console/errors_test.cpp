// An argument quoted for a message: whole when short, else its first 60 characters (never half a
// character) and its size, its controls made visible either way.

#include <gtest/gtest.h>

#include <string>

#include <maskfield/console/errors.hpp>

namespace maskfield {
namespace {

TEST(QuotedArgument, ShowsAtMostSixtyCharactersAndTheSize) {
  const std::string sixty(60, 'x');
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "''"},
      {sixty, "'" + sixty + "'"},
      {sixty + "y", "'" + sixty + "'\u2026 (61 bytes)"},
      {std::string(131000, 'x'), "'" + sixty + "'\u2026 (131000 bytes)"},
      // Characters, not bytes: 61 of two bytes each are cut after the 60th.
      {[] {
         std::string text;
         for (int i = 0; i < 61; ++i) text += "\u00e9";
         return text;
       }(),
       [] {
         std::string text = "'";
         for (int i = 0; i < 60; ++i) text += "\u00e9";
         return text + "'\u2026 (122 bytes)";
       }()},
      // A control is counted as one character and shown by its code.
      {"\x1b[31m", "'\\x1b[31m'"},
      {std::string(59, 'x') + "\x1b" + "tail",
       "'" + std::string(59, 'x') + "\\x1b'\u2026 (64 bytes)"},
      // A byte that is not UTF-8 counts as one character.
      {"\xff" + std::string(60, 'x'), "'\\xff" + std::string(59, 'x') + "'\u2026 (61 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedArgument(c.text), c.quoted) << c.text.size();
}

}  // namespace
}  // namespace maskfield
