// The options that give a form its fields: each reads its spec, NAME|LABEL|..., into a field of
// the form, whose texts are checked once the whole command line is read.

#include <algorithm>

#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/field_requests.hpp>

namespace maskfield::prompt {

namespace {

// `spec` cut at each '|' that is not written "\|"; "\\" is one backslash, and a backslash before
// any other character stays as it is.
std::vector<std::string> SplitSpec(std::string_view spec) {
  // Starts with one empty part, so the result is never empty: there is one part more than there
  // are dividing bars, and "a||b" keeps its empty middle.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < spec.size(); ++i) {
    const char c = spec[i];
    // For example, a\|b|c gives the parts "a|b" and "c". A backslash that ends the spec has
    // nothing after it to escape and is kept.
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

// The field, once its name is known to be a shell name no other field has.
std::optional<std::string> Add(ArgumentState& state, std::string shown, FieldRequest field) {
  if (!IsShellName(field.name)) {
    return shown + ": the name " + Quoted(field.name) +
           " is not a shell variable name (letters, digits, _)";
  }
  for (const FieldRequest& other : state.fields) {
    if (other.name == field.name) return shown + ": the name is given twice";
  }
  // Both lists grow together, so that a field and the option text that gave it stand at the same
  // index.
  state.fields.push_back(std::move(field));
  state.field_options.push_back(std::move(shown));
  return std::nullopt;
}

}  // namespace

// Compares against ASCII ranges, so the locale has no say. "_2" passes; "2nd" and the empty name
// do not.
bool IsShellName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// There is no escape for a comma here, so a choice cannot contain one. An empty list gives one
// empty choice, and "a,,b" gives three.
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

// `field` arrives with its kind and maker set, and the spec fills in its texts. Only the name is
// checked here, by Add.
std::optional<std::string> AddFormField(ArgumentState& state, const Option& option,
                                        std::string_view spec, FieldRequest field) {
  std::string shown = std::string(option.name) + " " + Quoted(spec);
  const std::vector<std::string> parts = SplitSpec(spec);
  if (parts.size() < 3) return shown + ": write " + std::string(option.argument);
  // An unescaped bar in a label or mask would shift the later parts, so a fifth part is refused,
  // not ignored.
  if (parts.size() > 4) return shown + ": more than four parts (write \\| for a '|' in a text)";
  field.name = parts[0];
  field.label = parts[1];
  field.mask = parts[2];
  field.preset = parts.size() == 4 ? parts[3] : "";
  return Add(state, std::move(shown), std::move(field));
}

// SplitSpec has undone the escapes before SplitChoices cuts at commas, so a choice written x\|y
// arrives as "x|y".
std::optional<std::string> AddChoiceField(ArgumentState& state, const Option& option,
                                          std::string_view spec) {
  std::string shown = std::string(option.name) + " " + Quoted(spec);
  const std::vector<std::string> parts = SplitSpec(spec);
  if (parts.size() < 3 || parts.size() > 4)
    return shown + ": write " + std::string(option.argument);
  FieldRequest field = ChoiceRequest();
  field.name = parts[0];
  field.label = parts[1];
  field.preset = parts.size() == 4 ? parts[3] : "";
  field.choices = SplitChoices(parts[2]);
  return Add(state, std::move(shown), std::move(field));
}

// A toggle is a choice field with two fixed choices, marked by `toggle`.
std::optional<std::string> AddToggleField(ArgumentState& state, const Option& option,
                                          std::string_view spec) {
  std::string shown = std::string(option.name) + " " + Quoted(spec);
  const std::vector<std::string> parts = SplitSpec(spec);
  if (parts.size() < 2 || parts.size() > 3)
    return shown + ": write " + std::string(option.argument);
  if (parts.size() == 3 && parts[2] != "on" && parts[2] != "off") {
    return shown + ": a toggle starts \"on\" or \"off\"";
  }
  // A missing third part counts as "off". An empty one, from a spec ending in a bar, was refused
  // above.
  const bool on = parts.size() == 3 && parts[2] == "on";
  FieldRequest field = ChoiceRequest();
  field.name = parts[0];
  field.label = parts[1];
  // The preset is the text of a choice, not its index: entry 1 stands for on, entry 0 for off.
  field.preset = kToggleChoices[on ? 1 : 0];
  field.choices = kToggleChoices;
  field.toggle = true;
  return Add(state, std::move(shown), std::move(field));
}

}  // namespace maskfield::prompt
