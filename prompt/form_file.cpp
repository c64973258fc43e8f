/*
 * Turns a JSON form document into command-line options, so that the ordinary parser does the rest.
 * ParseWithFormFile finds --form, reads its document and has FormFileOptions translate it: Parse
 * reads the JSON, FormOptions takes the form's own keys and a FieldReader takes each field. The
 * resulting options go in front of the remaining command line, and ParseArguments reads the whole.
 * Errors in the document travel as a thrown Mistake as far as FormFileOptions, which returns the
 * message instead. Errors the parser finds later are put back into the document's words by
 * InDocumentTerms.
 */
#include <maskfield/prompt/form_file.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include <maskfield/console/utf8.hpp>
#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/options.hpp>

namespace maskfield::prompt {

namespace {

using nlohmann::json;

constexpr std::string_view kFormOption = "--form";

// A mistake in the document, with the place it names.
struct Mistake {
  std::string message;
};

// Uses double quotes, as the document itself writes its keys and strings.
std::string Quoted(std::string_view text) {
  return "\"" + VisibleText(text) + "\"";
}

// The line and column (1-based, counted in bytes) of byte `offset` of `text`.
std::string PlaceOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parses `document`, refusing a key given twice in one object, which JSON parsers keep the last
// of without a word.
json Parse(std::string_view document) {
  // One set of keys for each object still open, the innermost last, so the same key in an outer
  // and an inner object is no clash.
  std::vector<std::set<std::string>> keys;
  std::optional<std::string> twice;
  const json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    // insert() reports false for a key the set already has: in {"a":1,"a":2} the second "a" is
    // caught. Only the first such key is remembered.
    if (event == json::parse_event_t::key && !keys.empty() &&
        !keys.back().insert(parsed.get<std::string>()).second && !twice) {
      twice = parsed.get<std::string>();
    }
    // True keeps every value; the callback only watches. A repeated key is reported after parsing,
    // so a syntax error anywhere in the document comes first.
    return true;
  };
  try {
    json parsed = json::parse(document.begin(), document.end(), check);
    // Passes the handler below, which catches parse errors only, and reaches FormFileOptions.
    if (twice) throw Mistake{"the key " + Quoted(*twice) + " is given twice in one object"};
    return parsed;
  } catch (const json::parse_error& error) {
    // The library's text after its own place, which is given here in the document's terms.
    std::string what = error.what();
    if (const std::size_t column = what.find("column "); column != std::string::npos) {
      if (const std::size_t colon = what.find(": ", column); colon != std::string::npos) {
        what = what.substr(colon + 2);
      }
    }
    // The library counts bytes from 1 and PlaceOf from 0; a 0 from the library stays 0 so that the
    // unsigned number does not wrap around.
    const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
    throw Mistake{PlaceOf(document, offset) + ": " + what};
  }
}

// A field of the document as options: the field's own, then one for each of its other keys.
class FieldReader {
 public:
  // Keeps a reference to `field`, so the parsed document must outlive the reader.
  FieldReader(const json& field, std::size_t index) : field_(field), index_(index) {}

