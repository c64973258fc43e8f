#include <maskfield/field/varlostr.hpp>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/internal/console_edit.hpp>
#include <maskfield/field/internal/string_editor.hpp>
#include <maskfield/field/internal/text_limit.hpp>

namespace maskfield {

// The blocking loop over a string field with the editor's own choices: the shared field colours,
// the first key clearing, typing only the codes 32-126, and silence on refused keys.
std::string VARLOSTR(Console& console, std::string& value, const std::string& mask,
                     const std::int16_t& CaseMode, std::int16_t& ExitCode,
                     const std::int16_t& ExitOnUp, const std::int16_t& ExitOnPgUp,
                     const std::int16_t& ExitOnDown, const std::int16_t& ExitOnPgDn,
                     const std::int16_t& ExitOnEnter, const std::int16_t& ExitOnTab,
                     const std::int16_t& ExitOnEsc) {
  CheckTextLength(mask, "mask", "VARLOSTR");
  CheckTextLength(value, "value", "VARLOSTR");
  ExitCode = 0;
  CoreOptions options;
  options.colours = PcColours(FieldFore, FieldBack);
  const ExitKeys exit_keys = EnabledKeys(
      {ExitOnUp, ExitOnPgUp, ExitOnDown, ExitOnPgDn, ExitOnEnter, ExitOnTab, ExitOnEsc});
  // Any case mode other than 1 and 2 keeps typed letters as they are.
  options.letter_case = CaseMode == 1   ? LetterCase::Upper
                        : CaseMode == 2 ? LetterCase::Lower
                                        : LetterCase::AsTyped;
  options.ascii_only = true;
  StringEditor field(mask, value, options, exit_keys);
  return EditCallersValue(console, field, value, ExitCode);
}

}  // namespace maskfield
