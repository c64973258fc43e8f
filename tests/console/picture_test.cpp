#include <maskfield/console/internal/picture.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace maskfield {
namespace {

TEST(FormatPicture, LaysValuesOutByThePlacesTheyNeed) {
  struct Case {
    double value;
    std::string text;
  };
  const Case cases[] = {
      // Up to nine places: exactly twelve characters.
      {0, "        0.00"},
      {123.456, "      123.46"},
      {-5.5, "       -5.50"},
      {-0.5, "       -0.50"},
      {123456789, "123456789.00"},
      {-12345678, "-12345678.00"},
      // Rounding looks at the 16-digit decimal, not at the double below it.
      {0.005, "        0.01"},
      {2.675, "        2.68"},
      {1.005, "        1.01"},
      {0.0049, "        0.00"},
      {0.995, "        1.00"},
      {3456789, "  3456789.00"},
      // A negative value keeps its sign when it rounds to zero.
      {-0.001, "       -0.00"},
      {-1e-300, "       -0.00"},
      {1e-300, "        0.00"},
      {-0.0, "        0.00"},
      // Ten to thirteen places: the overflow mark and no padding.
      {999999999.995, "%1000000000.00"},
      {1234567890, "%1234567890.00"},
      {-123456789, "%-123456789.00"},
      {9999999999999.99, "%9999999999999.99"},
      // Fourteen places or more: 8.2 significant digits and a D exponent.
      {12345678901234, "% 12345678.90D+06"},
      {-1234567890123, "%-12345678.90D+05"},
      {99999999995000, "% 10000000.00D+07"},
      {1e300, "% 10000000.00D+293"},
      {-std::numeric_limits<double>::max(), "%-17976931.35D+301"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPicture(c.value), c.text) << c.value;
  }
}

TEST(FormatPicture, ValuesWithoutDigitsAreMarkedNotGarbled) {
  EXPECT_EQ(FormatPicture(std::numeric_limits<double>::infinity()), "% INF");
  EXPECT_EQ(FormatPicture(-std::numeric_limits<double>::infinity()), "%-INF");
  EXPECT_EQ(FormatPicture(std::numeric_limits<double>::quiet_NaN()), "% NAN");
}

}  // namespace
}  // namespace maskfield
