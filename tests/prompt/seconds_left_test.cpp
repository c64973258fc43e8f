/*
 * Checks the countdown wording and its drawing at the right end of a screen row.
 */
#include <maskfield/prompt/seconds_left.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace maskfield::prompt {
namespace {

using std::chrono::milliseconds;

TEST(SecondsLeftTest, TheLastTenSecondsOrAllAlong) {
  struct Case {
    long long left_ms;
    bool always;
    std::optional<std::string> text;
  };
  // Part seconds round up, so 2,500 ms reads as 3, and time already past reads as 0. The limit is
  // tested on the milliseconds: 10,001 gives no text unless `always` is set.
  const Case cases[] = {
      {10'000, false, "10 seconds left"}, {10'001, false, std::nullopt},
      {10'001, true, "11 seconds left"},  {2'500, false, "3 seconds left"},
      {1'000, false, "1 second left"},    {1, false, "1 second left"},
      {0, false, "0 seconds left"},       {-5, false, "0 seconds left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondsLeftText(milliseconds(c.left_ms), c.always), c.text) << c.left_ms;
  }
}

TEST(SecondsLeftTest, ShownAtTheRowsEndInTheColoursGiven) {
  ScreenModel screen(3, 20);
  // The text has 15 characters, so on 20 columns it covers 6 to 20, with its leading space in
  // column 6.
  ShowAtRowEnd(screen, 3, " 3 seconds left", {14, 0});
  EXPECT_EQ(screen.Text(screen.at(3, 20)), "t");
  EXPECT_EQ(screen.Text(screen.at(3, 7)), "3");
  EXPECT_EQ(screen.at(3, 7).fore, 14);
  EXPECT_EQ(screen.at(3, 5).fore, 7);     // left of it, as it was
  ShowAtRowEnd(screen, 4, "x", {14, 0});  // no such row: nothing
  // 25 characters on a 20-column row: the text is held to the row and fills it from column 1.
  ShowAtRowEnd(screen, 1, std::string(25, 'y'), {Colour::Default, Colour::Default});
  EXPECT_EQ(screen.Text(screen.at(1, 1)), "y");
  EXPECT_TRUE(screen.at(1, 1).fore.is_default() && screen.at(1, 1).back.is_default());
}

}  // namespace
}  // namespace maskfield::prompt
