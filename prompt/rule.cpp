/*
 * Turns one rule's text into a Rule, or into a message that says what is wrong with it. ParseRule
 * matches the bare words whole, then hands what follows a known prefix to ParseRange or
 * ParseOneOf. Nothing is trimmed or case-folded, and no state is kept between calls.
 */
#include <maskfield/prompt/rule.hpp>

#include <charconv>
#include <cmath>
#include <optional>

namespace maskfield::prompt {

namespace {

constexpr std::string_view kRangeWord = "range:";
constexpr std::string_view kOneOfWord = "oneof:";

// A decimal number that is the whole of `text` ("12", "-0.5", ".25"), or nothing.
std::optional<double> WholeNumber(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  // The fixed format stops at an exponent, so 1e3 leaves end at the e and is refused below; inf
  // and nan do parse, hence the isfinite test.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::variant<Rule, std::string> ParseRange(std::string_view bounds) {
  // The first pair of dots splits, so 0...5 reads as 0 and .5, a range up to a half.
  const std::size_t dots = bounds.find("..");
  if (dots == std::string_view::npos)
    return std::string("range needs MIN..MAX, such as range:1..500");
  const std::string_view low = bounds.substr(0, dots);
  const std::string_view high = bounds.substr(dots + 2);
  const std::optional<double> min = WholeNumber(low);
  if (!min) return "range's MIN '" + std::string(low) + "' is not a number";
  const std::optional<double> max = WholeNumber(high);
  if (!max) return "range's MAX '" + std::string(high) + "' is not a number";
  // Equal bounds pass: 5..5 is a range of one value.
  if (*min > *max) return std::string("range's MIN is above its MAX");
  return Rule{.kind = Rule::Kind::kRange, .min = *min, .max = *max};
}

std::variant<Rule, std::string> ParseOneOf(std::string_view list) {
  if (list.empty()) return std::string("oneof needs its choices, such as oneof:yes,no");
  Rule rule{.kind = Rule::Kind::kOneOf};
  while (true) {
    const std::size_t comma = list.find(',');
    // On the last choice comma is npos, so substr takes all that is left. Empty choices are kept:
    // a,,b gives three.
    rule.choices.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return rule;
}

}  // namespace

std::variant<Rule, std::string> ParseRule(std::string_view text) {
  if (text == "required") return Rule{.kind = Rule::Kind::kRequired};
  if (text == "complete") return Rule{.kind = Rule::Kind::kComplete};
  if (text == "date-mdy") return Rule{.kind = Rule::Kind::kDateMdy};
  if (text == "date-dmy") return Rule{.kind = Rule::Kind::kDateDmy};
  if (text.starts_with(kRangeWord)) return ParseRange(text.substr(kRangeWord.size()));
  if (text.starts_with(kOneOfWord)) return ParseOneOf(text.substr(kOneOfWord.size()));
  return "unknown rule '" + std::string(text) +
         "' (required, complete, date-mdy, date-dmy, range:MIN..MAX, oneof:A,B,...)";
}

}  // namespace maskfield::prompt
