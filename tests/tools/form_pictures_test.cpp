#include "form_pictures.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_backend.hpp"

namespace maskfield {
namespace {

TEST(FormPictures, TheOrderFormWithItsDateMessage) {
  const std::vector<pictures::Picture> taken = pictures::TakeFormPictures();
  ASSERT_EQ(taken.size(), 1u);
  const ScreenModel& screen = taken[0].screen;
  EXPECT_EQ(taken[0].name, "form-message");
  EXPECT_EQ(testing::RowText(screen, 8, 20, 40), "Customer   Ann Lee   ");
  EXPECT_EQ(testing::RowText(screen, 10, 20, 38), "Date       14/34/26");
  EXPECT_EQ(testing::RowText(screen, 15, 17, 58), "Date must be a real date (month/day/year).");
  EXPECT_EQ(screen.cursor, (Cursor{10, 39, true, 7, 7}));  // still in the date, just after it
}

// Three scripts on one form: presets of Latin with diacritics and Cyrillic, a literal in
// Cyrillic, and typed CJK in two cells each, the cursor after them.
TEST(FormPictures, TheFormOfThreeScripts) {
  const pictures::Picture taken = pictures::TakeScriptsFormPicture();
  const ScreenModel& screen = taken.screen;
  EXPECT_EQ(taken.name, "form-scripts");
  const auto text = [&](int row, int first, int last) {
    std::string shown;
    for (int column = first; column <= last; ++column) shown += screen.Text(screen.at(row, column));
    return shown;
  };
  EXPECT_EQ(text(7, 31, 44), "Antonín Dvořák");
  EXPECT_EQ(text(8, 31, 45), "Санкт-Петербург");
  EXPECT_EQ(text(9, 31, 43), "24.12.2026 г.");
  EXPECT_EQ(text(10, 20, 36), "名前 Name  李小龍");
  EXPECT_EQ(screen.at(10, 32).width(), 0);                  // the second half of 李
  EXPECT_EQ(screen.cursor, (Cursor{10, 37, true, 0, 15}));  // a block: free text inserts
}

}  // namespace
}  // namespace maskfield
