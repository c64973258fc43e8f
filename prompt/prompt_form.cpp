#include <maskfield/prompt/prompt_form.hpp>

#include <maskfield/field/choice_list.hpp>
#include <maskfield/field/date_field.hpp>
#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/date_and_choice_fields.hpp>
#include <maskfield/prompt/field_aid_options.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/text_area_request.hpp>

namespace maskfield::prompt {

Form MakeForm(const PromptRequest& request, Date today) {
  FormOptions options = PromptFormOptions(request.fields);
  options.label_colours = request.colours.label;
  options.message_colours = request.colours.message;
  Form form(options);
  for (const FieldRequest& field : request.fields) {
    std::vector<Validator> checks;
    for (const std::string& rule : field.rules) {
      checks.push_back(ValidatorFromRule(rule, field.message));
    }
    Validator validator = nullptr;
    if (checks.size() == 1) validator = std::move(checks.front());
    if (checks.size() > 1) validator = AllOf(std::move(checks));
    if (validator && field.optional) validator = Optional(std::move(validator));
    // Only a real date leaves a date field.
    if (field.kind == FieldKind::Date) {
      Validator real = RealDateIn(field.mask);
      validator = validator ? AllOf({std::move(real), std::move(validator)}) : std::move(real);
    }
    const FieldOptions options{.colours = request.colours.field,
                               .done_colours = request.colours.done};
    StringFieldOptions string_options{.letter_case = request.letter_case,
                                      .placeholder = field.placeholder,
                                      .placeholder_colours = request.colours.placeholder};
    if (field.secret) string_options.secret = U'*';
    AddFieldAids(field, request.fields.size() == 1, string_options);
    form.Add(
        FormField{.name = field.name,
                  .label = field.label,
                  .field = MakeField(field,
                                     {.options = options,
                                      .string_options = string_options,
                                      .numeric_options = {.number_format = request.number_format}},
                                     today, request.fields.size() == 1),
                  .hint = field.hint,
                  .validator = std::move(validator)});
  }
  return form;
}

std::unique_ptr<Field> MakeField(const FieldRequest& request, const FieldSettings& settings,
                                 Date today, bool alone) {
  if (request.make != nullptr) return request.make(request, settings);
  const FieldOptions& options = settings.options;
  switch (request.kind) {
    case FieldKind::Date:
      return MakeDateField(request, options, today, alone);
    case FieldKind::MultiChoice:
      return MakeMultiChoiceField(request, options);
    case FieldKind::Number:
      return std::make_unique<NumericField>(request.mask, request.preset, settings.numeric_options,
                                            options);
    case FieldKind::Choice:
      return std::make_unique<ChoiceField>(request.choices, request.preset, options);
    case FieldKind::Text:
      return MakeTextArea(request, options);
    case FieldKind::String:
      break;
  }
  return std::make_unique<StringField>(request.mask, request.preset, settings.string_options,
                                       options);
}

std::vector<NamedValue> PromptValues(const PromptRequest& request, const FormResult& result) {
  std::vector<NamedValue> values;
  for (std::size_t i = 0; i < result.fields.size(); ++i) {
    const FormFieldResult& field = result.fields[i];
    // A toggle says whether it is on.
    const bool toggle = request.fields[i].toggle;
    const FieldKind kind = request.fields[i].kind;
    NamedValue value{.name = field.name,
                     .value = toggle ? (field.text == kToggleChoices[1] ? "1" : "0") : field.text,
                     .number = kind == FieldKind::Number,
                     .toggle = toggle};
    if (kind == FieldKind::Date) value.value = WrittenDate(field.text, request.date_output);
    if (kind == FieldKind::MultiChoice) {
      value.items = field.text.empty() ? std::vector<std::string>{} : SplitChoiceList(field.text);
    }
    values.push_back(std::move(value));
  }
  return values;
}

PromptOutcome RunPrompt(Console& console, const PromptRequest& request) {
  Form form = MakeForm(request, DateOfConsoleText(console.TodaysDate()).value_or(Date{2000, 1, 1}));
  // What the form leaves blank is in the terminal's own colours too.
  console.SetLook(Colour::Default, Colour::Default, {});
  console.ClearScreen();
  const FormResult result = form.Run(console);
  PromptOutcome outcome{.submitted = result.submitted};
  if (result.submitted) outcome.values = PromptValues(request, result);
  return outcome;
}

}  // namespace maskfield::prompt
