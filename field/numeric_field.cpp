#include <maskfield/field/numeric_field.hpp>

#include <memory>
#include <stdexcept>
#include <utility>

#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/internal/number_core.hpp>
#include <maskfield/field/mask_check.hpp>

namespace maskfield {
namespace {

std::unique_ptr<FieldCore> MakeEditor(std::string_view mask, std::string_view preset,
                                      const FieldOptions& options, ExitKeys exit_keys) {
  if (const std::optional<std::string> fault = NumericMaskFault(mask)) {
    throw std::invalid_argument("NumericField: " + *fault);
  }
  if (const std::string fault = NumberFormatFault(options.number_format); !fault.empty()) {
    throw std::invalid_argument("NumericField: " + fault);
  }
  const std::string number = NumberInput(preset, options.number_format);
  return std::make_unique<NumberCore>(ScreenText(mask, "mask", "NumericField"),
                                      ScreenText(number, "value", "NumericField"), options,
                                      exit_keys);
}

}  // namespace

int NumericFieldWidth(std::string_view mask, const NumberFormat& format) {
  return int(MakeEditor(mask, "", {.number_format = format}, {})->mask().size());
}

NumericField::NumericField(std::string_view mask, std::string_view preset, FieldOptions options,
                           ExitKeys exit_keys)
    : CoreField(std::string(mask), options, MakeEditor(mask, preset, options, exit_keys),
                exit_keys) {}

std::string NumericField::ValueArgument() const {
  return ProgramText(core().ValueArgument());
}

}  // namespace maskfield
