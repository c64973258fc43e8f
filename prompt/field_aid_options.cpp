/*
 * Gives string fields their typing aids: a history kept in a file, and suggestions from a list, a
 * file or the paths on disk. ApplyFieldAids checks the collected options against the fields and
 * notes in each request what it is to have. ReadHistories then loads the noted files into the
 * requests, and AddFieldAids copies history and suggestions into the options a field is built
 * from, so it has to come after both. WriteHistories adds the entered values to the same files. A
 * wrong option ends ApplyFieldAids with a message, while trouble with a history file only becomes
 * a warning.
 */
#include <maskfield/prompt/field_aid_options.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <maskfield/field/choice_list.hpp>
#include <maskfield/field/suggestions.hpp>
#include <maskfield/prompt/history_file.hpp>
#include <maskfield/prompt/result_text.hpp>
#include <maskfield/prompt/suggestion_file.hpp>

namespace maskfield::prompt {

namespace {

// The field that `argument` names (NAME=VALUE in a form, the single field otherwise) and the
// value; or the message of what is wrong.
struct Named {
  FieldRequest* field = nullptr;
  std::string_view value = {};
  std::string fault = "";
};

// `field` points into `fields`, so the vector must not grow while the result is in use, and
// `value` is a view into `argument`. Callers look at `fault` first, since `field` is null when
// that is set. Outside a form `fields` must not be empty.
Named Find(std::vector<FieldRequest>& fields, std::string_view option, std::string_view argument,
           bool form) {
  const std::string shown = std::string(option) + " " + Quoted(argument) + ": ";
  if (!form) return {.field = &fields.front(), .value = argument};
  // Only the first '=' divides: "city=a=b" gives the field city the value "a=b".
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {.fault = shown + "write NAME=VALUE in a form"};
  const std::string_view name = argument.substr(0, equals);
  const auto found = std::find_if(fields.begin(), fields.end(),
                                  [&](const FieldRequest& f) { return f.name == name; });
  if (found == fields.end()) return {.fault = shown + "no field is named " + Quoted(name)};
  return {.field = &*found, .value = argument.substr(equals + 1)};
}

// What keeps `field` from taking the option, or "".
std::string Unfit(const FieldRequest& field, std::string_view what) {
  // The maker tells a string field from the others; secret fields share that maker, so their flag
  // is tested separately below.
  if (field.make != MakeStringField) {
    return std::string(what) + " goes with a string field";
  }
  if (field.secret) return "a secret field takes no " + std::string(what);
  return "";
}

}  // namespace

// Returns the first fault, or nothing if every option fits. Requests changed before the fault stay
// changed.
std::optional<std::string> ApplyFieldAids(const ArgumentState& state,
                                          std::vector<FieldRequest>& fields, bool form) {
  if (fields.empty()) return std::nullopt;
  for (std::string_view argument : state.histories) {
    Named named = Find(fields, "--history", argument, form);
    if (!named.fault.empty()) return named.fault;
    const std::string shown = "--history " + Quoted(argument) + ": ";
    if (auto unfit = Unfit(*named.field, "history"); !unfit.empty()) return shown + unfit;
    if (named.value.empty()) return shown + "give a file";
    if (!named.field->history_file.empty()) return shown + "the field has one already";
    named.field->history_file = std::string(named.value);
  }
  // Shared by --suggest and --suggest-file, so that both keep one rule: a field has a single
  // source of suggestions, and a second one is refused, not merged.
  const auto suggest = [&](std::string_view option, std::string_view argument,
                           bool file) -> std::optional<std::string> {
    Named named = Find(fields, option, argument, form);
    if (!named.fault.empty()) return named.fault;
    const std::string shown = std::string(option) + " " + Quoted(argument) + ": ";
    if (auto unfit = Unfit(*named.field, "suggestions"); !unfit.empty()) return shown + unfit;
    if (!named.field->suggestions.empty() || named.field->suggest_paths) {
      return shown + "the field has suggestions already";
    }
    if (file) {
      auto read = ReadSuggestionFile(std::string(named.value));
      if (auto* wrong = std::get_if<std::string>(&read)) return shown + *wrong;
      named.field->suggestions = std::get<std::vector<std::string>>(std::move(read));
    } else {
      named.field->suggestions = SplitChoiceList(named.value);
      // Empty items go before the test for emptiness below, so a list of nothing but empty items
      // is refused.
      std::erase(named.field->suggestions, "");
    }
    if (named.field->suggestions.empty()) return shown + "there are no suggestions";
    return std::nullopt;
  };
  for (std::string_view argument : state.suggestions) {
    if (auto wrong = suggest("--suggest", argument, false)) return wrong;
  }
  for (std::string_view argument : state.suggestion_files) {
    if (auto wrong = suggest("--suggest-file", argument, true)) return wrong;
  }
  for (std::string_view name : state.path_suggestions) {
    const std::string shown = "--suggest-paths" + (name.empty() ? "" : " " + Quoted(name)) + ": ";
    if (form && name.empty()) return shown + "write --suggest-paths=NAME in a form";
    if (!form && !name.empty()) {
      return shown + "NAME names a form's field; the single field takes --suggest-paths alone";
    }
    // Outside a form `name` is empty by now, and the predicate accepts the first field.
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const FieldRequest& f) { return !form || f.name == name; });
    if (found == fields.end()) return shown + "no field is named " + Quoted(name);
    if (auto unfit = Unfit(*found, "suggestions"); !unfit.empty()) return shown + unfit;
    if (!found->suggestions.empty() || found->suggest_paths) {
      return shown + "the field has suggestions already";
    }
    found->suggest_paths = true;
  }
  return std::nullopt;
}

void AddFieldAids(const FieldRequest& field, bool alone, StringFieldOptions& options) {
  options.history = field.history;
  options.history_on_arrows = alone;
  // With neither source, `options.suggest` stays as the caller left it.
  if (field.suggest_paths) {
    const char* home = std::getenv("HOME");
    options.suggest = SuggestPaths(".", home != nullptr ? home : "");
  } else if (!field.suggestions.empty()) {
    options.suggest = SuggestFrom(field.suggestions);
  }
}

std::vector<std::string> ReadHistories(std::vector<FieldRequest>& fields) {
  std::vector<std::string> warnings;
  for (FieldRequest& field : fields) {
    if (field.history_file.empty()) continue;
    HistoryRead read = ReadHistory(field.history_file);
    if (read.fault) warnings.push_back(*read.fault);
    // Entries are taken even beside a fault, so whatever was read is still offered.
    field.history = std::move(read.entries);
  }
  return warnings;
}

std::vector<std::string> WriteHistories(const std::vector<FieldRequest>& fields,
                                        const std::vector<NamedValue>& values) {
  std::vector<std::string> warnings;
  // Field i and value i belong together, so both lists must be in the same order; the shorter one
  // ends the loop.
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    if (fields[i].history_file.empty() || values[i].value.empty()) continue;
    if (auto fault = AddToHistory(fields[i].history_file, values[i].value)) {
      warnings.push_back(*fault);
    }
  }
  return warnings;
}

}  // namespace maskfield::prompt
