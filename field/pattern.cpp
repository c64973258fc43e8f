// GCC 12 warns of std::function members that std::regex's compiler may leave unset; they are
// set before use. The warning arises in the standard headers, so it is silenced before them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>

#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/check_message.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {

Validator Matches(std::string_view pattern, std::string message) {
  std::shared_ptr<const std::regex> expression;
  try {
    expression =
        std::make_shared<const std::regex>(pattern.begin(), pattern.end(), std::regex::ECMAScript);
  } catch (const std::regex_error& error) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) +
                                "\" does not compile: " + error.what());
  }
  return [expression, shown = std::string(pattern),
          message = std::move(message)](const FieldValue& value) -> std::string {
    if (std::regex_match(value.text.begin(), value.text.end(), *expression)) return "";
    return MessageOr(message, Named(value.label) + " must match the pattern " + shown + ".");
  };
}

}  // namespace maskfield
