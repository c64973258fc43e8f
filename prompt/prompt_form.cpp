#include <maskfield/prompt/prompt_form.hpp>

#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/layout.hpp>

namespace maskfield::prompt {

Form MakeForm(const PromptRequest& request) {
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
    FieldOptions options{.letter_case = request.letter_case,
                         .colours = request.colours.field,
                         .done_colours = request.colours.done,
                         .placeholder = field.placeholder,
                         .placeholder_colours = request.colours.placeholder,
                         .number_format = request.number_format};
    if (field.secret) options.secret = U'*';
    form.Add(FormField{.name = field.name,
                       .label = field.label,
                       .field = MakeField(field, std::move(options)),
                       .hint = field.hint,
                       .validator = std::move(validator)});
  }
  return form;
}

std::unique_ptr<Field> MakeField(const FieldRequest& request, FieldOptions options) {
  if (request.make != nullptr) return request.make(request, std::move(options));
  switch (request.kind) {
    case FieldKind::Number:
      return std::make_unique<NumericField>(request.mask, request.preset, std::move(options));
    case FieldKind::Choice:
      return std::make_unique<ChoiceField>(request.choices, request.preset, std::move(options));
    case FieldKind::String:
      break;
  }
  return std::make_unique<StringField>(request.mask, request.preset, std::move(options));
}

std::vector<NamedValue> PromptValues(const PromptRequest& request, const FormResult& result) {
  std::vector<NamedValue> values;
  for (std::size_t i = 0; i < result.fields.size(); ++i) {
    const FormFieldResult& field = result.fields[i];
    // A toggle says whether it is on.
    const bool toggle = request.fields[i].toggle;
    values.push_back({.name = field.name,
                      .value = toggle ? (field.text == kToggleChoices[1] ? "1" : "0") : field.text,
                      .number = request.fields[i].kind == FieldKind::Number,
                      .toggle = toggle});
  }
  return values;
}

PromptOutcome RunPrompt(Console& console, const PromptRequest& request) {
  Form form = MakeForm(request);
  // What the form leaves blank is in the terminal's own colours too.
  console.SetLook(kTerminalColour, kTerminalColour, {});
  console.ClearScreen();
  const FormResult result = form.Run(console);
  PromptOutcome outcome{.submitted = result.submitted};
  if (result.submitted) outcome.values = PromptValues(request, result);
  return outcome;
}

}  // namespace maskfield::prompt
