// GCC 12 warns of std::function members that std::regex's compiler may leave unset; they are
// set before use. The warning arises in the standard headers, so it is silenced before them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <locale>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/check_message.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char32_t), "a wide character holds any code point");

// The code points of well-formed UTF-8, one wide character each, so that the expression's `.`
// and brackets take one character of any script rather than one of its bytes; nullopt for
// bytes that are not UTF-8.
std::optional<std::wstring> CodePoints(std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = Utf8CharacterLength(text, code_point);
    if (length == 0) return std::nullopt;
    wide.push_back(static_cast<wchar_t>(code_point));
    text.remove_prefix(length);
  }
  return wide;
}

}  // namespace

Validator Matches(std::string_view pattern, std::string message) {
  const std::optional<std::wstring> wide_pattern = CodePoints(pattern);
  if (!wide_pattern) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) + "\" is not UTF-8");
  }
  auto expression = std::make_shared<std::wregex>();
  // The classic locale keeps \d, \w and the named classes the same on every machine.
  expression->imbue(std::locale::classic());
  try {
    expression->assign(*wide_pattern, std::regex::ECMAScript);
  } catch (const std::regex_error& error) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) +
                                "\" does not compile: " + error.what());
  }
  return [expression = std::shared_ptr<const std::wregex>(std::move(expression)),
          shown = std::string(pattern),
          message = std::move(message)](const FieldValue& value) -> std::string {
    const std::optional<std::wstring> text = CodePoints(value.text);
    if (text && std::regex_match(*text, *expression)) return "";
    return MessageOr(message, Named(value.label) + " must match the pattern " + shown + ".");
  };
}

}  // namespace maskfield
