#include <maskfield/field/internal/numeric_mask.hpp>

#include <algorithm>
#include <cstddef>

#include <maskfield/console/text.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/varlonum.hpp>

namespace maskfield {

void CountPlaces(const std::string& text, std::int16_t& before, std::int16_t& after) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    before = static_cast<std::int16_t>(text.size());
    after = 0;
  } else {
    before = static_cast<std::int16_t>(point);
    after = static_cast<std::int16_t>(text.size() - point - 1);
  }
}

namespace {

std::string Zeros(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), '0');
}

// `text` in `width` places against the right: its last `width` characters, or blanks on its left.
std::string RightAligned(std::string_view text, int width) {
  const auto places = static_cast<std::size_t>(width);
  if (text.size() >= places) return std::string(text.substr(text.size() - places));
  return std::string(places - text.size(), ' ') + std::string(text);
}

// `text` in `width` places against the left: its first `width` characters, or "0"s on its right.
std::string LeftAlignedWithZeros(std::string_view text, int width) {
  const auto places = static_cast<std::size_t>(width);
  if (text.size() >= places) return std::string(text.substr(0, places));
  return std::string(text) + std::string(places - text.size(), '0');
}

// A negative number keeps `dec_places` digits after its sign, "0"s put in right after it, so
// that the sign stays before the point: "-5" with two decimal places becomes "-05".
void PadNegativeDecimals(std::string& digits, int dec_places) {
  const int after_sign = int(digits.size()) - 1;
  if (!digits.empty() && digits[0] == '-' && after_sign < dec_places) {
    digits.insert(1, Zeros(dec_places - after_sign));
  }
}

}  // namespace

NumericMask::NumericMask(std::string_view mask) : text_(mask) {
  has_point_ = text_.find('.') != std::string::npos;
  // Counting places on the placeholders and the point alone keeps literals out of the count.
  std::string places;
  bool point_seen = false;
  for (char c : text_) {
    if (IsPlaceholder(c) || (c == '.' && !point_seen)) places += c;
    if (c == '.') point_seen = true;
    places_ += IsPlaceholder(c) ? '\1' : '\0';
  }
  std::int16_t before = 0, after = 0;
  CountPlaces(places, before, after);
  int_places_ = before;
  dec_places_ = after;
}

std::string NumericMask::DigitsShown(std::string_view field) const {
  std::string digits;
  const std::size_t end = std::min(field.size(), places_.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (places_[i]) digits += field[i];
  }
  return digits;
}

std::string NumericMask::TakeDigits(std::string_view field) const {
  std::string digits;
  const std::size_t end = std::min(field.size(), places_.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (places_[i] && field[i] != kBlankMarker) digits += field[i];
  }
  return digits;
}

std::string NumericMask::LayDigits(std::string digits) const {
  // Del on "-.05" leaves "-.00", not a sign among the decimals.
  PadNegativeDecimals(digits, dec_places_);
  if (int(digits.size()) < digit_places()) {
    digits.insert(0, std::size_t(digit_places()) - digits.size(), ' ');
  }
  // The digit places take the digits in order, as DigitsShown reads them; literals stay.
  std::string field = text_;
  std::size_t next = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (places_[i]) field[i] = next < digits.size() ? digits[next++] : ' ';
  }
  return field;
}

std::string NumericMask::AlignPreset(std::string_view preset) const {
  const std::string_view kept =
      int(preset.size()) > length() ? preset.substr(preset.size() - std::size_t(length())) : preset;
  const std::size_t point = kept.find('.');
  const std::string_view integer_text = kept.substr(0, point);
  const std::string_view decimal_text =
      point == std::string_view::npos ? std::string_view() : kept.substr(point + 1);
  std::string digits = has_point_ ? RightAligned(integer_text, int_places_) +
                                        LeftAlignedWithZeros(decimal_text, dec_places_)
                                  : RightAligned(integer_text, digit_places());
  return ApplyFormat(digits, text_);
}

std::string NumericMask::Number(std::string_view field) const {
  if (!has_point_) return Trim(DigitsShown(field));
  if (digit_places() == 0) return "";  // a field without digit places holds no number
  std::string r = Trim(TakeDigits(field));
  PadNegativeDecimals(r, dec_places_);
  // A lone digit gains a "0" in front; a lone sign gains it behind, so that it stays a sign.
  if (r == "-") {
    r = "-0";
  } else if (r.size() < 2) {
    r.insert(0, "0");
  }
  const auto dec = std::size_t(dec_places_);
  const std::size_t split = r.size() >= dec ? r.size() - dec : 0;
  return Trim(r.substr(0, split) + "." + r.substr(split));
}

}  // namespace maskfield
