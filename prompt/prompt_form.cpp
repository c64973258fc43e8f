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
                         .number_format = request.number_format};
    if (field.secret) options.secret = U'*';
    form.Add(FormField{.name = field.name,
                       .label = field.label,
                       .kind = field.kind,
                       .mask = field.mask,
                       .preset = field.preset,
                       .choices = field.choices,
                       .hint = field.hint,
                       .validator = std::move(validator),
                       .options = std::move(options)});
  }
  return form;
}

PromptOutcome RunPrompt(Console& console, const PromptRequest& request) {
  Form form = MakeForm(request);
  // What the form leaves blank is in the terminal's own colours too.
  console.SetLook(Colour::Default, Colour::Default, {});
  console.ClearScreen();
  const FormResult result = form.Run(console);
  PromptOutcome outcome{.submitted = result.submitted};
  if (!result.submitted) return outcome;
  for (std::size_t i = 0; i < result.fields.size(); ++i) {
    const FormFieldResult& field = result.fields[i];
    // A toggle says whether it is on.
    const bool toggle = request.fields[i].toggle;
    outcome.values.push_back(
        {.name = field.name,
         .value = toggle ? (field.text == kToggleChoices[1] ? "1" : "0") : field.text,
         .number = request.fields[i].kind == FieldKind::Number});
  }
  return outcome;
}

}  // namespace maskfield::prompt
