#include <maskfield/prompt/arguments.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/mask_check.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/options.hpp>

namespace maskfield::prompt {

namespace {

constexpr std::string_view kHelp =
    "usage: maskfield-prompt --mask MASK [--label TEXT] [--value PRESET] [--number]\n"
    "                        [--secret] [--placeholder TEXT] [--hint TEXT]\n"
    "                        [--upper | --lower] [--validate RULE] [--message TEXT]\n"
    "       maskfield-prompt --choices 'A,B,...' [--label TEXT] [--value PRESET]\n"
    "       maskfield-prompt --field 'NAME|LABEL|MASK[|PRESET]' ...\n"
    "                        [--number-field 'NAME|LABEL|MASK[|PRESET]' ...]\n"
    "                        [--secret-field 'NAME|LABEL|MASK[|PRESET]' ...]\n"
    "                        [--choice-field 'NAME|LABEL|A,B,...[|PRESET]' ...]\n"
    "                        [--toggle-field 'NAME|LABEL[|on]' ...]\n"
    "                        [--validate NAME=RULE ...] [--placeholder NAME=TEXT ...]\n"
    "                        [--hint NAME=TEXT ...] [--message NAME=TEXT ...]\n"
    "                        [--optional NAME ...] [--upper | --lower]\n"
    "                        [--shell | --json]\n"
    "       common: [--decimal-point CHAR] [--group-separator CHAR]\n"
    "               [--locale-numbers] [--timeout SECONDS] [--colours SPEC] [--plain]\n"
    "\n"
    "Asks for input in masked fields on the terminal's rows at the cursor, and writes\n"
    "only the result on standard output: $(maskfield-prompt ...) works in a script.\n"
    "\n"
    "One field (--mask) prints its text and a newline. A form (--field and\n"
    "--number-field, one row each in the order given) prints NAME=value lines;\n"
    "--shell prints NAME='value' lines for eval (and 'false' when not submitted),\n"
    "--json one JSON object, numbers as JSON numbers. --number and --number-field\n"
    "take numbers typed right to left; the point key goes on to the decimals.\n"
    "Numbers come back as 12, 0.50, -3: no leading zeros, '.' as the point, no\n"
    "groups. A secret field shows * for each character; a choice field (Left,\n"
    "Right, Space or a first letter) prints its choice, a toggle (Space) 1 or 0.\n"
    "A placeholder shows in an empty field; a hint shows below the form while its\n"
    "field is edited. In LABEL, MASK and PRESET write \\| for a '|'. --optional\n"
    "value names the single field.\n"
    "\n"
    "Mask: 0-9 a digit up to it, # any character, @ a letter, * Y or N, | M or F;\n"
    "other characters are shown as they are. A preset holds the data characters.\n"
    "Rules: required, complete, date-mdy, date-dmy, range:MIN..MAX, oneof:A,B,...,\n"
    "regex:PATTERN (the whole value, RE2 syntax).\n"
    "Colours: ROLE=FG/BG+ATTRIBUTE,... with ROLE label, field, done or message,\n"
    "colours 0-15 or default, attributes reverse and underline; also from\n"
    "MASKFIELD_PROMPT_COLOURS. NO_COLOR set: no colours, only the attributes.\n"
    "Keys: Enter, Tab and Down go to the next field, Up back; Enter on the last\n"
    "field or PgDn submits; Esc cancels; Ctrl-E clears a field.\n"
    "--plain (or MASKFIELD_PROMPT_PLAIN=1) asks each field on a line of its own and\n"
    "reads a line for it, with no drawing; Ctrl-D cancels. With standard input not\n"
    "a terminal the answers are read from it, a line a field.\n"
    "\n"
    "Exit status: 0 submitted, 1 cancelled with Esc (nothing printed), 2 a usage\n"
    "error, 3 the prompt cannot be shown here (no terminal, an unusable TERM, too\n"
    "small) or its answer not written, 65 an answer read from a pipe refused\n"
    "(--plain), 124 the time limit passed, 130 Ctrl-C.\n";

std::string Quoted(std::string_view text) {
  return "'" + VisibleText(text) + "'";
}

bool IsShellName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// `spec` cut at each '|' that is not written "\|"; "\\" is one backslash, and a backslash before
// any other character stays as it is.
std::vector<std::string> SplitSpec(std::string_view spec) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < spec.size(); ++i) {
    const char c = spec[i];
    if (c == '\\' && i + 1 < spec.size() && (spec[i + 1] == '|' || spec[i + 1] == '\\')) {
      parts.back() += spec[++i];
    } else if (c == '|') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

// A numeric preset: an optional minus, digits and at most one point ("", "12", "-3.5", ".25").
bool IsNumberText(std::string_view text) {
  if (text.empty()) return true;
  if (text.front() == '-') text.remove_prefix(1);
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return points <= 1 && digits > 0;
}

// What is wrong with one of a field's texts: which one, and how.
struct FieldFault {
  enum class Part { kLabel, kMask, kPreset } part;
  std::string message;
};

// How many columns the field can hold: its data positions (a wide character takes two), or for
// a number the mask's length. The placeholders are ASCII, which no other character's UTF-8 holds.
std::size_t Capacity(const FieldRequest& field) {
  if (field.kind == FieldKind::Choice) {
    std::size_t longest = 0;
    for (const std::string& choice : field.choices) {
      longest = std::max(longest, std::size_t(TextColumns(choice).value_or(0)));
    }
    return longest;
  }
  if (field.kind == FieldKind::Number) return std::size_t(TextColumns(field.mask).value_or(0));
  return static_cast<std::size_t>(
      std::count_if(field.mask.begin(), field.mask.end(), IsPlaceholder));
}

// What is wrong with `text` as a value of `field`, or nothing when the field can hold it.
std::optional<std::string> CannotHold(const FieldRequest& field, std::string_view text) {
  if (auto fault = ShowableTextFault(text)) return fault;
  if (field.kind == FieldKind::Number && !IsNumberText(text)) return "it is not a number";
  const std::size_t columns = std::size_t(*TextColumns(text));
  if (columns > Capacity(field)) {
    const bool narrow = columns == std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
                          return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                        }));
    return std::to_string(columns) + (narrow ? " characters" : " columns") + "; the field holds " +
           std::to_string(Capacity(field));
  }
  return std::nullopt;
}