  // The entry point: it sets `name_` and `where_`, which the helpers below use for their messages
  // and options. Throws a Mistake at the first thing wrong.
  std::vector<FormFileOption> Options() {
    if (!field_.is_object()) throw Mistake{Where() + ": a field is a JSON object"};
    // Read before the rest so that later messages can name the field. Until then Where() gives its
    // position, so a third field without a name is "field 3".
    name_ = String("name", true);
    where_ = "field " + Quoted(name_);
    const std::string kind = Has("kind") ? String("kind") : "string";
    static const std::set<std::string> kinds = {"string", "number",   "secret", "choice",
                                                "toggle", "multiple", "date",   "text"};
    if (!kinds.contains(kind)) {
      throw Mistake{Where() + ": \"kind\": " + Quoted(kind) +
                    " is none of string, number, secret, choice, toggle, multiple, date, text"};
    }
    // Runs before any option is built, so a misplaced or misspelt key is reported before a missing
    // one: a choice field with "mask" and no "choices" hears about "mask".
    CheckKeys(kind);
    const std::string label = Has("label") ? String("label") : "";
    std::vector<FormFileOption> options;
    if (kind == "choice") {
      // The key is left empty because the spec joins several keys; a parser message about it then
      // names the field alone.
      options.push_back(Option("--choice-field", Spec({name_, label, Choices(), Preset()}), ""));
    } else if (kind == "toggle") {
      options.push_back(Option("--toggle-field", Spec({name_, label, TogglePreset()}), ""));
    } else if (kind == "multiple") {
      options.push_back(Option("--multi-choice-field",
                               Spec({name_, label, List("choices", true), List("preset")}), ""));
    } else if (kind == "date") {
      options.push_back(
          Option("--date-field", Spec({name_, label, String("format", true), Preset()}), ""));
    } else if (kind == "text") {
      // "size" has to be a JSON string, as String refuses a number.
      options.push_back(
          Option("--text-field", Spec({name_, label, String("size", true), Preset()}), ""));
    } else {
      const std::string option = kind == "number"   ? "--number-field"
                                 : kind == "secret" ? "--secret-field"
                                                    : "--field";
      options.push_back(Option(option, Spec({name_, label, String("mask", true), Preset()}), ""));
    }
    if (Has("checks")) {
      const json& checks = field_.at("checks");
      if (!checks.is_array()) throw Mistake{Where() + ": \"checks\" is a list of rules"};
      for (const json& check : checks) {
        if (!check.is_string()) throw Mistake{Where() + ": \"checks\": each rule is a string"};
        // Each rule becomes an option of its own, in the document's order, with the name in front
        // as NAME=VALUE.
        options.push_back(Option("--validate", name_ + "=" + check.get<std::string>(), "checks"));
      }
    }
    for (const auto& [key, option] :
         {std::pair{"message", "--message"}, std::pair{"hint", "--hint"},
          std::pair{"placeholder", "--placeholder"}}) {
      if (Has(key)) options.push_back(Option(option, name_ + "=" + String(key), key));
    }
    // False adds nothing, just as if the key were absent, but a value that is not a boolean is
    // still refused.
    if (Has("optional") && Bool("optional")) {
      options.push_back(Option("--optional", name_, "optional"));
    }
    // History and suggestions, as their options give them to the field of this name.
    for (const auto& [key, option] :
         {std::pair{"history", "--history"}, std::pair{"suggest_file", "--suggest-file"}}) {
      if (Has(key)) options.push_back(Option(option, name_ + "=" + String(key), key));
    }
    if (Has("suggest")) {
      options.push_back(Option("--suggest", name_ + "=" + List("suggest", true), "suggest"));
    }
    if (Has("suggest_paths") && Bool("suggest_paths")) {
      options.push_back(Option("--suggest-paths", name_, "suggest_paths"));
    }
    return options;
  }

 private:
  std::string Where() const {
    return where_.empty() ? "field " + std::to_string(index_ + 1) : where_;
  }

  bool Has(const char* key) const { return field_.contains(key); }

  // An absent key gives "" unless it is required, so callers that must tell absent from empty ask
  // Has first.
  std::string String(const char* key, bool required = false) const {
    if (!Has(key)) {
      if (required) throw Mistake{Where() + ": \"" + key + "\" is missing"};
      return "";
    }
    const json& value = field_.at(key);
    if (!value.is_string()) throw Mistake{Where() + ": \"" + key + "\" is a string"};
    return value.get<std::string>();
  }

  // The key must be present: callers ask Has first, since at() throws for a missing key.
  bool Bool(const char* key) const {
    const json& value = field_.at(key);
    if (!value.is_boolean()) throw Mistake{Where() + ": \"" + key + "\" is true or false"};
    return value.get<bool>();
  }

