/*
 * Builds the checks that run on a field's value and turns rules written as text into such checks.
 * Each factory returns a closure that owns its settings and gives an empty string for a value that
 * passes, a message for one that fails; Optional and AllOf wrap other checks on those terms.
 * ValidatorFromRule finds a rule in kRules, whose makers call the factories, and a malformed range
 * throws while the check is built, not when a value is checked. The date and completeness checks
 * read the formatted value against its mask position by position, so both texts go through
 * ScreenChars first.
 */
#include <maskfield/field/validators.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/check_message.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

// The screen's text of a field value: one character per mask position, as the mask's positions
// are counted. Values that came out of a field always convert.
std::string ScreenChars(std::string_view utf8) {
  if (IsPrintableAscii(utf8)) return std::string(utf8);
  try {
    return Cp437FromUtf8(utf8);
  } catch (const std::invalid_argument&) {
    // The bytes go back unchanged, so a check still ends in a verdict instead of an exception.
    return std::string(utf8);
  }
}

// A decimal number of any length, as text: its sign, its whole digits without leading zeros and
// its decimals without trailing zeros, so that two numbers compare digit by digit.
struct Decimal {
  bool negative = false;
  std::string whole;
  std::string decimals;
};

// The whole of `text` ("-5.67", ".05", "+42", "007") as a decimal number, or nothing.
std::optional<Decimal> DecimalOf(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view rest = trimmed;
  Decimal number;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    number.negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  const std::string_view whole = rest.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // One side of the point may be missing: "5." and ".5" pass, while "", "-" and "." hold no digit
  // and are refused.
  if (whole.empty() && decimals.empty()) return std::nullopt;
  // A second sign or point ends up inside a part and fails here: "1.2.3" leaves the decimals
  // "2.3".
  if (!digits(whole) || !digits(decimals)) return std::nullopt;
  // For zeros alone the search gives npos, which min turns into the length: "000" becomes "" and
  // "007" becomes "7".
  number.whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  // For zeros alone npos + 1 wraps round to 0: "00" becomes "" and "500" becomes "5".
  number.decimals = decimals.substr(0, decimals.find_last_not_of('0') + 1);
  if (number.whole.empty() && number.decimals.empty()) number.negative = false;  // -0 is 0
  return number;
}

// Below, at or above zero as `a` is less than, equal to or greater than `b`.
int CompareDecimals(const Decimal& a, const Decimal& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int magnitude = 0;
  // With leading zeros gone, the longer whole part is the larger number: "10" beats "9", which a
  // text compare would order the other way.
  if (a.whole.size() != b.whole.size()) {
    magnitude = a.whole.size() < b.whole.size() ? -1 : 1;
  } else if (const int whole = a.whole.compare(b.whole); whole != 0) {
    magnitude = whole;
  } else {
    // Text order is number order here: "5" is above "45", as .5 is above .45. It needs the
    // trailing zeros cut, or .5 and .50 would differ.
    magnitude = a.decimals.compare(b.decimals);
  }
  return a.negative ? -magnitude : magnitude;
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
    // A group starts at the first placeholder after a literal, so "12/31/2024" under a mask with
    // literal slashes gives "12", "31" and "2024", and two literals in a row make no empty group.
    if (!in_group) groups.emplace_back();
    in_group = true;
    groups.back() += formatted[i];
  }
  return groups;
}

// The value of a group of digits; nothing for a group that holds anything else, or more digits
// than any part of a date has (leading zeros aside), so that no group can overflow.
std::optional<int> DigitsValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  int significant = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (value == 0 && c == '0') continue;
    // A fifth significant digit ends it, which keeps the value at 9999 or less; "00012" is still
    // 12.
    if (++significant > 4) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The year is the last part in both orders; `order` only tells which of the first two is the
