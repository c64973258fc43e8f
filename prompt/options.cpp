#include <maskfield/prompt/options.hpp>

#include <algorithm>
#include <array>

namespace maskfield::prompt {

namespace {

constexpr std::array kOptions = {
    Option{"--mask", "MASK", "the mask of a single field"},
    Option{"--label", "TEXT", "the label shown left of the single field"},
    Option{"--value", "PRESET", "the single field's preset value"},
    Option{"--number", "", "the single field takes a number typed right to left"},
    Option{"--secret", "", "the single field shows * for each character it holds"},
    Option{"--choices", "A,B,...", "the single field is a choice of these (no --mask)"},
    Option{"--placeholder", "TEXT", "shown in an empty field (NAME=TEXT in a form)", true},
    Option{"--hint", "TEXT", "a help line while the field is edited (NAME=TEXT in a form)", true},
    Option{"--field", "NAME|LABEL|MASK[|PRESET]", "a string field of a form", true},
    Option{"--number-field", "NAME|LABEL|MASK[|PRESET]", "a numeric field of a form", true},
    Option{"--secret-field", "NAME|LABEL|MASK[|PRESET]", "a secret field of a form", true},
    Option{"--choice-field", "NAME|LABEL|A,B,...[|PRESET]", "a choice field of a form", true},
    Option{"--toggle-field", "NAME|LABEL[|on]", "a toggle of a form: prints 1 or 0", true},
    Option{"--validate", "RULE", "a check on the field (NAME=RULE in a form)", true},
    Option{"--optional", "NAME", "the field may stay blank; else it must pass its checks", true},
    Option{"--message", "[NAME=]TEXT", "the message shown when the field fails its check", true},
    Option{"--decimal-point", "CHAR", "the decimal point character of numeric fields"},
    Option{"--group-separator", "CHAR", "the separator between groups of three digits"},
    Option{"--locale-numbers", "", "the point and groups of the locale's LC_NUMERIC"},
    Option{"--upper", "", "typed letters become capitals"},
    Option{"--lower", "", "typed letters become small letters"},
    Option{"--shell", "", "print a form as NAME='value' lines for eval"},
    Option{"--json", "", "print a form as one JSON object"},
    Option{"--timeout", "SECONDS", "give up after this long without an answer (exit 124)"},
    Option{"--plain", "", "plain questions, a line each: no drawing, for screen readers and pipes"},
    Option{"--colours", "SPEC",
           "the colours: ROLE=FG/BG+ATTRIBUTE,... (label, field, done, message)"},
    Option{"--help", "", "show the usage and exit"},
};

constexpr std::array<std::string_view, 7> kRuleNames = {
    "required", "complete", "date-mdy", "date-dmy", "range:", "oneof:", "regex:"};

}  // namespace

std::span<const Option> Options() {
  return kOptions;
}

const Option* FindOption(std::string_view name) {
  const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                  [&](const Option& option) { return option.name == name; });
  return found == kOptions.end() ? nullptr : &*found;
}

std::span<const std::string_view> RuleNames() {
  return kRuleNames;
}

}  // namespace maskfield::prompt
