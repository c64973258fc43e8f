#pragma once
// Checks of a whole value, for the fields of a form: each passes or gives the message to show.
// Every built-in check has a default message that names the field's label; a message of your own
// replaces it.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield {

// What a check sees of a field. Texts are UTF-8.
struct FieldValue {
  std::string_view label = {};
  std::string_view text = {};       // what the field returns (data characters, or the number)
  std::string_view formatted = {};  // the field as shown: as long as the mask
  std::string_view mask = {};
  bool numeric = false;  // a numeric field
};

// "" when the value passes, else the message to show (UTF-8).
using Validator = std::function<std::string(const FieldValue&)>;

// Not blank: "Customer is required."
Validator Required(std::string message = "");
// Every data position filled: "Phone must be filled in completely."
Validator Complete(std::string message = "");

// The order of day, month and year in a date field: the data positions in groups between the
// mask's literals ("19/39/99": two, two and two), or two, two and the rest when the mask has no
// three groups. A two-digit year is one of 2000-2099.
enum class DateOrder { MonthDayYear, DayMonthYear };
// A real calendar date, leap years included: "Date must be a real date (month/day/year)."
Validator RealDate(DateOrder order, std::string message = "");

// A number from `min` to `max`, both included, as the field returns it ("-5.67", ".05", "42"):
// "Quantity must be a number from 1 to 500." The bounds show as given. Numbers of any length
// compare exactly, digit by digit. std::invalid_argument for bounds that are not decimal numbers
// ([sign] digits [. digits]: no "nan", "inf" or exponent) or that hold no number between them.
Validator InRange(std::string_view min, std::string_view max, std::string message = "");
// One of `choices`, exactly: "Size must be one of S, M, L."
Validator OneOf(std::vector<std::string> choices, std::string message = "");
// The whole value matches the regular expression `pattern`, in RE2's syntax (that of Perl and
// ECMAScript without backreferences and lookaround; \x{20AC} for a code point, counts up to
// {1000}): "Code must match the pattern [A-Z]{3}." It is matched in time linear in the value's
// length, whatever the pattern. The pattern and the value are read as characters (code points),
// so `.` (any one character), `[é€]` and `李{3}` take characters of any script; the classes \d,
// \w, \s and [[:alpha:]] are those of ASCII. Throws std::invalid_argument, naming the pattern,
// for one that is not UTF-8 or that RE2 does not take: a syntax error, a backreference,
// lookaround, groups nested over 1000 deep, or a compiled form over RE2's memory bound.
Validator Matches(std::string_view pattern, std::string message = "");
// Any check of the caller's: `passes` says whether the value is good; `message` is shown when
// it is not.
Validator Satisfies(std::function<bool(const FieldValue&)> passes, std::string message);
// Blank passes (as Required sees it); any other value must pass `check`: "blank, or else a real
// date" is Optional(RealDate(DateOrder::MonthDayYear)).
Validator Optional(Validator check);
// Each check in turn; the first message wins.
Validator AllOf(std::vector<Validator> checks);

// A check by name, as a command line spells it: one of RuleList() (MIN and MAX of a range
// numbers); `message`, when not empty, replaces the check's own. Throws std::invalid_argument
// with a one-line message naming what is wrong with the rule.
Validator ValidatorFromRule(std::string_view rule, std::string message = "");
// The names ValidatorFromRule takes, as the rules begin: "required", ..., and "range:", whose
// bounds follow. For help texts and completions.
std::span<const std::string_view> RuleNames();
// Every rule as a usage message lists them: "required, complete, ..., regex:PATTERN".
std::string RuleList();

}  // namespace maskfield
