#pragma once
// How the numeric field reads its mask: digit places, the fixed point, and the steps that move a
// number between its digit string and the field as shown.

#include <string>
#include <string_view>

namespace maskfield {

// What the numeric field reads from its mask once. The digit places are the mask's placeholder
// positions and the point is its first "."; any other character (a second "." included) is a
// literal that stays where the mask has it and never becomes part of the number. For a mask made
// of placeholders and one "." every character but the point is a digit place.
class NumericMask {
 public:
  explicit NumericMask(std::string_view mask);

  const std::string& text() const { return text_; }
  int length() const { return int(text_.size()); }  // the field's width in columns
  int int_places() const { return int_places_; }
  int dec_places() const { return dec_places_; }
  int digit_places() const { return int_places_ + dec_places_; }
  bool has_point() const { return has_point_; }

  // The characters that the field shows at its digit places, in order.
  std::string DigitsShown(std::string_view field) const;
  // The digit string of the field: what its digit places show, blank markers left out.
  std::string TakeDigits(std::string_view field) const;
  // The field that shows `digits` against its last digit place; a digit string longer than the
  // digit places loses its last characters. A negative number keeps its decimal places filled,
  // so that the sign stays before the point.
  std::string LayDigits(std::string digits) const;
  // The preset laid into the field: integer text right-aligned before the point, decimal text
  // left-aligned after it and padded with "0"s; a preset longer than the mask loses its left end.
  // The preset is not checked for being a number.
  std::string AlignPreset(std::string_view preset) const;
  // The number as text from the field: its digits, trimmed, with "." before the last decimal
  // places under a mask with a point; the whole number under one without.
  std::string Number(std::string_view field) const;

 private:
  std::string text_;
  std::string places_;  // per column of the mask, whether it is a digit place: read on every key
  int int_places_ = 0;
  int dec_places_ = 0;
  bool has_point_ = false;
};

}  // namespace maskfield