// What is wrong with a choice field's choices or preset (the label is checked by CheckField).
std::optional<FieldFault> ChoiceFault(const FieldRequest& field) {
  using Part = FieldFault::Part;
  for (std::size_t i = 0; i < field.choices.size(); ++i) {
    const std::string& choice = field.choices[i];
    if (choice.empty()) return FieldFault{Part::kMask, "a choice is empty"};
    if (auto fault = ShowableTextFault(choice)) return FieldFault{Part::kMask, std::move(*fault)};
    if (std::find(field.choices.begin(), field.choices.begin() + long(i), choice) !=
        field.choices.begin() + long(i)) {
      return FieldFault{Part::kMask, "the choice " + Quoted(choice) + " is given twice"};
    }
  }
  if (!field.preset.empty() &&
      std::find(field.choices.begin(), field.choices.end(), field.preset) == field.choices.end()) {
    return FieldFault{Part::kPreset, "the preset is none of the choices"};
  }
  return std::nullopt;
}

// `list` cut at each ','.
std::vector<std::string> SplitChoices(std::string_view list) {
  std::vector<std::string> choices(1);
  for (char c : list) {
    if (c == ',') {
      choices.emplace_back();
    } else {
      choices.back() += c;
    }
  }
  return choices;
}

std::optional<FieldFault> CheckField(FieldRequest field, const NumberFormat& format) {
  using Part = FieldFault::Part;
  for (const auto& [part, text] : {std::pair<Part, const std::string&>{Part::kLabel, field.label},
                                   {Part::kPreset, field.preset}}) {
    if (auto fault = ShowableTextFault(text)) return FieldFault{part, std::move(*fault)};
  }
  if (field.kind == FieldKind::Choice) return ChoiceFault(field);
  const bool number = field.kind == FieldKind::Number;
  if (auto fault = number ? NumericMaskFault(field.mask) : StringMaskFault(field.mask)) {
    return FieldFault{Part::kMask, std::move(*fault)};
  }
  // A numeric preset may be written as the format writes numbers ("1.234,50").
  if (number) field.preset = NumberInput(field.preset, format);
  if (number && !IsNumberText(field.preset)) {
    return FieldFault{Part::kPreset, "the preset is not a number"};
  }
  if (const auto wrong = CannotHold(field, field.preset)) {
    return FieldFault{Part::kPreset, "the preset does not fit the mask: " + *wrong};
  }
  return std::nullopt;
}

