#include <maskfield/prompt/layout.hpp>

#include <algorithm>

#include <maskfield/prompt/prompt_form.hpp>
#include <maskfield/prompt/text_area_request.hpp>

namespace maskfield::prompt {

namespace {

// The rows the fields take, one each but a text area's.
int FieldRows(const std::vector<FieldRequest>& fields) {
  int rows = 0;
  for (const FieldRequest& field : fields) {
    const auto area = field.kind == FieldKind::Text ? ParseTextAreaSize(field.mask) : std::nullopt;
    rows += area ? area->rows : 1;
  }
  return rows;
}

}  // namespace

FormOptions PromptFormOptions(const std::vector<FieldRequest>& fields) {
  // A message line for the checks' messages (a date field checks its date) and the hints.
  const bool checked = std::any_of(fields.begin(), fields.end(), [](const FieldRequest& field) {
    return !field.rules.empty() || !field.hint.empty() || field.kind == FieldKind::Date;
  });
  return FormOptions{.first_row = 1,
                     .label_column = 1,
                     .label_gap = 1,
                     .message_row = checked ? FieldRows(fields) + 1 : 0,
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
         .field = MakeField(shape, {.numeric_options = {.number_format = number_format}})});
  }
  const FormOptions options = PromptFormOptions(fields);
  const FormLayout form = LayOutForm(options, form_fields);
  Layout layout;
  for (const FormPlace& place : form.places) {
    layout.places.push_back({.row = place.row, .field_column = place.column});
  }
  layout.message_row = options.message_row;
  layout.rows = form.extent.rows;
  // A date field's calendar opens on the rows below it.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == FieldKind::Date) {
      layout.rows = std::max(layout.rows, layout.places[i].row + kCalendarRows);
    }
  }
  layout.width = form.extent.columns;
  return layout;
}

}  // namespace maskfield::prompt
