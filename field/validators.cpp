#include <maskfield/field/validators.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

// How a message names the field: its label without a closing colon, or "This field".
std::string Named(std::string_view label) {
  std::string name = Trim(label);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name.empty() ? "This field" : name;
}

std::string MessageOr(const std::string& own, std::string default_message) {
  return own.empty() ? std::move(default_message) : own;
}

// The screen's text of a field value: one character per mask position, as the mask's positions
// are counted. Values that came out of a field always convert.
std::string ScreenChars(std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
    return std::string(utf8);  // printable ASCII is the same in both
  }
  Conversion converted = Cp437FromUtf8(utf8);
  return converted.ok() ? std::move(converted.text) : std::string(utf8);
}

// The whole of `text` as a number, or nothing.
std::optional<double> NumberOf(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return std::nullopt;
  double number = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [stop, error] = std::from_chars(trimmed.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The data characters of a formatted value in groups, split where the mask has literals.
std::vector<std::string> DataGroups(std::string_view formatted, std::string_view mask) {
  std::vector<std::string> groups;
  bool in_group = false;
  for (std::size_t i = 0; i < mask.size() && i < formatted.size(); ++i) {
    if (!IsPlaceholder(mask[i])) {
      in_group = false;
      continue;
    }
    if (!in_group) groups.emplace_back();
    in_group = true;
    groups.back() += formatted[i];
  }
  return groups;
}

std::optional<int> DigitsValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsRealDate(std::string_view formatted, std::string_view mask, DateOrder order) {
  std::vector<std::string> groups = DataGroups(ScreenChars(formatted), ScreenChars(mask));
  if (groups.size() != 3) {
    // No three groups: two characters of each of the first two parts and the rest for the year.
    std::string data;
    for (const std::string& group : groups) data += group;
    if (data.size() < 5) return false;
    groups = {data.substr(0, 2), data.substr(2, 2), data.substr(4)};
  }
  const std::string& first = groups[0];
  const std::string& second = groups[1];
  const auto month = DigitsValue(order == DateOrder::MonthDayYear ? first : second);
  const auto day = DigitsValue(order == DateOrder::MonthDayYear ? second : first);
  auto year = DigitsValue(groups[2]);
  if (!month || !day || !year || groups[2].size() > 4) return false;
  if (groups[2].size() <= 2) *year += 2000;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(unsigned(*month)),
                                         std::chrono::day(unsigned(*day))};
  return date.ok();
}

std::string Join(const std::vector<std::string>& choices) {
  std::string joined;
  for (const std::string& choice : choices) {
    if (!joined.empty()) joined += ", ";
    joined += choice.empty() ? "blank" : choice;
  }
  return joined;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

Validator Required(std::string message) {
  return [message = std::move(message)](const FieldValue& value) -> std::string {
    if (!Trim(value.text).empty()) return "";
    return MessageOr(message, Named(value.label) + " is required.");
  };
}

Validator Complete(std::string message) {
  return [message = std::move(message)](const FieldValue& value) -> std::string {
    const std::string shown = ScreenChars(value.formatted);
    const std::string mask = ScreenChars(value.mask);
    bool filled = true;
    for (std::size_t i = 0; i < mask.size(); ++i) {
      if (IsPlaceholder(mask[i]) && (i >= shown.size() || shown[i] == ' ')) filled = false;
    }
    if (filled) return "";
    return MessageOr(message, Named(value.label) + " must be filled in completely.");
  };
}

Validator RealDate(DateOrder order, std::string message) {
  return [order, message = std::move(message)](const FieldValue& value) -> std::string {
    if (IsRealDate(value.formatted, value.mask, order)) return "";
    return MessageOr(message,
                     Named(value.label) + " must be a real date (" +
                         (order == DateOrder::MonthDayYear ? "month/day/year" : "day/month/year") +
                         ").");
  };
}

Validator InRange(std::string_view min, std::string_view max, std::string message) {
  const std::optional<double> low = NumberOf(min), high = NumberOf(max);
  if (!low || !high) {
    throw std::invalid_argument("a range needs two numbers, not \"" + std::string(min) +
                                "\" and \"" + std::string(max) + "\"");
  }
  if (*low > *high) {
    throw std::invalid_argument("a range from " + std::string(min) + " to " + std::string(max) +
                                " holds no number");
  }
  return [low = *low, high = *high, bounds = Trim(min) + " to " + Trim(max),
          message = std::move(message)](const FieldValue& value) -> std::string {
    const std::optional<double> number = NumberOf(value.text);
    if (number && *number >= low && *number <= high) return "";
    return MessageOr(message, Named(value.label) + " must be a number from " + bounds + ".");
  };
}

Validator OneOf(std::vector<std::string> choices, std::string message) {
  return [choices = std::move(choices),
          message = std::move(message)](const FieldValue& value) -> std::string {
    for (const std::string& choice : choices) {
      if (value.text == choice) return "";
    }
    return MessageOr(message, Named(value.label) + " must be one of " + Join(choices) + ".");
  };
}

Validator Satisfies(std::function<bool(const FieldValue&)> passes, std::string message) {
  return [passes = std::move(passes),
          message = std::move(message)](const FieldValue& value) -> std::string {
    if (passes(value)) return "";
    return MessageOr(message, Named(value.label) + " is not valid.");
  };
}

Validator AllOf(std::vector<Validator> checks) {
  return [checks = std::move(checks)](const FieldValue& value) -> std::string {
    for (const Validator& check : checks) {
      if (!check) continue;
      if (std::string message = check(value); !message.empty()) return message;
    }
    return "";
  };
}

Validator ValidatorFromRule(std::string_view rule) {
  if (rule == "required") return Required();
  if (rule == "complete") return Complete();
  if (rule == "date-mdy") return RealDate(DateOrder::MonthDayYear);
  if (rule == "date-dmy") return RealDate(DateOrder::DayMonthYear);
  if (rule.starts_with("range:")) {
    const std::string_view bounds = rule.substr(6);
    const std::size_t dots = bounds.find("..");
    if (dots == std::string_view::npos) {
      throw std::invalid_argument("the rule \"" + std::string(rule) +
                                  "\" needs its bounds as range:MIN..MAX");
    }
    try {
      return InRange(bounds.substr(0, dots), bounds.substr(dots + 2));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument("the rule \"" + std::string(rule) + "\": " + error.what());
    }
  }
  if (rule.starts_with("oneof:")) {
    if (rule.size() == 6) {
      throw std::invalid_argument("the rule \"oneof:\" needs its choices as oneof:A,B,...");
    }
    return OneOf(Split(rule.substr(6), ','));
  }
  throw std::invalid_argument("unknown rule \"" + std::string(rule) +
                              "\" (rules: required, complete, date-mdy, date-dmy, "
                              "range:MIN..MAX, oneof:A,B,...)");
}

}  // namespace maskfield