  // A number's preset may be a JSON number.
  std::string Preset() const {
    // The number is written out anew, not copied from the document: 1.50 becomes "1.5". This goes
    // for every kind that calls Preset, so a choice field may have the preset 3 for its choice
    // "3".
    if (Has("preset") && field_.at("preset").is_number()) return field_.at("preset").dump();
    return String("preset");
  }

  // Takes true and false as well as a string. A string goes through as it is; AddToggleField is
  // where anything but "on" and "off" is refused.
  std::string TogglePreset() const {
    if (!Has("preset")) return "off";
    const json& preset = field_.at("preset");
    if (preset.is_boolean()) return preset.get<bool>() ? "on" : "off";
    return String("preset");
  }

  // Joins the choices in the form SplitChoices takes apart. As that knows no escape, a comma
  // within a choice is refused here; it would otherwise become two choices.
  std::string Choices() const {
    if (!Has("choices")) throw Mistake{Where() + ": \"choices\" is missing"};
    const json& choices = field_.at("choices");
    if (!choices.is_array() || choices.empty()) {
      throw Mistake{Where() + ": \"choices\" is a list of one or more strings"};
    }
    std::string list;
    for (const json& choice : choices) {
      if (!choice.is_string()) throw Mistake{Where() + ": \"choices\": each choice is a string"};
      const std::string text = choice.get<std::string>();
      // The command line separates choices with commas, and so cannot hold one in a choice.
      if (text.find(',') != std::string::npos) {
        throw Mistake{Where() + ": \"choices\": the choice " + Quoted(text) +
                      " holds a comma, which separates choices"};
      }
      list += (list.empty() ? "" : ",") + text;
    }
    return list;
  }

  // A multiple choice's list of strings, each comma in them written "\," as its option has it.
  std::string List(const char* key, bool required = false) const {
    if (!Has(key)) {
      if (required) throw Mistake{Where() + ": \"" + key + "\" is missing"};
      return "";
    }
    const json& items = field_.at(key);
    if (!items.is_array() || (required && items.empty())) {
      throw Mistake{Where() + ": \"" + key + "\" is a list of strings"};
    }
    std::string list;
    for (const json& item : items) {
      if (!item.is_string()) throw Mistake{Where() + ": \"" + key + "\": each is a string"};
      if (!list.empty()) list += ',';
      for (const char c : item.get<std::string>()) {
        if (c == ',') list += '\\';
        list += c;
      }
    }
    return list;
  }

  // Every key is one the field's kind has.
  void CheckKeys(const std::string& kind) const {
    // A new key has to be entered here, or every field that uses it is refused. Keys that the
    // tests below do not mention, such as "hint" and "checks", go with every kind.
    static const std::set<std::string> every = {
        "name",   "label",   "kind",     "mask",         "preset",       "choices",
        "checks", "message", "optional", "hint",         "placeholder",  "size",
        "format", "history", "suggest",  "suggest_file", "suggest_paths"};
    static const std::set<std::string> aids = {"history", "suggest", "suggest_file",
                                               "suggest_paths"};
    for (const auto& [key, value] : field_.items()) {
      if (!every.contains(key)) throw Mistake{Where() + ": unknown key " + Quoted(key)};
      const bool masked = kind == "string" || kind == "number" || kind == "secret";
      if ((key == "mask" && !masked) ||
          (key == "choices" && kind != "choice" && kind != "multiple") ||
          (key == "size" && kind != "text") || (key == "format" && kind != "date") ||
          (key == "placeholder" && kind != "string") ||
          (aids.contains(key) && kind != "string" && kind != "secret")) {
        throw Mistake{Where() + ": \"" + key + "\" does not go with a " + kind + " field"};
      }
    }
  }

