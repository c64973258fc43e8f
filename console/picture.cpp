#include <maskfield/console/internal/picture.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace maskfield {

namespace {

constexpr int kSignificantDigits = 16;
constexpr int kDigitPlaces = 9;
constexpr int kWidth = 12;       // nine places, the point and two decimals
constexpr int kWidePlaces = 13;  // beyond this the exponent form takes over
constexpr int kMantissaDigits = 10;
constexpr int kMantissaIntegerDigits = 8;

// A magnitude as 16 significant decimal digits d1 d2 ... d16 with the value d1.d2...d16 *
// 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  // "d.ddddddddddddddde+XX"
  Decimal decimal;
  decimal.digits = std::string(1, text[0]) + std::string(text + 2, kSignificantDigits - 1);
  decimal.exponent = std::atoi(text + kSignificantDigits + 2);
  return decimal;
}

// Adds one to a string of decimal digits; a carry out of the first digit adds a digit in front.
// Returns whether the string grew.
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The first `count` digits of `decimal` (zeros after the sixteenth), rounded half up on the
// first digit left out. Only the decimal digits are looked at, never the double, so that a
// value like 2.675 rounds as it reads.
std::string RoundedDigits(const Decimal& decimal, int count, bool* grew = nullptr) {
  std::string kept = decimal.digits.substr(0, static_cast<std::size_t>(std::max(count, 0)));
  kept.resize(static_cast<std::size_t>(std::max(count, 0)), '0');
  const char dropped = count >= 0 && count < kSignificantDigits ? decimal.digits[count] : '0';
  bool carried = false;
  if (dropped >= '5') carried = Increment(kept);
  if (grew) *grew = carried;
  return kept;
}

// The value as the exponent form writes it: sign, 8.2 digits, "D", exponent sign and at least
// two exponent digits.
std::string ExponentForm(bool negative, const Decimal& decimal) {
  bool grew = false;
  std::string mantissa = RoundedDigits(decimal, kMantissaDigits, &grew);
  int exponent = decimal.exponent - (kMantissaIntegerDigits - 1);
  if (grew) {
    mantissa.pop_back();
    ++exponent;
  }
  char exponent_text[16];
  std::snprintf(exponent_text, sizeof exponent_text, "%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  return std::string(negative ? "-" : " ") + mantissa.substr(0, kMantissaIntegerDigits) + "." +
         mantissa.substr(kMantissaIntegerDigits) + "D" + exponent_text;
}

}  // namespace

std::string FormatPicture(double value) {
  const bool negative = value < 0;
  if (!std::isfinite(value)) {
    // No digits to show: the overflow mark and what the value is.
    if (std::isnan(value)) return "% NAN";
    return negative ? "%-INF" : "% INF";
  }
  const Decimal decimal = ToDecimal(std::fabs(value));

  // The magnitude in hundredths, rounded on the first decimal digit dropped.
  std::string hundredths = RoundedDigits(decimal, decimal.exponent + 3);
  hundredths.insert(0, 3 - std::min<std::size_t>(hundredths.size(), 3), '0');
  std::string integer = hundredths.substr(0, hundredths.size() - 2);
  const std::string decimals = hundredths.substr(hundredths.size() - 2);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));

  const int places = static_cast<int>(integer.size()) + (negative ? 1 : 0);
  if (places > kWidePlaces) return "%" + ExponentForm(negative, decimal);

  std::string text =
      std::string(negative ? "-" : "") + (integer.empty() ? "0" : integer) + "." + decimals;
  if (places > kDigitPlaces) return "%" + text;
  return std::string(kWidth - text.size(), ' ') + text;
}

}  // namespace maskfield
