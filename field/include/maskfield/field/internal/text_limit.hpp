#pragma once
// The longest text the masks and fields work on: texts are 16-bit counted, so positions and
// place counts of a longer mask or value would wrap. A longer one is refused at the door.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <maskfield/console/errors.hpp>

namespace maskfield {

inline constexpr std::size_t kLongestText = 32767;

// Throws `Error` (FatalError for the editors, std::invalid_argument elsewhere), naming `place`,
// when `text` (the field's `what`: "mask", "value") is longer than kLongestText characters.
template <typename Error = FatalError>
void CheckTextLength(std::string_view text, std::string_view what, std::string_view place) {
  if (text.size() <= kLongestText) return;
  const std::string message = "a " + std::string(what) + " of " + std::to_string(text.size()) +
                              " characters is longer than the 32767 a text may hold";
  if constexpr (std::is_same_v<Error, FatalError>) {
    throw FatalError(message, std::string(place));
  } else {
    throw Error(place.empty() ? message : std::string(place) + ": " + message);
  }
}

}  // namespace maskfield
