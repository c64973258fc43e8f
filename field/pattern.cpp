#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <re2/re2.h>

#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/check_message.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {
namespace {

// RE2 takes groups nested far deeper than any check needs; a bound keeps a pattern built by
// mistake (or on purpose) from costing the time and memory of a hundred thousand of them.
constexpr int kMaxGroupDepth = 1000;

bool IsUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t code_point = 0;
    const std::size_t length = Utf8CharacterLength(text, code_point);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// How deeply the pattern's groups nest, read as RE2 reads it: an escaped character, the text
// between \Q and \E, and a bracket's contents open no group.
int GroupDepth(std::string_view pattern) {
  int depth = 0;
  int deepest = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\\' && pattern.substr(i, 2) == "\\Q") {
      const std::size_t end = pattern.find("\\E", i + 2);
      i = end == std::string_view::npos ? pattern.size() : end + 2;
    } else if (c == '\\') {
      i += 2;
    } else if (c == '[') {
      ++i;
      if (i < pattern.size() && pattern[i] == '^') ++i;
      if (i < pattern.size() && pattern[i] == ']') ++i;  // a leading ] is one of the set
      while (i < pattern.size() && pattern[i] != ']') {
        if (pattern[i] == '\\') {
          ++i;
        } else if (pattern.substr(i, 2) == "[:") {
          const std::size_t end = pattern.find(":]", i + 2);
          if (end != std::string_view::npos) i = end + 1;
        }
        ++i;
      }
      ++i;
    } else {
      if (c == '(') deepest = std::max(deepest, ++depth);
      if (c == ')') --depth;
      ++i;
    }
  }
  return deepest;
}

// Why RE2 refused the pattern, in words for the syntaxes people bring from other engines.
std::string Refusal(const re2::RE2& expression, std::string_view pattern) {
  const std::string& arg = expression.error_arg();
  if (expression.error_code() == re2::RE2::ErrorBadEscape && arg.size() == 2 &&
      ((arg[1] >= '1' && arg[1] <= '9') || arg[1] == 'k')) {
    return "backreferences (" + arg + ") are not supported";
  }
  if (expression.error_code() == re2::RE2::ErrorBadPerlOp &&
      (arg == "(?=" || arg == "(?!" || pattern.find("(?<=") != std::string_view::npos ||
       pattern.find("(?<!") != std::string_view::npos)) {
    return "lookahead and lookbehind ((?=, (?!, (?<=, (?<!) are not supported";
  }
  if (expression.error_code() == re2::RE2::ErrorRepeatSize) {
    return "counts are at most 1000, nested ones multiplied together (" + VisibleText(arg) + ")";
  }
  if (expression.error_code() == re2::RE2::ErrorPatternTooLarge) {
    return "it is too large (a repetition such as {1000} repeats all that it holds)";
  }
  return VisibleText(expression.error());
}

}  // namespace

Validator Matches(std::string_view pattern, std::string message) {
  if (!IsUtf8(pattern)) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) + "\" is not UTF-8");
  }
  re2::RE2::Options options;
  options.set_encoding(re2::RE2::Options::EncodingUTF8);  // `.` and brackets take a character
  options.set_dot_nl(true);                               // any character, a line's end too
  options.set_log_errors(false);                          // the refusal below says it once
  auto expression =
      std::make_shared<const re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  if (!expression->ok()) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) +
                                "\" does not compile: " + Refusal(*expression, pattern));
  }
  if (GroupDepth(pattern) > kMaxGroupDepth) {
    throw std::invalid_argument("the pattern \"" + VisibleText(pattern) +
                                "\" does not compile: its groups nest more than " +
                                std::to_string(kMaxGroupDepth) + " deep");
  }
  return [expression, shown = std::string(pattern),
          message = std::move(message)](const FieldValue& value) -> std::string {
    // RE2 matches in time linear in the value's length, whatever the pattern.
    if (IsUtf8(value.text) &&
        re2::RE2::FullMatch(re2::StringPiece(value.text.data(), value.text.size()), *expression)) {
      return "";
    }
    return MessageOr(message, Named(value.label) + " must match the pattern " + shown + ".");
  };
}

}  // namespace maskfield