  // NAME|LABEL|... with "\" and "|" written as the command line's spec has them.
  static std::string Spec(const std::vector<std::string>& parts) {
    std::string spec;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) spec += '|';
      for (const char c : parts[i]) {
        if (c == '\\' || c == '|') spec += '\\';
        spec += c;
      }
    }
    return spec;
  }

  // Records the field and key beside the option, from which InDocumentTerms later rebuilds the
  // place. Within this class the name hides the type Option.
  FormFileOption Option(std::string option, std::string value, std::string key) const {
    return {std::move(option), std::move(value), name_, std::move(key)};
  }

  const json& field_;
  // Counted from 0; Where() adds 1.
  std::size_t index_;
  std::string name_;
  // Empty until the name is read, which is how Where() knows to fall back on the index.
  std::string where_;
};

// The form's own keys as options.
std::vector<FormFileOption> FormOptions(const json& document) {
  // "fields" is listed so that it is not refused as unknown; FormFileOptions reads it.
  static const std::set<std::string> keys = {
      "countdown",     "on_timeout",      "date_output",    "fields",  "output", "case",
      "decimal_point", "group_separator", "locale_numbers", "timeout", "colours"};
  for (const auto& [key, value] : document.items()) {
    if (!keys.contains(key)) throw Mistake{"unknown key " + Quoted(key)};
  }
  std::vector<FormFileOption> options;
  // For keys known to be present, as at() throws otherwise.
  const auto string = [&](const char* key) {
    if (!document.at(key).is_string()) throw Mistake{"\"" + std::string(key) + "\" is a string"};
    return document.at(key).get<std::string>();
  };
  const auto form_option = [&](std::string option, std::string value, const char* key) {
    // The empty field name marks an option of the form as a whole, and ParseWithFormFile lets the
    // command line override only those.
    options.push_back({std::move(option), std::move(value), "", key});
  };
  if (document.contains("output")) {
    const std::string output = string("output");
    if (output == "shell" || output == "json") {
      form_option("--" + output, "", "output");
    } else if (output != "lines") {
      throw Mistake{"\"output\": " + Quoted(output) + " is none of lines, shell, json"};
    }
  }
  if (document.contains("case")) {
    const std::string letter_case = string("case");
    if (letter_case != "upper" && letter_case != "lower") {
      throw Mistake{"\"case\": " + Quoted(letter_case) + " is neither upper nor lower"};
    }
    form_option("--" + letter_case, "", "case");
  }
  if (document.contains("decimal_point")) {
    form_option("--decimal-point", string("decimal_point"), "decimal_point");
  }
  if (document.contains("group_separator")) {
    form_option("--group-separator", string("group_separator"), "group_separator");
  }
  if (document.contains("locale_numbers")) {
    if (!document.at("locale_numbers").is_boolean()) {
      throw Mistake{"\"locale_numbers\" is true or false"};
    }
    if (document.at("locale_numbers").get<bool>()) {
      form_option("--locale-numbers", "", "locale_numbers");
    }
  }
  if (document.contains("timeout")) {
    if (!document.at("timeout").is_number()) throw Mistake{"\"timeout\" is a number of seconds"};
    // Only the type is checked here. The number goes on as text, so 2.5 becomes "2.5".
    form_option("--timeout", document.at("timeout").dump(), "timeout");
  }
  if (document.contains("colours")) form_option("--colours", string("colours"), "colours");
  if (document.contains("countdown")) {
    if (!document.at("countdown").is_boolean()) throw Mistake{"\"countdown\" is true or false"};
    if (document.at("countdown").get<bool>()) form_option("--countdown", "", "countdown");
  }
  if (document.contains("on_timeout")) {
    form_option("--on-timeout", string("on_timeout"), "on_timeout");
  }
  if (document.contains("date_output")) {
    form_option("--date-output", string("date_output"), "date_output");
  }
  return options;
}

