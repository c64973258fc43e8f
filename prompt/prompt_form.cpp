#include <maskfield/prompt/prompt_form.hpp>

#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/layout.hpp>

namespace maskfield::prompt {

Form MakeForm(const PromptRequest& request) {
  Form form(PromptFormOptions(request.fields));
  for (const FieldRequest& field : request.fields) {
    std::vector<Validator> checks;
    for (const std::string& rule : field.rules) checks.push_back(ValidatorFromRule(rule));
    Validator validator = nullptr;
    if (checks.size() == 1) validator = std::move(checks.front());
    if (checks.size() > 1) validator = AllOf(std::move(checks));
    form.Add(FormField{.name = field.name,
                       .label = field.label,
                       .kind = field.kind,
                       .mask = field.mask,
                       .preset = field.preset,
                       .validator = std::move(validator),
                       .options = {.letter_case = request.letter_case}});
  }
  return form;
}

PromptOutcome RunPrompt(Console& console, const PromptRequest& request) {
  Form form = MakeForm(request);
  const FormResult result = form.Run(console);
  PromptOutcome outcome{.submitted = result.submitted};
  if (!result.submitted) return outcome;
  for (const FormFieldResult& field : result.fields) {
    outcome.values.push_back({.name = field.name, .value = field.text});
  }
  return outcome;
}

}  // namespace maskfield::prompt
