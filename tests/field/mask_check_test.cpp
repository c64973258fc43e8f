/*
 * Checks the functions that judge a mask, which return a message, or std::nullopt for a usable
 * mask, and FreeText, which builds a mask of "#" or throws. Messages are mostly compared word for
 * word, so rewording one breaks a test. Bytes in them count from 1: the escape after "##" is byte
 * 3.
 */
#include <maskfield/field/mask_check.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

TEST(MaskFault, NamesWhatKeepsAMaskFromBeingAFieldsMask) {
  EXPECT_EQ(StringMaskFault("(999) 999-9999"), std::nullopt);
  EXPECT_EQ(StringMaskFault("Prix ±#"), std::nullopt);
  EXPECT_EQ(StringMaskFault(""), "the mask is empty");
  EXPECT_EQ(StringMaskFault(" Note: "), "the mask has no data position (9 # @ * | ~)");
  EXPECT_EQ(NumericMaskFault("99999.99"), std::nullopt);
  EXPECT_EQ(NumericMaskFault("..."), "the numeric mask has no digit place");
  EXPECT_EQ(NumericMaskFault(""), "the mask is empty");
  // Characters the screen lacks are named with the mask, its controls made visible.
  EXPECT_EQ(StringMaskFault("##\x1b€"),
            "the mask \"##\\x1b€\": the character U+001B at byte 3 cannot be shown on this screen");
  // 32768 is one past the longest mask; FreeText(32767) below still succeeds.
  EXPECT_NE(StringMaskFault(std::string(32768, '#'))->find("32767"), std::string::npos);
}

TEST(FreeText, IsThatManyFreePositions) {
  EXPECT_EQ(FreeText(3), "###");
  EXPECT_EQ(FreeText(32767).size(), 32767u);
  EXPECT_THROW(FreeText(0), std::invalid_argument);
  EXPECT_THROW(FreeText(32768), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