// month. A part with a space in it fails in DigitsValue.
bool IsRealDate(std::string_view formatted, std::string_view mask, DateOrder order) {
  std::vector<std::string> groups = DataGroups(ScreenChars(formatted), ScreenChars(mask));
  if (groups.size() != 3) {
    // No three groups: two characters of each of the first two parts and the rest for the year.
    std::string data;
    for (const std::string& group : groups) data += group;
    // At least one character must be left for the year: "12312024" splits into "12", "31" and
    // "2024", but "1231" is refused.
    if (data.size() < 5) return false;
    groups = {data.substr(0, 2), data.substr(2, 2), data.substr(4)};
  }
  const std::string& first = groups[0];
  const std::string& second = groups[1];
  const auto month = DigitsValue(order == DateOrder::MonthDayYear ? first : second);
  const auto day = DigitsValue(order == DateOrder::MonthDayYear ? second : first);
  auto year = DigitsValue(groups[2]);
  // The length test looks at the characters, not the value: "02024" would count as 2024 but has
  // five.
  if (!month || !day || !year || groups[2].size() > 4) return false;
  // "24" becomes 2024 and "5" becomes 2005; three or four digits stand as typed.
  if (groups[2].size() <= 2) *year += 2000;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(unsigned(*month)),
                                         std::chrono::day(unsigned(*day))};
  // ok() knows month lengths and leap years: 29 February passes for 2024 and fails for 2023.
  return date.ok();
}

// An empty choice is listed as "blank", which also keeps `joined` non-empty so that the next
// choice gets its comma.
std::string Join(const std::vector<std::string>& choices) {
  std::string joined;
  for (const std::string& choice : choices) {
    if (!joined.empty()) joined += ", ";
    joined += choice.empty() ? "blank" : choice;
  }
  return joined;
}

// Empty parts are kept: "A,,B" gives "A", "" and "B", and an empty text gives one empty part.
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
      // Positions past the end of a short value count as unfilled; literals are not looked at.
      if (IsPlaceholder(mask[i]) && (i >= shown.size() || shown[i] == ' ')) filled = false;
    }
    if (filled) return "";
    return MessageOr(message, Named(value.label) + " must be filled in completely.");
  };
}

// A blank date fails too; wrap this check in Optional where the field may stay empty.
Validator RealDate(DateOrder order, std::string message) {
  return [order, message = std::move(message)](const FieldValue& value) -> std::string {
    if (IsRealDate(value.formatted, value.mask, order)) return "";
    return MessageOr(message,
                     Named(value.label) + " must be a real date (" +
                         (order == DateOrder::MonthDayYear ? "month/day/year" : "day/month/year") +
                         ").");
  };
}

// Both ends belong to the range and numbers compare by value: from 1 to 10, "10.00" passes and
// "10.01" fails, as does a text that is no number.
Validator InRange(std::string_view min, std::string_view max, std::string message) {
  const std::optional<Decimal> low = DecimalOf(min), high = DecimalOf(max);
  if (!low || !high) {
    throw std::invalid_argument("a range needs two decimal numbers, not \"" + VisibleText(min) +
                                "\" and \"" + VisibleText(max) + "\"");
  }
  if (CompareDecimals(*low, *high) > 0) {
    throw std::invalid_argument("a range from " + VisibleText(min) + " to " + VisibleText(max) +
                                " holds no number");
  }
  // `min` and `max` are views that may not outlive this call, so the closure keeps parsed copies
  // and its own text of the bounds.
  return [low = *low, high = *high, bounds = Trim(min) + " to " + Trim(max),
          message = std::move(message)](const FieldValue& value) -> std::string {
    const std::optional<Decimal> number = DecimalOf(value.text);
    if (number && CompareDecimals(*number, low) >= 0 && CompareDecimals(*number, high) <= 0) {
      return "";
    }
    return MessageOr(message, Named(value.label) + " must be a number from " + bounds + ".");
  };
}

// The match is exact, with no trimming and with case counting. An empty choice admits an empty
// value; an empty list refuses every value.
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

// A blank value passes before `check` is called, and an empty `check` lets everything pass.
Validator Optional(Validator check) {
  return [check = std::move(check)](const FieldValue& value) -> std::string {
    if (Trim(value.text).empty() || !check) return "";
    return check(value);
  };
}