// The options of the command line that one of the document's form options stands beside: either
// given there leaves the document's out.
std::vector<std::string_view> SameKind(std::string_view option) {
  if (option == "--shell" || option == "--json") return {"--shell", "--json"};
  if (option == "--upper" || option == "--lower") return {"--upper", "--lower"};
  return {option};
}

// The option's name in an argument ("--mask" in "--mask=99").
std::string_view NameOf(std::string_view argument) {
  // Without a '=' find gives npos, and substr then returns the whole argument.
  return argument.substr(0, argument.find('='));
}

// Where --form is in `arguments`, its value's argument skipped over as the parser would.
struct FormArgument {
  std::size_t index = 0;
  std::optional<std::string_view> path;  // none: --form without a value
};
// Walks the arguments as options with their values, so a "--form" that is the value of the option
// before it is not counted.
std::vector<FormArgument> FindFormArguments(std::span<const std::string_view> arguments) {
  std::vector<FormArgument> found;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const std::string_view name = NameOf(argument);
    const Option* option = FindOption(name);
    // True for "--form=" too, whose path is then present but empty, unlike a last "--form" with
    // nothing after it, which has none.
    const bool inline_value = name.size() < argument.size();
    if (name == kFormOption) {
      if (inline_value) {
        found.push_back({i, argument.substr(name.size() + 1)});
      } else if (i + 1 < arguments.size()) {
        found.push_back({i, arguments[i + 1]});
      } else {
        found.push_back({i, std::nullopt});
      }
    }
    // An unknown option skips nothing, and neither does one with its value after '=', as the next
    // argument is then an option again.
    if (option && TakesNextArgument(*option) && !inline_value) ++i;
  }
  return found;
}

// `message` of the parser, which names an option the document stands for, in the document's
// terms: the field and the key.
std::string InDocumentTerms(const std::string& message, const std::vector<FormFileOption>& from) {
  for (const FormFileOption& option : from) {
    for (const std::string& start :
         {option.option + " '" + VisibleText(option.value) + "': ", option.option + ": "}) {
      if (!message.starts_with(start)) continue;
      std::string place = option.field.empty() ? "" : "field " + Quoted(option.field) + ": ";
      if (!option.key.empty()) place += "\"" + option.key + "\": ";
      return place + message.substr(start.size());
    }
  }
  return message;
}

}  // namespace

std::variant<std::vector<FormFileOption>, std::string> FormFileOptions(std::string_view document) {
  try {
    const json parsed = Parse(document);
    if (!parsed.is_object()) throw Mistake{"the form is a JSON object with \"fields\""};
    // Read before the fields, so mistakes in the form's own keys are reported first, although
    // these options are placed last in the result.
    std::vector<FormFileOption> options = FormOptions(parsed);
    if (!parsed.contains("fields")) throw Mistake{"\"fields\" is missing"};
    const json& fields = parsed.at("fields");
    if (!fields.is_array() || fields.empty()) {
      throw Mistake{"\"fields\" is a list of one or more fields"};
    }
    std::vector<FormFileOption> all;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // The index goes along so that a field without a usable name can still be pointed out.
      std::vector<FormFileOption> field = FieldReader(fields[i], i).Options();
      all.insert(all.end(), field.begin(), field.end());
    }
    all.insert(all.end(), options.begin(), options.end());
    return all;
  } catch (const Mistake& mistake) {
    return mistake.message;
  } catch (const json::exception& error) {
    return std::string(error.what());  // not expected: every access above is checked first
  }
}

bool HasFormFile(std::span<const std::string_view> arguments) {
  return !FindFormArguments(arguments).empty();
}