class Parser {
 public:
  Parser(std::span<const std::string_view> arguments, const PromptEnvironment& environment)
      : arguments_(arguments), environment_(environment) {}
  ParsedArguments Parse();

 private:
  // The value of the option at `index_`, from "--name=value" or the next argument.
  std::optional<std::string_view> Value(std::string_view name, std::string_view argument);
  std::optional<UsageError> Once(std::string_view name, bool& seen);
  std::optional<UsageError> AddFormField(std::string_view option, std::string_view spec,
                                         FieldKind kind);
  std::optional<UsageError> AddChoiceField(std::string_view option, std::string_view spec);
  // A field's name, and that it is the only one so named.
  std::optional<UsageError> CheckName(const std::string& shown, const std::string& name) const;
  // --placeholder and --hint: the text of the field they name.
  std::optional<UsageError> AddFieldTexts(std::string_view option,
                                          const std::vector<std::string_view>& arguments,
                                          std::string FieldRequest::*text, bool form);
  std::optional<UsageError> AddRule(FieldRequest& field, std::string_view rule,
                                    std::string_view argument);
  ParsedArguments Finish();
  std::optional<UsageError> FinishCommon();
  std::optional<UsageError> ApplyPerField(std::string_view option,
                                          const std::vector<std::string_view>& given, bool form);

  std::span<const std::string_view> arguments_;
  const PromptEnvironment& environment_;
  std::size_t index_ = 0;
  std::optional<UsageError> missing_;

  PromptRequest request_;
  std::optional<std::string> mask_, label_, preset_;
  bool number_ = false, seen_case_ = false, seen_output_ = false;
  std::string_view case_option_, output_option_;
  std::vector<std::string_view> rules_;  // as given to --validate, resolved at the end
  std::vector<std::string_view> messages_, optionals_;
  std::vector<std::string> field_options_;  // how each form field was given, for messages
  std::optional<std::string_view> decimal_point_, group_separator_, timeout_, colours_;
  bool locale_numbers_ = false;
  bool secret_ = false;
  bool plain_ = false;
  std::optional<std::string> choices_;
  std::vector<std::string_view> placeholders_, hints_;  // resolved at the end, as the rules
};

std::optional<std::string_view> Parser::Value(std::string_view name, std::string_view argument) {
  if (argument.size() > name.size()) return argument.substr(name.size() + 1);  // --name=value
  if (index_ + 1 >= arguments_.size()) {
    missing_ = UsageError{std::string(name) + " needs a value"};
    return std::nullopt;
  }
  return arguments_[++index_];
}

std::optional<UsageError> Parser::Once(std::string_view name, bool& seen) {
  if (seen) return UsageError{std::string(name) + " is given twice"};
  seen = true;
  return std::nullopt;
}

std::optional<UsageError> Parser::AddFormField(std::string_view option, std::string_view spec,
                                               FieldKind kind) {
  const std::string shown = std::string(option) + " " + Quoted(spec);
  const std::vector<std::string> parts = SplitSpec(spec);
  if (parts.size() < 3) return UsageError{shown + ": write NAME|LABEL|MASK[|PRESET]"};
  if (parts.size() > 4) {
    return UsageError{shown + ": more than four parts (write \\| for a '|' in a text)"};
  }
  FieldRequest field{.name = parts[0],
                     .label = parts[1],
                     .mask = parts[2],
                     .preset = parts.size() == 4 ? parts[3] : "",
                     .kind = kind};
  if (auto wrong = CheckName(shown, field.name)) return wrong;
  field.secret = option == "--secret-field";
  request_.fields.push_back(std::move(field));
  field_options_.push_back(shown);
  return std::nullopt;
}

