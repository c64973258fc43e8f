/*
 * Makes date and multi-choice fields for the prompt, finds faults in their input and puts their
 * results into output form. Layouts and choices are checked by building a library type from them
 * and turning its std::invalid_argument into a message; nullopt means no fault. A layout has to
 * pass DateLayoutFault before the other date functions read with it, since they let that exception
 * through.
 */
#include <maskfield/prompt/date_and_choice_fields.hpp>

#include <algorithm>
#include <stdexcept>

#include <maskfield/console/utf8.hpp>
#include <maskfield/field/choice_list.hpp>
#include <maskfield/field/date_field.hpp>
#include <maskfield/field/date_format.hpp>
#include <maskfield/field/multi_choice_field.hpp>
#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/layout.hpp>

namespace maskfield::prompt {

namespace {

constexpr std::string_view kToday = "today";

std::string Plain(std::string_view message) {
  // The library's messages name their class ("DateField: ..."); the prompt names its option.
  const std::size_t colon = message.find(": ");
  // Only a prefix without a space counts as a class name: "DateField: bad mask" loses it, while
  // "the mask: bad" stays whole.
  if (colon != std::string_view::npos && message.substr(0, colon).find(' ') == std::string::npos) {
    message.remove_prefix(colon + 2);
  }
  return std::string(message);
}

std::optional<Date> PresetDate(const FieldRequest& field, Date today) {
  if (field.preset.empty()) return std::nullopt;
  if (field.preset == kToday) return today;
  // A preset that does not read under the mask gives nullopt here just like an empty one;
  // DatePresetFault is what tells the two apart.
  return DateFormat(field.mask).Read(field.preset);
}

}  // namespace

std::optional<std::string> DateLayoutFault(const FieldRequest& field) {
  try {
    DateFormat{field.mask};
  } catch (const std::invalid_argument& wrong) {
    return Plain(wrong.what());
  }
  return std::nullopt;
}

std::optional<std::string> DatePresetFault(const FieldRequest& field) {
  if (field.preset.empty() || field.preset == kToday) return std::nullopt;
  if (DateFormat(field.mask).Read(field.preset)) return std::nullopt;
  return "the preset is no real date laid out as " + field.mask + " (or today)";
}

std::optional<std::string> MultiChoicesFault(const FieldRequest& field) {
  try {
    MultiChoiceRow row(field.choices);
  } catch (const std::invalid_argument& wrong) {
    return Plain(wrong.what());
  }
  return std::nullopt;
}

std::optional<std::string> MultiChoicePresetFault(const FieldRequest& field) {
  if (field.preset.empty()) return std::nullopt;
  try {
    // Bad choices throw here too, so MultiChoicesFault has to run first if the message is to blame
    // the preset alone.
    MultiChoiceRow row(field.choices, SplitChoiceList(field.preset));
  } catch (const std::invalid_argument& wrong) {
    return Plain(wrong.what());
  }
  return std::nullopt;
}

std::unique_ptr<Field> MakeDateField(const FieldRequest& field, const FieldSettings& settings) {
  return std::make_unique<DateField>(field.mask, PresetDate(field, settings.today), settings.today,
                                     settings.options,
                                     DateFieldOptions{.arrows_step = settings.alone});
}

std::unique_ptr<Field> MakeMultiChoiceField(const FieldRequest& field,
                                            const FieldSettings& settings) {
  return std::make_unique<MultiChoiceField>(
      field.choices,
      field.preset.empty() ? std::vector<std::string>{} : SplitChoiceList(field.preset),
      settings.options);
}

FieldRequest DateRequest() {
  return {.kind = FieldKind::Date,
          .make = MakeDateField,
          // Only a real date leaves a date field.
          .check = [](const FieldRequest& field) { return RealDateIn(field.mask); },
          .rows_below = kCalendarRows,
          .write =
              [](const PromptRequest& prompt, NamedValue& value) {
                value.value = WrittenDate(value.value, prompt.date_output);
              }};
}

FieldRequest MultiChoiceRequest() {
  return {.kind = FieldKind::MultiChoice,
          .make = MakeMultiChoiceField,
          .write = [](const PromptRequest&, NamedValue& value) {
            value.items =
                value.value.empty() ? std::vector<std::string>{} : SplitChoiceList(value.value);
          }};
}

std::string WrittenDate(const std::string& iso, std::string_view layout) {
  // With the layout dd/mm/yyyy, 2024-03-09 comes back as 09/03/2024; an empty layout, or text that
  // does not read as yyyy-mm-dd, leaves the value as it is.
  if (layout.empty() || iso.empty()) return iso;
  static const DateFormat kIso("yyyy-mm-dd");
  const std::optional<Date> date = kIso.Read(iso);
  return date ? DateFormat(layout).Write(*date) : iso;
}

std::optional<std::string> AddMultiChoiceField(ArgumentState& state, const Option& option,
                                               std::string_view spec) {
  // NAME|LABEL|CHOICES reads as a choice field's does; only the kind and the escapes differ.
  const std::size_t before = state.fields.size();
  if (auto wrong = AddChoiceField(state, option, spec)) return wrong;
  // AddChoiceField can report no fault and still add no field; back() would then be an earlier
  // field, or nothing at all.
  if (state.fields.size() == before) return std::nullopt;
  FieldRequest& field = state.fields.back();
  // Only three members are taken over, so whatever else AddChoiceField set stays; a callback newly
  // given to MultiChoiceRequest must be copied here as well.
  const FieldRequest kind = MultiChoiceRequest();
  field.kind = kind.kind;
  field.make = kind.make;
  field.write = kind.write;
  // The choice field's cut at every ',' joins back into the list as given, which is read again
  // with "\," inside a choice.
  std::string list;
  for (std::size_t i = 0; i < field.choices.size(); ++i) list += (i ? "," : "") + field.choices[i];
  field.choices = SplitChoiceList(list);
  return std::nullopt;
}

}  // namespace maskfield::prompt