// Order matters: the first check that fails gives the message and the later ones do not run. An
// empty list passes.
Validator AllOf(std::vector<Validator> checks) {
  return [checks = std::move(checks)](const FieldValue& value) -> std::string {
    for (const Validator& check : checks) {
      if (!check) continue;
      if (std::string message = check(value); !message.empty()) return message;
    }
    return "";
  };
}

namespace {

// A rule by name: how it is spelled, and the check it makes from its argument (what follows the
// name) and its message; `rule` is the whole rule, for a message about it.
struct NamedRule {
  std::string_view name;
  std::string_view argument;  // as a usage message writes it; "" for a rule that is its name
  Validator (*make)(std::string_view rule, std::string_view argument, std::string message);
};

Validator RangeRule(std::string_view rule, std::string_view bounds, std::string message) {
  // The first ".." splits the bounds: ".5..2" gives ".5" and "2", and "0...5" gives "0" and ".5".
  const std::size_t dots = bounds.find("..");
  if (dots == std::string_view::npos) {
    throw std::invalid_argument("the rule \"" + VisibleText(rule) +
                                "\" needs its bounds as range:MIN..MAX");
  }
  try {
    return InRange(bounds.substr(0, dots), bounds.substr(dots + 2), std::move(message));
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("the rule \"" + VisibleText(rule) + "\": " + error.what());
  }
}

// Spaces around commas are kept, so "A, B" holds the choice " B", and a choice cannot contain a
// comma.
Validator OneOfRule(std::string_view /*rule*/, std::string_view choices, std::string message) {
  if (choices.empty()) {
    throw std::invalid_argument("the rule \"oneof:\" needs its choices as oneof:A,B,...");
  }
  return OneOf(Split(choices, ','), std::move(message));
}

// Everything after "regex:" is the pattern, commas and further colons included.
Validator RegexRule(std::string_view rule, std::string_view pattern, std::string message) {
  try {
    return Matches(pattern, std::move(message));
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument("the rule \"" + VisibleText(rule) + "\": " + error.what());
  }
}

// A non-empty `argument` makes ValidatorFromRule match by prefix, so such a name ends in a colon
// to mark where its argument starts. The table's order is also that of RuleNames and RuleList.
constexpr NamedRule kRules[] = {
    {"required", "",
     [](std::string_view, std::string_view, std::string message) {
       return Required(std::move(message));
     }},
    {"complete", "",
     [](std::string_view, std::string_view, std::string message) {
       return Complete(std::move(message));
     }},
    {"date-mdy", "",
     [](std::string_view, std::string_view, std::string message) {
       return RealDate(DateOrder::MonthDayYear, std::move(message));
     }},
    {"date-dmy", "",
     [](std::string_view, std::string_view, std::string message) {
       return RealDate(DateOrder::DayMonthYear, std::move(message));
     }},
    {"range:", "MIN..MAX", RangeRule},
    {"oneof:", "A,B,...", OneOfRule},
    {"regex:", "PATTERN", RegexRule},
};

// Filled from kRules at compile time, so a new rule appears here by itself; its static storage
// keeps the span from RuleNames valid.
constexpr auto kRuleNames = [] {
  std::array<std::string_view, std::size(kRules)> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kRules[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> RuleNames() {
  return kRuleNames;
}

std::string RuleList() {
  std::string list;
  for (const NamedRule& rule : kRules) {
    if (!list.empty()) list += ", ";
    list += rule.name;
    list += rule.argument;
  }
  return list;
}

Validator ValidatorFromRule(std::string_view rule, std::string message) {
  for (const NamedRule& named : kRules) {
    // "range:1..10" matches the prefix "range:" and hands on "1..10", while a rule without an
    // argument must match whole, so "required:x" is unknown.
    if (named.argument.empty() ? rule == named.name : rule.starts_with(named.name)) {
      return named.make(rule, rule.substr(named.name.size()), std::move(message));
    }
  }
  throw std::invalid_argument("unknown rule \"" + VisibleText(rule) + "\" (rules: " + RuleList() +
                              ")");
}

}  // namespace maskfield