std::optional<UsageError> Parser::CheckName(const std::string& shown,
                                            const std::string& name) const {
  if (!IsShellName(name)) {
    return UsageError{shown + ": the name " + Quoted(name) +
                      " is not a shell variable name (letters, digits, _)"};
  }
  for (const FieldRequest& other : request_.fields) {
    if (other.name == name) return UsageError{shown + ": the name is given twice"};
  }
  return std::nullopt;
}

std::optional<UsageError> Parser::AddChoiceField(std::string_view option, std::string_view spec) {
  const bool toggle = option == "--toggle-field";
  const std::string shown = std::string(option) + " " + Quoted(spec);
  const std::vector<std::string> parts = SplitSpec(spec);
  const std::size_t least = toggle ? 2 : 3, most = toggle ? 3 : 4;
  if (parts.size() < least || parts.size() > most) {
    return UsageError{shown +
                      (toggle ? ": write NAME|LABEL[|on]" : ": write NAME|LABEL|A,B,...[|PRESET]")};
  }
  FieldRequest field{
      .name = parts[0], .label = parts[1], .mask = "", .preset = "", .kind = FieldKind::Choice};
  if (auto wrong = CheckName(shown, field.name)) return wrong;
  if (toggle) {
    if (parts.size() == 3 && parts[2] != "on" && parts[2] != "off") {
      return UsageError{shown + ": a toggle starts \"on\" or \"off\""};
    }
    field.choices = kToggleChoices;
    field.preset = parts.size() == 3 && parts[2] == "on" ? kToggleChoices[1] : kToggleChoices[0];
    field.toggle = true;
  } else {
    field.choices = SplitChoices(parts[2]);
    if (parts.size() == 4) field.preset = parts[3];
  }
  request_.fields.push_back(std::move(field));
  field_options_.push_back(shown);
  return std::nullopt;
}

std::optional<UsageError> Parser::AddFieldTexts(std::string_view option,
                                                const std::vector<std::string_view>& arguments,
                                                std::string FieldRequest::*text, bool form) {
  for (std::string_view argument : arguments) {
    const std::string shown = std::string(option) + " " + Quoted(argument) + ": ";
    std::string_view value = argument;
    FieldRequest* field = &request_.fields.front();
    if (form) {
      const std::size_t equals = argument.find('=');
      if (equals == std::string_view::npos) return UsageError{shown + "write NAME=TEXT in a form"};
      const std::string_view name = argument.substr(0, equals);
      const auto found = std::find_if(request_.fields.begin(), request_.fields.end(),
                                      [&](const FieldRequest& f) { return f.name == name; });
      if (found == request_.fields.end()) {
        return UsageError{shown + "no field is named " + Quoted(name)};
      }
      field = &*found;
      value = argument.substr(equals + 1);
    }
    if (text == &FieldRequest::placeholder && field->kind != FieldKind::String) {
      return UsageError{shown + "a placeholder goes with a string field"};
    }
    if (!(field->*text).empty()) return UsageError{shown + "the field has one already"};
    if (auto fault = ShowableTextFault(value)) return UsageError{shown + *fault};
    field->*text = std::string(value);
  }
  return std::nullopt;
}

std::optional<UsageError> Parser::AddRule(FieldRequest& field, std::string_view rule,
                                          std::string_view argument) {
  const std::string shown = "--validate " + Quoted(argument) + ": ";
  try {
    ValidatorFromRule(rule);
  } catch (const std::invalid_argument& wrong) {
    return UsageError{shown + VisibleText(wrong.what())};
  }
  // ValidatorFromRule refused range bounds that no value can reach (nan, inf); a choice that the
  // field cannot hold is refused here, before anything is typed.
  if (rule.starts_with("oneof:")) {
    std::string_view choices = rule.substr(6);
    for (;;) {
      const std::size_t comma = choices.find(',');
      const std::string_view choice = choices.substr(0, comma);
      if (const auto wrong = CannotHold(field, choice)) {
        return UsageError{shown + "the choice " + Quoted(choice) +
                          " does not fit the field: " + *wrong};
      }
      if (comma == std::string_view::npos) break;
      choices.remove_prefix(comma + 1);
    }
  }
  field.rules.emplace_back(rule);
  return std::nullopt;
}