// Call it only when HasFormFile is true of the same arguments, as it takes the first --form found
// without asking whether there is one.
ParsedArguments ParseWithFormFile(std::span<const std::string_view> arguments,
                                  const PromptEnvironment& environment) {
  const std::vector<FormArgument> forms = FindFormArguments(arguments);
  if (forms.size() > 1) return UsageError{"--form is given twice"};
  const FormArgument& form = forms.front();
  if (!form.path) return UsageError{"--form needs a value"};
  const std::string shown = "--form '" + VisibleText(*form.path) + "': ";
  std::string error;
  // A reader supplied by the environment takes the place of ReadFormFile; both report failure by
  // an empty result and a text in `error`.
  const std::optional<std::string> text = environment.read_form_file
                                              ? environment.read_form_file(*form.path, error)
                                              : ReadFormFile(*form.path, error);
  if (!text) return UsageError{shown + error};
  auto read = FormFileOptions(*text);
  if (const auto* mistake = std::get_if<std::string>(&read)) return UsageError{shown + *mistake};
  const auto& from_file = std::get<std::vector<FormFileOption>>(read);

  // The command line without --form, and the document's options that it does not override.
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == form.index) {
      // Without '=' the path is the next argument and has to go too, or the parser would see it as
      // an argument of its own.
      if (NameOf(arguments[i]).size() == arguments[i].size()) ++i;  // and its value
      continue;
    }
    given.push_back(arguments[i]);
  }
  const auto on_command_line = [&](std::string_view option) {
    const std::vector<std::string_view> kind = SameKind(option);
    return std::any_of(given.begin(), given.end(), [&](std::string_view argument) {
      return std::find(kind.begin(), kind.end(), NameOf(argument)) != kind.end();
    });
  };
  std::vector<std::string> expanded;
  for (const FormFileOption& option : from_file) {
    // Only options of the whole form give way to the command line. A field's options stay, and the
    // command line's are added after them.
    if (option.field.empty() && on_command_line(option.option)) continue;
    // Every option name written in this file must be one FindOption knows, because the result is
    // used at once.
    const Option& row = *FindOption(option.option);
    if (row.value_optional) {
      // An optional value is joined to the name with '=', so both make one argument; an empty
      // value leaves the name alone.
      expanded.push_back(option.value.empty() ? option.option : option.option + "=" + option.value);
      continue;
    }
    expanded.push_back(option.option);
    // An option without an argument, as its table row tells, goes in alone; its empty value would
    // otherwise become a stray argument.
    if (!row.argument.empty()) expanded.push_back(option.value);
  }
  // The views are taken only now that `expanded` is complete, since a later push_back could move
  // the strings they point to.
  std::vector<std::string_view> all(expanded.begin(), expanded.end());
  all.insert(all.end(), given.begin(), given.end());
  ParsedArguments parsed = ParseArguments(all, environment);
  if (auto* wrong = std::get_if<UsageError>(&parsed)) {
    // Each usage error gets the --form prefix, including one caused by the command line's own
    // arguments.
    wrong->message = shown + InDocumentTerms(wrong->message, from_file);
  } else if (auto* request = std::get_if<PromptRequest>(&parsed)) {
    // Tells the caller that the form was read from standard input, so its contents are already
    // used up.
    request->standard_input_taken = *form.path == "-";
  }
  return parsed;
}

// Refuses in every case and leaves the state alone: ParseWithFormFile takes --form out before
// ParseArguments runs, so the parser is not meant to meet one.
std::optional<std::string> FormFileSetter(ArgumentState&, const Option& option,
                                          std::string_view path) {
  return std::string(option.name) + " '" + VisibleText(path) + "': a form file holds no --form";
}

// `error` is written only on failure. An empty input is no failure here: it comes back as an empty
// text, which Parse then refuses as JSON.
std::optional<std::string> ReadFormFile(std::string_view path, std::string& error) {
  if (path == "-") {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    if (std::cin.bad()) {
      error = "standard input cannot be read";
      return std::nullopt;
    }
    return text;
  }
  // Binary mode keeps line endings as they are, so the byte offsets of a parse error match the
  // file.
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = "it cannot be read";
    return std::nullopt;
  }
  return text.str();
}

}  // namespace maskfield::prompt
