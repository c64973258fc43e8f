/*
 * Walks through a short history both ways: the first Older sets aside the text passed to it, later
 * ones do not replace it, and Newer returns it after the newest entry.
 */
#include <maskfield/field/history.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace maskfield {
namespace {

TEST(HistoryBrowserTest, StepsBackAndForthKeepingTheTextBeingEdited) {
  HistoryBrowser history({"one", "two"});
  EXPECT_EQ(history.Newer(), std::nullopt);
  EXPECT_EQ(history.Older("draft"), "two");
  EXPECT_EQ(history.Older("two"), "one");
  EXPECT_EQ(history.Older("one"), std::nullopt);
  EXPECT_EQ(history.Newer(), "two");
  EXPECT_EQ(history.Newer(), "draft");
  EXPECT_EQ(history.Newer(), std::nullopt);
  EXPECT_EQ(history.Older("draft 2"), "two");
  EXPECT_EQ(history.Newer(), "draft 2");
  // Reset drops the "x" set aside here, so Newer finds nothing.
  history.Older("x");
  history.Reset();
  EXPECT_EQ(history.Newer(), std::nullopt);
  HistoryBrowser empty;
  EXPECT_EQ(empty.Older("x"), std::nullopt);
  EXPECT_EQ(empty.Newer(), std::nullopt);
}

}  // namespace
}  // namespace maskfield