ParsedArguments Parser::Parse() {
  bool seen_mask = false, seen_label = false, seen_value = false, seen_number = false;
  for (; index_ < arguments_.size(); ++index_) {
    const std::string_view argument = arguments_[index_];
    const std::string_view name = argument.substr(0, argument.find('='));
    const bool has_inline_value = name.size() < argument.size();
    std::optional<UsageError> wrong;

    if (argument == "--help" || argument == "-h") return ShowHelp{};
    const Option* const option = FindOption(name);
    if (option && !option->argument.empty()) {
      const std::optional<std::string_view> value = Value(name, argument);
      if (!value) return *missing_;
      if (name == "--mask") {
        wrong = Once(name, seen_mask);
        mask_ = std::string(*value);
      } else if (name == "--label") {
        wrong = Once(name, seen_label);
        label_ = std::string(*value);
      } else if (name == "--value") {
        wrong = Once(name, seen_value);
        preset_ = std::string(*value);
      } else if (name == "--validate") {
        rules_.push_back(*value);
      } else if (name == "--message") {
        messages_.push_back(*value);
      } else if (name == "--optional") {
        optionals_.push_back(*value);
      } else if (name == "--decimal-point" || name == "--group-separator" || name == "--timeout" ||
                 name == "--colours") {
        auto& slot = name == "--decimal-point"     ? decimal_point_
                     : name == "--group-separator" ? group_separator_
                     : name == "--timeout"         ? timeout_
                                                   : colours_;
        if (slot) return UsageError{std::string(name) + " is given twice"};
        slot = *value;
      } else if (name == "--placeholder") {
        placeholders_.push_back(*value);
      } else if (name == "--hint") {
        hints_.push_back(*value);
      } else if (name == "--choices") {
        bool seen = choices_.has_value();
        wrong = Once(name, seen);
        choices_ = std::string(*value);
      } else if (name == "--choice-field" || name == "--toggle-field") {
        wrong = AddChoiceField(name, *value);
      } else {
        wrong = AddFormField(name, *value,
                             name == "--number-field" ? FieldKind::Number : FieldKind::String);
      }
    } else if (has_inline_value) {
      wrong = UsageError{option ? std::string(name) + " takes no value"
                                : "unknown argument " + Quoted(argument)};
    } else if (argument == "--number") {
      wrong = Once(argument, seen_number);
      number_ = true;
    } else if (argument == "--locale-numbers") {
      wrong = Once(argument, locale_numbers_);
    } else if (argument == "--secret") {
      wrong = Once(argument, secret_);
    } else if (argument == "--plain") {
      wrong = Once(argument, plain_);
    } else if (argument == "--upper" || argument == "--lower") {
      if (seen_case_)
        return UsageError{std::string(argument) + " and " + std::string(case_option_) +
                          " are given together"};
      seen_case_ = true;
      case_option_ = argument;
      request_.letter_case = argument == "--upper" ? LetterCase::Upper : LetterCase::Lower;
    } else if (argument == "--shell" || argument == "--json") {
      if (seen_output_)
        return UsageError{std::string(argument) + " and " + std::string(output_option_) +
                          " are given together"};
      seen_output_ = true;
      output_option_ = argument;
      request_.output = argument == "--shell" ? OutputFormat::kShell : OutputFormat::kJson;
    } else {
      wrong = UsageError{"unknown argument " + Quoted(argument)};
    }
    if (wrong) return *wrong;
  }
  return Finish();
}

