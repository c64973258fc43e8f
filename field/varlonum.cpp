#include <maskfield/field/varlonum.hpp>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/internal/console_edit.hpp>
#include <maskfield/field/internal/numeric_editor.hpp>
#include <maskfield/field/internal/text_limit.hpp>

namespace maskfield {

// The blocking loop over a numeric field with the editor's own choices: the shared field colours,
// a first digit replacing the preset, and silence on refused keys.
std::string VARLONUM(Console& console, std::string& value, const std::string& mask,
                     std::int16_t& ExitCode, const std::int16_t& ExitOnUp,
                     const std::int16_t& ExitOnPgUp, const std::int16_t& ExitOnDown,
                     const std::int16_t& ExitOnPgDn, const std::int16_t& ExitOnEnter,
                     const std::int16_t& ExitOnTab, const std::int16_t& ExitOnEsc) {
  CheckTextLength(mask, "mask", "VARLONUM");
  CheckTextLength(value, "value", "VARLONUM");
  ExitCode = 0;
  CoreOptions options;
  options.colours = PcColours(FieldFore, FieldBack);
  const ExitKeys exit_keys = EnabledKeys(
      {ExitOnUp, ExitOnPgUp, ExitOnDown, ExitOnPgDn, ExitOnEnter, ExitOnTab, ExitOnEsc});
  options.ascii_only = true;
  NumericEditor field(mask, value, options, exit_keys);
  return EditCallersValue(console, field, value, ExitCode);
}

}  // namespace maskfield
