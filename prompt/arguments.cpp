/*
 * Turns a command line into a prompt request, a wish for help or version, or a usage error. The
 * parser first walks the arguments and lets the option table's setters collect raw values in a
 * shared state. It then works out what they mean together: placement, the common settings, the
 * fields, the texts and rules attached to them, and last the size of the layout. That order
 * matters, since field checks need the finished number format and the attached texts need the
 * fields to exist. The checks stop at the first fault, so a user sees one message at a time.
 */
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
#include <maskfield/field/choice_list.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/mask_check.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/date_and_choice_fields.hpp>
#include <maskfield/prompt/field_aid_options.hpp>
#include <maskfield/prompt/field_requests.hpp>
#include <maskfield/prompt/form_file.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/options.hpp>
#include <maskfield/prompt/text_area_request.hpp>

namespace maskfield::prompt {

namespace {

// `message` from the library with each quotation of `rule` or of its value (after the ':')
// bounded as Quoted bounds it, so that a long rule is not written out whole.
std::string Bounded(std::string message, std::string_view rule) {
  const std::size_t colon = rule.find(':');
  // The whole rule comes before its value because the value is part of it: once the value had been
  // shortened, a quotation of the full rule would no longer be found in the message.
  for (std::string_view text :
       {rule, colon == std::string_view::npos ? "" : rule.substr(colon + 1)}) {
    // The message is expected to quote the visible form of the text, so that form is what gets
    // searched for, while the quoted form supplies the shortened replacement.
    const std::string quoted = Quoted(text);
    const std::string visible = VisibleText(text);
    // Quotes add two bytes, so a quoted form at least that much longer than the visible one was
    // not cut. An empty value also leaves here, which keeps the loop below from searching for an
    // empty string.
    if (quoted.size() >= visible.size() + 2) continue;  // short enough to be shown whole
    // The message's own quotes go round what is shown: "(aaaa"… (1008 bytes).
    const std::string shown = quoted.substr(1, quoted.find('\'', 1) - 1);
    // What follows the closing quote, such as the byte count, is kept apart so that it lands
    // outside the message's own quotes.
    const std::string rest = quoted.substr(quoted.find('\'', 1) + 1);
    // Quoted occurrences are handled before bare ones. The other way round, the bare pass would
    // also match inside the quotes and leave the byte count within them.
    for (const std::string_view quote : {"\"", "'", ""}) {
      const std::string whole = std::string(quote) + visible + std::string(quote);
      for (std::size_t at = message.find(whole); at != std::string::npos;
           at = message.find(whole, at)) {
        const std::string bounded = std::string(quote) + shown + std::string(quote) + rest;
        message.replace(at, whole.size(), bounded);
        // The search goes on behind the replacement, so text just put in is not examined again.
        at += bounded.size();
      }
    }
  }
  return message;
}

// What keeps `text` off the screen, its quotations bounded.
std::optional<std::string> ShowableFault(std::string_view text) {
  auto fault = ShowableTextFault(text);
  // The fault may quote the text in full, so it goes through the same shortening as messages about
  // rules.
  if (fault) fault = Bounded(std::move(*fault), text);
  return fault;
}

// A numeric preset: an optional minus, digits and at most one point ("", "12", "-3.5", ".25").
bool IsNumberText(std::string_view text) {
  if (text.empty()) return true;
  // A minus counts only in front; a later one, as in "5-", is refused by the loop, and so is a
  // plus sign anywhere.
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
  // A digit is required, so "-", "." and "-." fail although their characters are allowed, while
  // "-.5" and "5." pass. "1.2.3" has two points and fails.
  return points <= 1 && digits > 0;
}

// What is wrong with one of a field's texts: which one, and how.
struct FieldFault {
  // The mask part stands for whatever defines the field: a mask, the choices, a date layout or a
  // text area's size. The single field uses the part to name the option at fault; a form shows the
  // whole field option instead and needs only the message.
  enum class Part { kLabel, kMask, kPreset } part;
  std::string message;
};

// How many columns the field can hold: its data positions (a wide character takes two), or for
// a number the mask's length. The placeholders are ASCII, which no other character's UTF-8 holds.
std::size_t Capacity(const FieldRequest& field) {
  // The longest choice sets the limit, so a rule on a choice field is measured against what the
  // list can yield. Text without a width counts as 0 columns.
  if (field.kind == FieldKind::Choice) {
    std::size_t longest = 0;
    for (const std::string& choice : field.choices) {
      longest = std::max(longest, std::size_t(TextColumns(choice).value_or(0)));
    }
    return longest;
  }
  // The point takes a column of its own: the mask "999.99" gives 6, not the 5 digit places.
  if (field.kind == FieldKind::Number) return std::size_t(TextColumns(field.mask).value_or(0));
  if (field.kind == FieldKind::Text) {
    const auto size = ParseTextAreaSize(field.mask);
    // An unreadable size gives 0, so only empty text would fit.
    return size ? std::size_t(size->rows) * std::size_t(size->columns) : 0;
  }
  // Literal characters of the mask hold no data and are not counted.
  return static_cast<std::size_t>(
      std::count_if(field.mask.begin(), field.mask.end(), IsPlaceholder));
}

// What is wrong with `text` as a value of `field`, or nothing when the field can hold it.
std::optional<std::string> CannotHold(const FieldRequest& field, std::string_view text) {
  // This check comes first because the dereference of TextColumns below relies on text that has a
  // width.
  if (auto fault = ShowableFault(text)) return fault;
  if (field.kind == FieldKind::Number && !IsNumberText(text)) return "it is not a number";
  const std::size_t columns = std::size_t(*TextColumns(text));
  if (columns > Capacity(field)) {
    // Bytes that do not continue a UTF-8 sequence are counted, which gives the number of code
    // points. Where it equals the width, the message can speak of characters: "ABCD" in a mask of
    // three places gives "4 characters; the field holds 3". A wide character such as "李" is one
    // code point in two columns, so the message speaks of columns instead.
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
    if (auto fault = ShowableFault(choice)) return FieldFault{Part::kMask, std::move(*fault)};
    // Only the choices before this one are searched, so the second occurrence is the one reported
    // and a choice never matches itself. The comparison is exact, with case and blanks counting.
    if (std::find(field.choices.begin(), field.choices.begin() + long(i), choice) !=
        field.choices.begin() + long(i)) {
      return FieldFault{Part::kMask, "the choice " + Quoted(choice) + " is given twice"};
    }
  }
  // An empty preset means that none was given, so it is not looked up.
  if (!field.preset.empty() &&
      std::find(field.choices.begin(), field.choices.end(), field.preset) == field.choices.end()) {
    return FieldFault{Part::kPreset, "the preset is none of the choices"};
  }
  return std::nullopt;
}

// Finds the first fault that would keep a field from being made, before anything is drawn. The
// request is taken by value because a numeric preset is rewritten below for checking; the caller's
// request keeps the preset as it was typed. The format must be final by now, since it decides how
// that preset is read.
std::optional<FieldFault> CheckField(FieldRequest field, const NumberFormat& format) {
  using Part = FieldFault::Part;
  // Text areas are settled before the common label and preset check, and their preset goes to a
  // check of its own.
  if (field.kind == FieldKind::Text) {  // its preset may hold newlines
    if (auto fault = ShowableFault(field.label)) return FieldFault{Part::kLabel, std::move(*fault)};
    if (auto fault = TextAreaSizeFault(field.mask)) return FieldFault{Part::kMask, *fault};
    if (auto fault = TextAreaPresetFault(field.mask, field.preset)) {
      return FieldFault{Part::kPreset, *fault};
    }
    return std::nullopt;
  }
  for (const auto& [part, text] : {std::pair<Part, const std::string&>{Part::kLabel, field.label},
                                   {Part::kPreset, field.preset}}) {
    if (auto fault = ShowableFault(text)) return FieldFault{part, std::move(*fault)};
  }
  // The function that makes the field tells a plain string field from a kind that only shares its
  // FieldKind. Such a kind skips the mask and preset checks below.
  if (field.kind == FieldKind::String && field.make != MakeStringField) {
    // A kind of its own checks its request as it makes its field.
    try {
      // The field is made only to see whether making it throws, and is then dropped. Whatever it
      // objects to is reported as a fault of the mask.
      field.make(field, {.numeric_options = {.number_format = format}});
    } catch (const std::invalid_argument& wrong) {
      return FieldFault{Part::kMask, Bounded(VisibleText(wrong.what()), field.mask)};
    }
    return std::nullopt;
  }
  if (field.kind == FieldKind::Choice) return ChoiceFault(field);
  if (field.kind == FieldKind::Date) {
    if (auto fault = DateLayoutFault(field)) return FieldFault{Part::kMask, std::move(*fault)};
    if (auto fault = DatePresetFault(field)) return FieldFault{Part::kPreset, std::move(*fault)};
    return std::nullopt;
  }
  if (field.kind == FieldKind::MultiChoice) {
    if (auto fault = MultiChoicesFault(field)) return FieldFault{Part::kMask, std::move(*fault)};
    if (auto fault = MultiChoicePresetFault(field)) {
      return FieldFault{Part::kPreset, std::move(*fault)};
    }
    return std::nullopt;
  }
  const bool number = field.kind == FieldKind::Number;
  // The mask is checked before the preset because the preset's room is computed from the mask, and
  // a wrong mask would lead to a misleading complaint about the preset.
  if (auto fault = number ? NumericMaskFault(field.mask) : StringMaskFault(field.mask)) {
    return FieldFault{Part::kMask, Bounded(std::move(*fault), field.mask)};
  }
  // A numeric preset may be written as the format writes numbers ("1.234,50").
  if (number) field.preset = NumberInput(field.preset, format);
  // CannotHold would refuse such a preset too, but its answer would be worded as a preset that
  // does not fit the mask.
  if (number && !IsNumberText(field.preset)) {
    return FieldFault{Part::kPreset, "the preset is not a number"};
  }
  if (const auto wrong = CannotHold(field, field.preset)) {
    return FieldFault{Part::kPreset, "the preset does not fit the mask: " + *wrong};
  }
  // The field itself says where a preset that fits in length still does not fit.
  try {
    // These temporary fields exist only for what their constructors throw. Matching length is not
    // enough: a character may be of a kind that its place in the mask does not take.
    if (number) {
      NumericField(field.mask, field.preset, {.number_format = format});
    } else {
      StringField(field.mask, field.preset);
    }
  } catch (const std::invalid_argument& wrong) {
    std::string_view why = wrong.what();
    why.remove_prefix(std::min(why.find(": ") + 2, why.size()));  // the field's name
    return FieldFault{Part::kPreset, Bounded(std::string(why), field.preset)};
  }
  return std::nullopt;
}

// Holds the state of one parse. It serves a single call of Parse: the options given stay recorded,
// so a second run over the same arguments would report options that may not be repeated as given
// twice.
class Parser {
 public:
  Parser(std::span<const std::string_view> arguments, const PromptEnvironment& environment,
         std::span<const Option> table)
      : arguments_(arguments), environment_(environment), table_(table) {}
  ParsedArguments Parse();

