#pragma once
// The numeric picture "#########.##": nine digit places, a point and two decimals.

#include <string>

namespace maskfield {

// The text that writing `value` through "#########.##" shows (without the line advance).
std::string FormatPicture(double value);

}  // namespace maskfield
