#pragma once
// Everything a field's core is told, the options of every kind and of its own kind together: what
// VARLOSTR and VARLONUM fill in directly and the field objects put together from theirs.

#include <functional>
#include <optional>
#include <string>

#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {

struct CoreOptions {
  LetterCase letter_case = LetterCase::AsTyped;
  Colours colours = kFieldColours;
  Colours done_colours = kDoneColours;
  bool first_key_clears = true;
  char32_t blank = U'\0';
  bool ascii_only = false;
  std::optional<char32_t> secret = std::nullopt;
  std::string placeholder = "";
  std::optional<Colours> placeholder_colours = std::nullopt;
  NumberFormat number_format = {};
  Editing editing = Editing::TextBox;  // VARLOSTR and VARLONUM edit as Classic whatever it says
};

// The common options, with nothing of any kind's own.
inline CoreOptions CoreOptionsOf(const FieldOptions& common) {
  return {.colours = common.colours, .done_colours = common.done_colours};
}

inline CoreOptions CoreOptionsOf(const StringFieldOptions& kind, const FieldOptions& common) {
  CoreOptions options = CoreOptionsOf(common);
  options.letter_case = kind.letter_case;
  options.first_key_clears = kind.first_key_clears;
  options.blank = kind.blank;
  options.ascii_only = kind.ascii_only;
  options.secret = kind.secret;
  options.placeholder = kind.placeholder;
  options.placeholder_colours = kind.placeholder_colours;
  options.editing = kind.editing;
  return options;
}

inline CoreOptions CoreOptionsOf(const NumericFieldOptions& kind, const FieldOptions& common) {
  CoreOptions options = CoreOptionsOf(common);
  options.first_key_clears = kind.first_key_clears;
  options.blank = kind.blank;
  options.number_format = kind.number_format;
  options.editing = kind.editing;
  return options;
}

}  // namespace maskfield
