#include <maskfield/field/edit.hpp>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include "utf8.hpp"

namespace maskfield {

EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options) {
  StringField field(ScreenText(mask, "mask", "EditString"),
                    ScreenText(value, "value", "EditString"), options);
  EditResult result;
  result.exit_key = EditOnConsole(console, field);
  result.text = ProgramText(field.Text(), "EditString");
  result.formatted = ProgramText(field.Shown(), "EditString");
  return result;
}

EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options) {
  NumericField field(ScreenText(mask, "mask", "EditNumber"),
                     ScreenText(value, "value", "EditNumber"), options);
  EditResult result;
  result.exit_key = EditOnConsole(console, field);
  result.text = ProgramText(field.Text(), "EditNumber");
  result.formatted = ProgramText(field.ValueArgument(), "EditNumber");
  return result;
}

}  // namespace maskfield
