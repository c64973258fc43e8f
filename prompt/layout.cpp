#include <maskfield/prompt/layout.hpp>

#include <algorithm>

#include <maskfield/prompt/prompt_form.hpp>

namespace maskfield::prompt {

FormOptions PromptFormOptions(const std::vector<FieldRequest>& requests,
                              const std::vector<FormField>& fields) {
  // A message line for the checks' messages (a kind may check its fields itself) and the hints.
  const bool checked = std::any_of(requests.begin(), requests.end(), [](const FieldRequest& field) {
    return !field.rules.empty() || !field.hint.empty() || field.check != nullptr;
  });
  int rows = 0;  // the rows the fields take, one each but a field of several rows
  for (const FormField& field : fields) rows += field.field->height();
  return FormOptions{.first_row = 1,
                     .label_column = 1,
                     .label_gap = 1,
                     .message_row = checked ? rows + 1 : 0,
                     .label_colours = kLabelColours,
                     .message_colours = kMessageColours,
                     // Laid out for the largest screen: the form takes its terminal's size when it
                     // runs, and the terminal has been found large enough by then.
                     .rows = kMaximumRows,
                     .columns = kMaximumColumns};
}

Layout LayOut(const std::vector<FieldRequest>& fields, const NumberFormat& number_format) {
  std::vector<FormField> form_fields;
  for (const FieldRequest& field : fields) {
    // The width alone counts: the field is made without its preset.
    FieldRequest shape = field;
    shape.preset = "";
    form_fields.push_back(
        {.label = field.label,
         .field = field.make(shape, {.numeric_options = {.number_format = number_format}})});
  }
  const FormOptions options = PromptFormOptions(fields, form_fields);
  const FormLayout form = LayOutForm(options, form_fields);
  Layout layout;
  for (const FormPlace& place : form.places) {
    layout.places.push_back({.row = place.row, .field_column = place.column});
  }
  layout.message_row = options.message_row;
  layout.rows = form.extent.rows;
  // Rows a field opens below its own, such as a date's calendar, must be there too.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    layout.rows = std::max(layout.rows, layout.places[i].row + fields[i].rows_below);
  }
  layout.width = form.extent.columns;
  return layout;
}

}  // namespace maskfield::prompt
