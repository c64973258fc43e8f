#include "form_pictures.hpp"

#include <gtest/gtest.h>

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
  EXPECT_EQ(screen.cursor, (Cursor{10, 38, true, 7, 7}));  // still in the date field, at its end
}

}  // namespace
}  // namespace maskfield
