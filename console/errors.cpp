/*
 * Throws fatal errors that carry a message and a place, and quotes text at a bounded length for
 * messages.
 */
#include <maskfield/console/errors.hpp>

#include <algorithm>

#include <maskfield/console/utf8.hpp>

namespace maskfield {

// The base is initialised before the members, so it joins both strings while they are still
// intact; only then are they moved from.
FatalError::FatalError(std::string message, std::string place)
    : std::runtime_error(message + " in " + place),
      message_(std::move(message)),
      place_(std::move(place)) {}

void IllegalFunctionCall(std::string_view place) {
  throw FatalError(std::string(kIllegalFunctionCall), std::string(place));
}

std::string QuotedArgument(std::string_view text) {
  constexpr std::size_t kShownCharacters = 60;
  std::size_t end = 0;
  for (std::size_t shown = 0; end < text.size() && shown < kShownCharacters; ++shown) {
    char32_t c = 0;
    end += std::max<std::size_t>(Utf8CharacterLength(text.substr(end), c), 1);  // a bad byte: 1
  }
  std::string quoted = "'" + VisibleText(text.substr(0, end)) + "'";
  // The size is that of the whole text in bytes: 100 ASCII letters give the first 60, then "(100
  // bytes)".
  if (end < text.size()) quoted += "\u2026 (" + std::to_string(text.size()) + " bytes)";
  return quoted;
}

}  // namespace maskfield
