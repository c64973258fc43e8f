/*
 * Runs a single string or numeric edit at the console's cursor and returns its result. EditString
 * and EditNumber each build a field that lives for the one call; Edit checks that it fits, runs it
 * to its exit key and reads its text.
 */
#include <maskfield/field/edit.hpp>

#include <stdexcept>
#include <string>

#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {
namespace {

// A field typed past the last column would be typed blind: it must fit on its row.
void CheckFits(const Console& console, const Field& field, std::string_view place) {
  const int width = field.width();
  const int column = console.CursorColumn();
  // Columns count from 1: on 80 columns a field 10 wide fits from column 71, ending at 80, but
  // from 72 only 80 + 1 - 72 = 9 columns are left.
  if (column + width - 1 <= console.columns()) return;
  throw std::invalid_argument(std::string(place) + ": the mask \"" + VisibleText(field.mask()) +
                              "\" is " + std::to_string(width) + " columns wide, and from column " +
                              std::to_string(column) + " only " +
                              std::to_string(console.columns() + 1 - column) + " fit on the row");
}

EditResult Edit(Console& console, Field& field, std::string_view place) {
  // Before anything is drawn, so a field that is too wide leaves the screen as it was.
  CheckFits(console, field, place);
  EditResult result;
  result.exit_key = EditOnConsole(console, field);
  result.text = field.Text();
  return result;
}

}  // namespace

EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const StringFieldOptions& kind, ExitKeys exit_keys,
                      const FieldOptions& options) {
  StringField field(mask, value, kind, options, exit_keys);
  EditResult result = Edit(console, field, "EditString");
  result.formatted = field.Shown();
  return result;
}

EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const NumericFieldOptions& kind, ExitKeys exit_keys,
                      const FieldOptions& options) {
  NumericField field(mask, value, kind, options, exit_keys);
  EditResult result = Edit(console, field, "EditNumber");
  // The numeric field gives its value argument here, where the string field gives its shown text.
  result.formatted = field.ValueArgument();
  return result;
}

}  // namespace maskfield
