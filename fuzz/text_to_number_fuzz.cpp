// Fuzzes the conversion of a text to a number: any bytes must read without a crash, an exception
// or undefined behaviour; the value may be infinite but never NaN, since a decimal text cannot
// denote one; and a blank in front of a decimal text changes nothing, since blanks are skipped.

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include <maskfield/console/text.hpp>
#include "harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using maskfield::fuzz::Printable;
  using maskfield::fuzz::Require;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const double number = maskfield::TextToNumber(text);
    Require(!std::isnan(number), "NaN read", "text \"" + Printable(text) + "\"");
    if (text.find('&') == std::string::npos) {
      Require(maskfield::TextToNumber(" " + text) == number, "a leading blank changed the number",
              "text \"" + Printable(text) + "\"");
    }
  } catch (const std::exception& error) {
    Require(false, std::string("exception: ") + error.what(), "text \"" + Printable(text) + "\"");
  }
  return 0;
}
