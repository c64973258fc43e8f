#pragma once
// Where the prompt's fields go on its rows, as its form lays them out: one field a row, in the
// order given, each label at the left and the fields in one column after the longest label; a
// row for messages below them when any field has a check.

#include <vector>

#include <maskfield/console/screen_model.hpp>

#include <maskfield/field/form.hpp>
#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

struct FieldPlace {
  int row = 1;           // 1-based, from the prompt's first row
  int field_column = 1;  // where the field's first character goes; the label starts in column 1
};

struct Layout {
  std::vector<FieldPlace> places;  // one per field, in order
  int message_row = 0;             // 0: no message row
  int rows = 0;                    // the rows the prompt takes, message row included
  int width = 0;                   // the columns the widest row takes
};

// The rows a month's calendar may take below a date field: the month, the weekdays, six weeks.
inline constexpr int kCalendarRows = 8;

// The widest a prompt can be: the widest screen. The terminal it runs on decides at the start
// what fits.
inline constexpr int kMaximumWidth = kMaximumColumns;

// The options of the prompt's form of `requests`, whose fields are `fields`: from row 1 and
// column 1, and the message row below the fields' rows.
FormOptions PromptFormOptions(const std::vector<FieldRequest>& requests,
                              const std::vector<FormField>& fields);
// `fields`' texts are those of a parsed request (the screen can show them).
Layout LayOut(const std::vector<FieldRequest>& fields, const NumberFormat& number_format = {});

}  // namespace maskfield::prompt