ParsedArguments Parser::Finish() {
  if (auto wrong = FinishCommon()) return *wrong;
  const bool form = !request_.fields.empty();
  if (form && mask_) return UsageError{"--mask cannot go with --field or --number-field"};
  if (form && choices_) return UsageError{"--choices cannot go with a form; use --choice-field"};
  if (mask_ && choices_) return UsageError{"--choices and --mask are given together"};
  if (!form && !mask_ && !choices_) {
    return UsageError{"give --mask MASK, --choices A,B,..., or --field NAME|LABEL|MASK"};
  }

  if (form) {
    if (label_) return UsageError{"--label goes with --mask; a --field has its own LABEL"};
    if (preset_) return UsageError{"--value goes with --mask; a --field has its own PRESET"};
    if (number_) return UsageError{"--number goes with --mask; use --number-field in a form"};
    if (secret_) return UsageError{"--secret goes with --mask; use --secret-field in a form"};
    if (!seen_output_) request_.output = OutputFormat::kLines;
    for (std::size_t i = 0; i < request_.fields.size(); ++i) {
      if (const auto fault = CheckField(request_.fields[i], request_.number_format)) {
        return UsageError{field_options_[i] + ": " + fault->message};
      }
    }
    for (std::string_view argument : rules_) {
      const std::size_t equals = argument.find('=');
      if (equals == std::string_view::npos) {
        return UsageError{"--validate " + Quoted(argument) + ": write NAME=RULE in a form"};
      }
      const std::string_view name = argument.substr(0, equals);
      const auto field = std::find_if(request_.fields.begin(), request_.fields.end(),
                                      [&](const FieldRequest& f) { return f.name == name; });
      if (field == request_.fields.end()) {
        return UsageError{"--validate " + Quoted(argument) + ": no field is named " + Quoted(name)};
      }
      if (auto wrong = AddRule(*field, argument.substr(equals + 1), argument)) return *wrong;
    }
  } else {
    if (seen_output_) {
      return UsageError{std::string(output_option_) + " goes with a form (--field)"};
    }
    if (number_ && seen_case_) {
      return UsageError{std::string(case_option_) + " has no meaning with --number"};
    }
    if (choices_ && (number_ || secret_ || seen_case_)) {
      return UsageError{std::string(number_   ? "--number"
                                    : secret_ ? "--secret"
                                              : case_option_) +
                        " has no meaning with --choices"};
    }
    if (number_ && secret_) return UsageError{"--secret goes with a string field, not --number"};
    FieldRequest field{.name = "value",
                       .label = label_.value_or(""),
                       .mask = mask_.value_or(""),
                       .preset = preset_.value_or(""),
                       .kind = choices_  ? FieldKind::Choice
                               : number_ ? FieldKind::Number
                                         : FieldKind::String,
                       .secret = secret_};
    if (choices_) field.choices = SplitChoices(*choices_);
    if (const auto fault = CheckField(field, request_.number_format)) {
      using Part = FieldFault::Part;
      const std::string shown = fault->part == Part::kLabel    ? "--label " + Quoted(field.label)
                                : fault->part == Part::kPreset ? "--value " + Quoted(field.preset)
                                : choices_                     ? "--choices " + Quoted(*choices_)
                                                               : "--mask " + Quoted(field.mask);
      return UsageError{shown + ": " + fault->message};
    }
    for (std::string_view argument : rules_) {
      if (auto wrong = AddRule(field, argument, argument)) return *wrong;
    }
    request_.fields.push_back(std::move(field));
  }
  if (auto wrong = ApplyPerField("--message", messages_, form)) return *wrong;
  if (auto wrong = ApplyPerField("--optional", optionals_, form)) return *wrong;
  if (auto wrong =
          AddFieldTexts("--placeholder", placeholders_, &FieldRequest::placeholder, form)) {
    return *wrong;
  }
  if (auto wrong = AddFieldTexts("--hint", hints_, &FieldRequest::hint, form)) return *wrong;

  const Layout layout = LayOut(request_.fields, request_.number_format);
  if (layout.width > kMaximumWidth) {
    return UsageError{"the fields with their labels take " + std::to_string(layout.width) +
                      " columns; at most " + std::to_string(kMaximumWidth) + " fit"};
  }
  if (layout.rows > kMaximumRows) {
    return UsageError{"the form takes " + std::to_string(layout.rows) + " rows; at most " +
                      std::to_string(kMaximumRows) + " fit"};
  }
  return request_;
}

