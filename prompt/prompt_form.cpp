/*
 * Builds the form from a request, runs it and collects the answers. RunPrompt calls MakeForm,
 * which makes one form field per requested field in the same order, then lets the form run on the
 * console. If the time runs out and the request says to submit, EveryCheckPasses decides whether
 * what stands may go through. PromptValues pairs results with requests by index, so that order
 * must be kept.
 */
#include <maskfield/prompt/prompt_form.hpp>

#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/field_aid_options.hpp>
#include <maskfield/prompt/layout.hpp>

namespace maskfield::prompt {

namespace {

// The checks of `field`: the kind's own first, then the rules, which a blank passes when the
// field is optional.
Validator FieldValidator(const FieldRequest& field) {
  std::vector<Validator> checks;
  for (const std::string& rule : field.rules) {
    checks.push_back(ValidatorFromRule(rule, field.message));
  }
  Validator validator = nullptr;
  if (checks.size() == 1) validator = std::move(checks.front());
  if (checks.size() > 1) validator = AllOf(std::move(checks));
  // Optional wraps the rules alone. The kind's own check is joined on afterwards, so a blank still
  // has to pass it.
  if (validator && field.optional) validator = Optional(std::move(validator));
  if (field.check != nullptr) {
    Validator own = field.check(field);
    validator = validator ? AllOf({std::move(own), std::move(validator)}) : std::move(own);
  }
  return validator;
}

// Whether every field of `form` passes its checks as it stands.
bool EveryCheckPasses(const PromptRequest& request, const Form& form) {
  for (std::size_t i = 0; i < request.fields.size(); ++i) {
    const Validator validator = FieldValidator(request.fields[i]);
    // Null when the field has neither rules nor a check of its own, so there is nothing to fail.
    if (!validator) continue;
    const Field& field = form.field(i);
    const std::string text = field.Text(), shown = field.Shown(), mask = field.mask();
    // An empty message from the validator means the text passed.
    if (!validator({.label = request.fields[i].label,
                    .text = text,
                    .formatted = shown,
                    .mask = mask,
                    .numeric = field.numeric()})
             .empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

Form MakeForm(const PromptRequest& request, Date today) {
  std::vector<FormField> fields;
  for (const FieldRequest& field : request.fields) {
    Validator validator = FieldValidator(field);
    const FieldOptions options{.colours = request.colours.field,
                               .done_colours = request.colours.done};
    StringFieldOptions string_options{.letter_case = request.letter_case,
                                      .placeholder = field.placeholder,
                                      .placeholder_colours = request.colours.placeholder};
    if (field.secret) string_options.secret = U'*';
    const bool alone = request.fields.size() == 1;
    AddFieldAids(field, alone, string_options);
    fields.push_back(FormField{
        .name = field.name,
        .label = field.label,
        .field = field.make(field, {.options = options,
                                    .string_options = string_options,
                                    .numeric_options = {.number_format = request.number_format},
                                    .today = today,
                                    .alone = alone}),
        .hint = field.hint,
        .validator = std::move(validator)});
  }
  // Reads the finished fields, so it must come before the loop below moves them into the form.
  FormOptions options = PromptFormOptions(request.fields, fields);
  options.label_colours = request.colours.label;
  options.message_colours = request.colours.message;
  options.shortest_label = kShortestLabel;
  Form form(options);
  for (FormField& field : fields) form.Add(std::move(field));
  return form;
}

std::vector<NamedValue> PromptValues(const PromptRequest& request, const Form& form) {
  const FormResult result = form.Result();
  std::vector<NamedValue> values;
  // The index ties result, request and form field together, as MakeForm added them in request
  // order.
  for (std::size_t i = 0; i < result.fields.size(); ++i) {
    const FormFieldResult& field = result.fields[i];
    const FieldRequest& asked = request.fields[i];
    // A toggle says whether it is on.
    NamedValue value{
        .name = field.name,
        .value = asked.toggle ? (field.text == kToggleChoices[1] ? "1" : "0") : field.text,
        .number = form.field(i).numeric(),
        .toggle = asked.toggle};
    // The hook gets the finished value, a toggle already turned into 1 or 0, before it is stored.
    if (asked.write != nullptr) asked.write(request, value);
    values.push_back(std::move(value));
  }
  return values;
}

PromptOutcome RunPrompt(Console& console, const PromptRequest& request) {
  // A console date that cannot be read falls back to 1 January 2000, so the fields get a date
  // either way.
  Form form = MakeForm(request, DateOfConsoleText(console.TodaysDate()).value_or(Date{2000, 1, 1}));
  // What the form leaves blank is in the terminal's own colours too.
  console.SetLook(Colour::Default, Colour::Default, {});
  console.ClearScreen();
  bool submitted = false;
  try {
    submitted = form.Run(console).submitted;
  } catch (const TimeLimitPassed&) {
    // The form lives outside the try block, so what was typed is still there to check. The
    // exception goes on to the caller unless the limit submits and all checks pass.
    if (request.on_timeout != OnTimeout::kSubmit || !EveryCheckPasses(request, form)) throw;
    submitted = true;
  }
  PromptOutcome outcome{.submitted = submitted};
  // A form left without submitting gives an outcome with no values.
  if (submitted) outcome.values = PromptValues(request, form);
  return outcome;
}

}  // namespace maskfield::prompt
