/*
 * Builds the fatal error and throws it on behalf of a named operation.
 */
#include <maskfield/console/errors.hpp>

namespace maskfield {

// The base is initialised first, so it copies both strings before they are moved from.
FatalError::FatalError(std::string message, std::string place)
    : std::runtime_error(message + " in " + place),
      message_(std::move(message)),
      place_(std::move(place)) {}

void IllegalFunctionCall(std::string_view place) {
  throw FatalError(std::string(kIllegalFunctionCall), std::string(place));
}

}  // namespace maskfield
