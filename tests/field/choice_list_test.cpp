/*
 * Checks how SplitChoiceList and JoinChoiceList turn a comma-separated list into items and back,
 * with a backslash escaping a comma or another backslash.
 */
#include <maskfield/field/choice_list.hpp>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace maskfield {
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
    // Splitting keeps a lone backslash before an ordinary character, but joining writes a
    // backslash doubled, so this list does not survive the round trip.
    if (std::string(c.list) != "a\\b") {
      EXPECT_EQ(JoinChoiceList(c.items), c.list) << c.list;
    }
  }
  EXPECT_EQ(JoinChoiceList({}), "");
}

}  // namespace
}  // namespace maskfield