// The one character of `text`, or nothing.
std::optional<char32_t> OneCharacter(std::string_view text) {
  char32_t c = 0;
  const std::size_t length = Utf8CharacterLength(text, c);
  if (length == 0 || length != text.size()) return std::nullopt;
  return c;
}

// The options that hold for every field: numbers, the time limit and the colours.
std::optional<UsageError> Parser::FinishCommon() {
  NumberFormat& format = request_.number_format;
  if (locale_numbers_) format = environment_.locale_numbers;
  for (const auto& [name, given, slot] :
       {std::tuple{"--decimal-point", decimal_point_, &format.decimal_point},
        std::tuple{"--group-separator", group_separator_, &format.group_separator}}) {
    if (!given) continue;
    const std::optional<char32_t> c = OneCharacter(*given);
    if (!c) return UsageError{std::string(name) + " " + Quoted(*given) + ": give one character"};
    *slot = *c;
  }
  if (const std::string fault = NumberFormatFault(format); !fault.empty()) {
    return UsageError{(locale_numbers_ && !decimal_point_ && !group_separator_
                           ? std::string("--locale-numbers: ")
                           : std::string("the number format: ")) +
                      fault};
  }
  if (timeout_) {
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(timeout_->data(), timeout_->data() + timeout_->size(), seconds);
    if (error != std::errc() || end != timeout_->data() + timeout_->size() ||
        !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9) {
      return UsageError{"--timeout " + Quoted(*timeout_) + ": give a number of seconds above 0"};
    }
    request_.timeout_seconds = seconds;
  }
  PromptColours colours;
  if (environment_.colours && !environment_.colours->empty()) {
    auto parsed = ParseColours(*environment_.colours, colours);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
      return UsageError{std::string(kColoursVariable) + ": " + *wrong};
    }
    colours = std::get<PromptColours>(parsed);
  }
  if (environment_.no_color) colours = WithoutColour(colours);
  if (colours_) {
    auto parsed = ParseColours(*colours_, colours);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
      return UsageError{"--colours: " + *wrong};
    }
    colours = std::get<PromptColours>(parsed);
  }
  request_.colours = colours;
  request_.plain = plain_ || environment_.plain;
  return std::nullopt;
}

// --message NAME=TEXT and --optional NAME (in a form), --message TEXT and --optional value (for
// the single field).
std::optional<UsageError> Parser::ApplyPerField(std::string_view option,
                                                const std::vector<std::string_view>& given,
                                                bool form) {
  const bool message = option == "--message";
  for (std::string_view argument : given) {
    const std::string shown = std::string(option) + " " + Quoted(argument);
    std::string_view name = argument, text;
    if (message) {
      const std::size_t equals = argument.find('=');
      if (!form) {
        name = "value";
        text = argument;
      } else if (equals == std::string_view::npos) {
        return UsageError{shown + ": write NAME=TEXT in a form"};
      } else {
        name = argument.substr(0, equals);
        text = argument.substr(equals + 1);
      }
    }
    const auto field = std::find_if(request_.fields.begin(), request_.fields.end(),
                                    [&](const FieldRequest& f) { return f.name == name; });
    if (field == request_.fields.end()) {
      return UsageError{shown + ": no field is named " + Quoted(name) +
                        (form ? "" : " (the single field is named 'value')")};
    }
    if (message) {
      if (!field->message.empty()) return UsageError{shown + ": the field has a message already"};
      if (auto fault = ShowableTextFault(text)) {
        return UsageError{shown + ": the message " + *fault};
      }
      if (text.empty()) return UsageError{shown + ": the message is empty"};
      field->message = std::string(text);
    } else {
      field->optional = true;
    }
  }
  return std::nullopt;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               const PromptEnvironment& environment) {
  return Parser(arguments, environment).Parse();
}

std::string_view HelpText() {
  return kHelp;
}

}  // namespace maskfield::prompt