 private:
  const Option* Find(std::string_view name) const;
  bool Given(const Option& option) const;
  std::optional<UsageError> Take(const Option& option, std::string_view value);
  ParsedArguments Finish();
  std::optional<UsageError> CheckPlaces(bool form) const;
  std::optional<UsageError> CheckSingleField() const;
  std::optional<UsageError> FinishForm();
  std::optional<UsageError> FinishSingleField();
  std::optional<UsageError> FinishCommon();
  std::optional<UsageError> AddRule(FieldRequest& field, std::string_view rule,
                                    std::string_view argument) const;
  std::optional<UsageError> ApplyPerField(std::string_view option,
                                          const std::vector<std::string_view>& given, bool form);
  std::optional<UsageError> AddFieldTexts(std::string_view option,
                                          const std::vector<std::string_view>& given,
                                          std::string FieldRequest::*text, bool form);
  std::optional<UsageError> CheckSize() const;

  // The arguments, the environment and the table are borrowed and must outlive the parser. The
  // state keeps pointers to rows of the table, and an option is recognised again by the address of
  // its row.
  std::span<const std::string_view> arguments_;
  const PromptEnvironment& environment_;
  std::span<const Option> table_;
  ArgumentState state_;
  PromptRequest request_;
};

// Looks for an exact long or short name; abbreviations are not accepted. The test for an empty
// short name keeps a row without one from matching an empty name. The result points into the
// table, or is null when no row matches.
const Option* Parser::Find(std::string_view name) const {
  const auto found = std::find_if(table_.begin(), table_.end(), [&](const Option& option) {
    return option.name == name || (!option.short_name.empty() && option.short_name == name);
  });
  return found == table_.end() ? nullptr : &*found;
}

// Compares rows by address, so the long and the short spelling of an option count as the same one.
bool Parser::Given(const Option& option) const {
  return std::find(state_.given.begin(), state_.given.end(), &option) != state_.given.end();
}

// Refuses what the table alone forbids (a second of an option that is not repeatable, two of one
// group), then lets the row's setter record the value.
std::optional<UsageError> Parser::Take(const Option& option, std::string_view value) {
  if (!option.repeatable && Given(option)) {
    return UsageError{std::string(option.name) + " is given twice"};
  }
  if (!option.group.empty()) {
    for (const Option* other : state_.given) {
      // A repeatable option may belong to a group: its own earlier uses are passed over, and only
      // a different member of the group conflicts.
      if (other->group == option.group && other != &option) {
        return UsageError{std::string(option.name) + " and " + std::string(other->name) +
                          " are given together"};
      }
    }
  }
  // Recorded before the setter runs. If the setter then refuses the value, the entry stays, but
  // parsing ends with that error.
  state_.given.push_back(&option);
  if (auto wrong = option.set(state_, option, value)) return UsageError{std::move(*wrong)};
  return std::nullopt;
}

// Reads the arguments from left to right, one option at a time, with the value either behind "="
// or in the next argument. What needs knowledge of the whole command line is left to Finish.
ParsedArguments Parser::Parse() {
  for (std::size_t index = 0; index < arguments_.size(); ++index) {
    const std::string_view argument = arguments_[index];
    // Only the first "=" splits, so "--message=a=b" is the option "--message" with the value
    // "a=b". Without one, the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // There are no positional arguments: anything that does not start with a dash is reported as
    // unknown, as is a dash with an unlisted name.
    const Option* const option = name.starts_with("-") ? Find(name) : nullptr;
    if (option == nullptr) return UsageError{"unknown argument " + Quoted(argument)};
    std::string_view value;
    if (option->argument.empty()) {
      if (equals != std::string_view::npos) {
        return UsageError{std::string(name) + " takes no value"};
      }
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (option->value_optional) {
      // The next argument is not consumed here, since it could be an option. An optional value can
      // therefore be given only with "=".
      value = {};
    } else if (index + 1 < arguments_.size()) {
      // Taken as the value whatever it looks like, so "--value -5" works and a following option
      // name would be swallowed as a value too.
      value = arguments_[++index];
    } else {
      return UsageError{std::string(name) + " needs a value"};
    }
    if (auto wrong = Take(*option, value)) return *wrong;
    // --help and --version are answered whatever else the command line holds.
    if (state_.answer == Answer::kHelp) return ShowHelp{};
    if (state_.answer == Answer::kVersion) return ShowVersion{};
  }
  return Finish();
}

// Each option where it belongs: the single field's options without a form, a form's with one.
std::optional<UsageError> Parser::CheckPlaces(bool form) const {
  // The options are visited as they were given, so the first misplaced one is the one reported.
  for (const Option* option : state_.given) {
    const std::string name(option->name);
    if (form && option->section == Section::kOneField) {
      return UsageError{name + " goes with one field, not a form" +
                        (option->in_a_form.empty() ? "" : "; " + std::string(option->in_a_form))};
    }
    if (!form && option->section == Section::kForm) {
      return UsageError{name + " goes with a form (--field)"};
    }
  }
  // Without a form, something must say what the single field is: a mask, choices, a date format or
  // a text area's size.
  if (!form && !state_.mask && !state_.choices && !state_.date && !state_.text) {
    return UsageError{
        "give --mask MASK, --choices A,B,..., --date FORMAT, --text ROWSxCOLUMNS or --field "
        "NAME|LABEL|MASK"};
  }
  return std::nullopt;
}

// What the single field's options mean together.
std::optional<UsageError> Parser::CheckSingleField() const {
  // An empty name stands for no case option. The tests below use it both as the condition and as
  // the word to show.
  const std::string_view case_option = state_.letter_case == LetterCase::Upper   ? "--upper"
                                       : state_.letter_case == LetterCase::Lower ? "--lower"
                                                                                 : "";
  if (state_.number && !case_option.empty()) {
    return UsageError{std::string(case_option) + " has no meaning with --number"};
  }
  if (state_.choices && (state_.number || state_.secret || !case_option.empty())) {
    // When several options clash, one is named: --number before --secret before the case option.
    return UsageError{std::string(state_.number   ? "--number"
                                  : state_.secret ? "--secret"
                                                  : case_option) +
                      " has no meaning with --choices"};
  }
  if (state_.text && (state_.number || state_.secret || !case_option.empty())) {
    return UsageError{std::string(state_.number   ? "--number"
                                  : state_.secret ? "--secret"
                                                  : case_option) +
                      " has no meaning with --text"};
  }
  if (state_.number && state_.secret) {
    return UsageError{"--secret goes with a string field, not --number"};
  }
  if (state_.multiple && !state_.choices) return UsageError{"--multiple goes with --choices"};
  if (state_.date && (state_.number || state_.secret || !case_option.empty())) {
    return UsageError{std::string(state_.number   ? "--number"
                                  : state_.secret ? "--secret"
                                                  : case_option) +
                      " has no meaning with --date"};
  }
  return std::nullopt;
}

// Checks the form's fields, then hands the rules to the fields they name. It depends on
// FinishCommon having set the number format.
std::optional<UsageError> Parser::FinishForm() {
  request_.output = state_.output.value_or(OutputFormat::kLines);
  request_.fields = state_.fields;
  for (std::size_t i = 0; i < request_.fields.size(); ++i) {
    if (const auto fault = CheckField(request_.fields[i], request_.number_format)) {
      // The field options run parallel to the fields, one entry for one field in the same order,
      // so the index finds the text the user typed.
      return UsageError{state_.field_options[i] + ": " + fault->message};
    }
  }
  for (std::string_view argument : state_.rules) {
    // The first "=" ends the name, so the rule itself may hold more: "a=oneof:x=y" gives the field
    // "a" the rule "oneof:x=y".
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
    if (auto wrong = AddRule(*field, argument.substr(equals + 1), argument)) return wrong;
  }
  return std::nullopt;
}

// Builds the one field from the separate options, checks it, and adds it to the request only when
// its rules have been accepted too.
std::optional<UsageError> Parser::FinishSingleField() {
  if (auto wrong = CheckSingleField()) return wrong;
  request_.output = state_.output.value_or(OutputFormat::kText);
  if (state_.name && !IsShellName(*state_.name)) {
    return UsageError{"--name " + Quoted(*state_.name) +
                      ": not a shell variable name (letters, digits, _)"};
  }
  // --multiple is accepted only along with --choices, so both are set for a list of several
  // choices; it has to be tested first or the plain choice field would win.
  FieldRequest field = state_.multiple  ? MultiChoiceRequest()
                       : state_.choices ? ChoiceRequest()
                       : state_.date    ? DateRequest()
                       : state_.number  ? NumberRequest()
                       : state_.text    ? TextAreaRequest()
                                        : StringRequest();
  field.name = std::string(state_.name.value_or("value"));
  field.label = std::string(state_.label.value_or(""));
  // The mask member also carries a text area's size or a date format. With --choices and no mask
  // it stays empty, and the choices define the field.
  field.mask =
      std::string(state_.text ? *state_.text : state_.date.value_or(state_.mask.value_or("")));
  field.preset = std::string(state_.preset.value_or(""));
  field.secret = state_.secret;
  if (state_.choices) {
    field.choices =
        state_.multiple ? SplitChoiceList(*state_.choices) : SplitChoices(*state_.choices);
  }
  if (const auto fault = CheckField(field, request_.number_format)) {
    using Part = FieldFault::Part;
    // The fault names a part of the field; this turns it back into the option the user wrote, with
    // its value.
    const std::string shown = fault->part == Part::kLabel    ? "--label " + Quoted(field.label)
                              : fault->part == Part::kPreset ? "--value " + Quoted(field.preset)
                              : state_.choices ? "--choices " + Quoted(*state_.choices)
                              : state_.text    ? "--text " + Quoted(field.mask)
                              : state_.date    ? "--date " + Quoted(field.mask)
                                               : "--mask " + Quoted(field.mask);
    return UsageError{shown + ": " + fault->message};
  }
  for (std::string_view argument : state_.rules) {
    // "a=required": a name, where only a form has names.
    const std::size_t equals = argument.find('='), colon = argument.find(':');
    // The "=" must come before the colon to end a name. In "oneof:a=b" the colon is at 5 and the
    // "=" at 7, so it is a rule; in "a=oneof:b" the "=" is at 1, so "a" is taken for a field's
    // name. With no colon at all, as in "a=required", the position of the colon is the largest
    // value and the test holds.
    if (equals != std::string_view::npos && equals < colon &&
        IsShellName(argument.substr(0, equals))) {
      return UsageError{"--validate " + Quoted(argument) +
                        ": NAME=RULE names a form's field; the single field takes the RULE alone"};
    }
    if (auto wrong = AddRule(field, argument, argument)) return wrong;
  }
  request_.fields.push_back(std::move(field));
  return std::nullopt;
}

// Fixes the order of the later steps. FinishCommon comes before the fields, which are checked with
// its number format; messages, optional marks, placeholders, hints and aids come after, because
// they look up fields in the request; and the size is measured when the fields are complete.
ParsedArguments Parser::Finish() {
  const bool form = !state_.fields.empty();
  if (auto wrong = CheckPlaces(form)) return *wrong;
  if (auto wrong = FinishCommon()) return *wrong;
  request_.letter_case = state_.letter_case;
  if (auto wrong = form ? FinishForm() : FinishSingleField()) return *wrong;
  if (auto wrong = ApplyPerField("--message", state_.messages, form)) return *wrong;
  if (auto wrong = ApplyPerField("--optional", state_.optionals, form)) return *wrong;
  if (auto wrong =
          AddFieldTexts("--placeholder", state_.placeholders, &FieldRequest::placeholder, form)) {
    return *wrong;
  }
  if (auto wrong = AddFieldTexts("--hint", state_.hints, &FieldRequest::hint, form)) return *wrong;
  if (auto wrong = ApplyFieldAids(state_, request_.fields, form)) return UsageError{*wrong};
  if (auto wrong = CheckSize()) return *wrong;
  // What a shell's `read` sets, for a single field printed for a shell or as JSON.
  const bool named_output =
      request_.output == OutputFormat::kShell || request_.output == OutputFormat::kJson;
  // The rename comes last because ApplyPerField looks for the single field under the name "value".
  // Renamed earlier, an unnamed field would not be found by --message or --optional.
  if (!form && named_output && !state_.name) request_.fields.front().name = "REPLY";
  return request_;
}

// Measures the layout of the finished fields, labels and number format included. Both limits are
// inclusive: a form exactly as large as the maximum passes.
std::optional<UsageError> Parser::CheckSize() const {
  const Layout layout = LayOut(request_.fields, request_.number_format);
  if (layout.width > kMaximumWidth) {
    return UsageError{"the fields with their labels take " + std::to_string(layout.width) +
                      " columns; at most " + std::to_string(kMaximumWidth) + " fit"};
  }
  if (layout.rows > kMaximumRows) {
    return UsageError{"the form takes " + std::to_string(layout.rows) + " rows; at most " +
                      std::to_string(kMaximumRows) + " fit"};
  }
  return std::nullopt;
}

// Checks one rule and stores its text with the field. The argument is the option's value as typed,
// with the name in front in a form, and serves only the error message.
std::optional<UsageError> Parser::AddRule(FieldRequest& field, std::string_view rule,
                                          std::string_view argument) const {
  const std::string shown = "--validate " + Quoted(argument) + ": ";
  try {
    // Called only for the exception it throws on a wrong rule; the validator is dropped and the
    // text of the rule is kept.
    ValidatorFromRule(rule);
  } catch (const std::invalid_argument& wrong) {
    return UsageError{shown + Bounded(VisibleText(wrong.what()), rule)};
  }
  // ValidatorFromRule refused range bounds that no value can reach (nan, inf); a choice that the
  // field cannot hold is refused here, before anything is typed.
  if (rule.starts_with("oneof:")) {
    // The 6 is the length of "oneof:". What follows is walked comma by comma.
    std::string_view choices = rule.substr(6);
    for (;;) {
      const std::size_t comma = choices.find(',');
      const std::string_view choice = choices.substr(0, comma);
      if (const auto wrong = CannotHold(field, choice)) {
        return UsageError{shown + "the choice " + Quoted(choice) +
                          " does not fit the field: " + *wrong};
      }
      // The end is tested after the check, so the last choice, which has no comma behind it, is
      // checked as well. For "A,BB" the loop sees "A", then "BB", then leaves.
      if (comma == std::string_view::npos) break;
      choices.remove_prefix(comma + 1);
    }
  }
  field.rules.emplace_back(rule);
  return std::nullopt;
}

// --placeholder and --hint: the text of the field they name.
std::optional<UsageError> Parser::AddFieldTexts(std::string_view option,
                                                const std::vector<std::string_view>& given,
                                                std::string FieldRequest::*text, bool form) {
  for (std::string_view argument : given) {
    const std::string shown = std::string(option) + " " + Quoted(argument) + ": ";
    std::string_view value = argument;
    // There is a field to point at by now: Finish calls this after the fields have been made, and
    // a form has at least one. Without a form this is the field meant, and the argument is all
    // text.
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
    // The member pointer tells the two options apart; a hint goes with fields of other kinds too.
    if (text == &FieldRequest::placeholder && field->kind != FieldKind::String) {
      return UsageError{shown + "a placeholder goes with a string field"};
    }
    // A text that is not empty marks the field as served, so an empty one given earlier does not
    // count.
    if (!(field->*text).empty()) return UsageError{shown + "the field has one already"};
    if (auto fault = ShowableFault(value)) return UsageError{shown + *fault};
    field->*text = std::string(value);
  }
  return std::nullopt;
}

// The one character of `text`, or nothing.
std::optional<char32_t> OneCharacter(std::string_view text) {
  char32_t c = 0;
  const std::size_t length = Utf8CharacterLength(text, c);
  // A length of 0 means that no character could be read, and a shorter length than the text means
  // that more follows. "€" is three bytes and one character, so it passes; ",," does not, nor does
  // a letter with a separate combining mark.
  if (length == 0 || length != text.size()) return std::nullopt;
  return c;
}

// The options that hold for every field: numbers, the time limit and the colours.
std::optional<UsageError> Parser::FinishCommon() {
  NumberFormat& format = request_.number_format;
  // The locale's format is the base, and the separators given one by one are laid over it, so
  // --decimal-point replaces the locale's point and leaves its group separator.
  if (state_.locale_numbers) format = environment_.locale_numbers;
  for (const auto& [name, given, slot] :
       {std::tuple{"--decimal-point", state_.decimal_point, &format.decimal_point},
        std::tuple{"--group-separator", state_.group_separator, &format.group_separator}}) {
    if (!given) continue;
    const std::optional<char32_t> c = OneCharacter(*given);
    if (!c) return UsageError{std::string(name) + " " + Quoted(*given) + ": give one character"};
    *slot = *c;
  }
  // Tested only when both separators are in place, since a fault may lie in the pair and not in
  // one character. The message blames --locale-numbers only when neither separator was given by
  // hand.
  if (const std::string fault = NumberFormatFault(format); !fault.empty()) {
    return UsageError{(state_.locale_numbers && !state_.decimal_point && !state_.group_separator
                           ? std::string("--locale-numbers: ")
                           : std::string("the number format: ")) +
                      fault};
  }
  if (state_.timeout) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(
        state_.timeout->data(), state_.timeout->data() + state_.timeout->size(), seconds);
    // The whole text must be consumed, so "10s" is refused. std::from_chars also reads "inf" and
    // "nan", and NaN would slip through both range comparisons, which is why finiteness is tested
    // separately.
    if (error != std::errc() || end != state_.timeout->data() + state_.timeout->size() ||
        !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9) {
      return UsageError{"--timeout " + Quoted(*state_.timeout) +
                        ": give a number of seconds above 0"};
    }
    request_.timeout_seconds = seconds;
  }
  if (state_.countdown && !state_.timeout) return UsageError{"--countdown goes with --timeout"};
  request_.countdown = state_.countdown;
  if (state_.on_timeout) {
    if (!state_.timeout) return UsageError{"--on-timeout goes with --timeout"};
    if (*state_.on_timeout != "cancel" && *state_.on_timeout != "submit") {
      return UsageError{"--on-timeout " + Quoted(*state_.on_timeout) + ": give cancel or submit"};
    }
    request_.on_timeout = *state_.on_timeout == "submit" ? OnTimeout::kSubmit : OnTimeout::kCancel;
  }
  if (state_.date_output) {
    // The output format goes through the same check as a date field's layout, in a request that
    // holds nothing but the mask.
    if (auto fault = DateLayoutFault({.mask = std::string(*state_.date_output)})) {
      return UsageError{"--date-output " + Quoted(*state_.date_output) + ": " + *fault};
    }
    request_.date_output = *state_.date_output;
  }
  // The colours are built in layers: the defaults, the environment's choice, the removal of
  // colour, and then the command line. Both parses start from the colours reached so far, so a
  // later layer can build on the earlier ones. An empty environment variable counts as unset.
  PromptColours colours;
  if (environment_.colours && !environment_.colours->empty()) {
    auto parsed = ParseColours(*environment_.colours, colours);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
      return UsageError{std::string(kColoursVariable) + ": " + *wrong};
    }
    colours = std::get<PromptColours>(parsed);
  }
  // Has to come after the environment's colours and before the command line's, so that it takes
  // away the first and leaves the second.
  if (environment_.no_color) colours = WithoutColour(colours);
  if (state_.colours) {
    auto parsed = ParseColours(*state_.colours, colours);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
      return UsageError{"--colours: " + *wrong};
    }
    colours = std::get<PromptColours>(parsed);
    colours.no_colour = false;  // the command line may choose colours under NO_COLOR too
  }
  request_.colours = colours;
  // Either source turns plain mode on, and neither can turn it off for the other.
  request_.plain = state_.plain || environment_.plain;
  return std::nullopt;
}

