/*
 * Checks that a comma list splits into items and joins back to the same text, with a backslash as
 * the escape, and that a suggestion file gives one item a line or an error text.
 */
#include <maskfield/prompt/choice_list.hpp>
#include <maskfield/prompt/suggestion_file.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace maskfield::prompt {
namespace {

using Items = std::vector<std::string>;

TEST(ChoiceListTest, ACommaInsideAnItemIsEscaped) {
  struct Case {
    const char* list;
    Items items;
  };
  const Case cases[] = {
      {"Red,Green,Blue", {"Red", "Green", "Blue"}},
      {"1\\,5,2", {"1,5", "2"}},
      {"a\\\\,b", {"a\\", "b"}},
      {"a\\b", {"a\\b"}},
      {"", {""}},
      {",", {"", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitChoiceList(c.list), c.items) << c.list;
    // A backslash before an ordinary letter is kept when splitting, so this spelling is not one
    // that joining must give back.
    if (std::string(c.list) != "a\\b") {
      EXPECT_EQ(JoinChoiceList(c.items), c.list) << c.list;
    }
  }
  EXPECT_EQ(JoinChoiceList({}), "");
}

TEST(SuggestionFileTest, OneSuggestionALine) {
  const auto file =
      std::filesystem::temp_directory_path() / ("suggestions-" + std::to_string(getpid()));
  // The unnamed stream closes at the end of the statement, so the text is on disk before it is
  // read. CRLF, a blank line and an unterminated last line are covered.
  std::ofstream(file) << "Prague\r\n\nParis\nPorto";
  EXPECT_EQ(std::get<Items>(ReadSuggestionFile(file)), (Items{"Prague", "Paris", "Porto"}));
  std::filesystem::remove(file);
  const auto missing = ReadSuggestionFile(file);
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace maskfield::prompt