// --message NAME=TEXT and --optional NAME (in a form), --message TEXT and --optional value (for
// the single field).
std::optional<UsageError> Parser::ApplyPerField(std::string_view option,
                                                const std::vector<std::string_view>& given,
                                                bool form) {
  // The option's text selects the behaviour, so the caller must pass this exact spelling; any
  // other is handled as --optional, whose whole argument is a name.
  const bool message = option == "--message";
  for (std::string_view argument : given) {
    const std::string shown = std::string(option) + " " + Quoted(argument);
    std::string_view name = argument, text;
    if (message) {
      // As with the rules, the first "=" ends the name, so a message may hold more of them.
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
      // A message that is not empty serves as the mark that one was given. That works because
      // empty messages are refused below and so never get stored.
      if (!field->message.empty()) return UsageError{shown + ": the field has a message already"};
      if (auto fault = ShowableFault(text)) {
        return UsageError{shown + ": the message " + *fault};
      }
      if (text.empty()) return UsageError{shown + ": the message is empty"};
      field->message = std::string(text);
    } else {
      // Setting the mark again changes nothing, so naming a field twice is no error here.
      field->optional = true;
    }
  }
  return std::nullopt;
}

}  // namespace

// Parses with the built-in option table; the overload below lets a caller bring its own.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               const PromptEnvironment& environment) {
  return ParseArguments(arguments, environment, Options());
}

ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               const PromptEnvironment& environment,
                               std::span<const Option> table) {
  // A form file stands for options: they are parsed in its place, with the command line's.
  if (HasFormFile(arguments)) return ParseWithFormFile(arguments, environment);
  // The parser is made afresh for the call, so nothing carries over from one command line to the
  // next.
  return Parser(arguments, environment, table).Parse();
}

}  // namespace maskfield::prompt
