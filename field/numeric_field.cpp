/*
 * Builds the numeric field over a NumberCore, refusing a faulty mask, format or preset before the
 * field exists, and takes its value argument from that core.
 */
#include <maskfield/field/numeric_field.hpp>

#include <memory>
#include <stdexcept>
#include <utility>

#include <maskfield/field/internal/core_options.hpp>
#include <maskfield/field/internal/number_core.hpp>
#include <maskfield/field/mask_check.hpp>

namespace maskfield {
namespace {

std::unique_ptr<FieldCore> MakeEditor(std::string_view mask, std::string_view preset,
                                      const CoreOptions& options, ExitKeys exit_keys) {
  // The mask is checked before the format, so its fault is the one reported when both are wrong.
  if (const std::optional<std::string> fault = NumericMaskFault(mask)) {
    throw std::invalid_argument("NumericField: " + *fault);
  }
  if (const std::string fault = NumberFormatFault(options.number_format); !fault.empty()) {
    throw std::invalid_argument("NumericField: " + fault);
  }
  // Preset faults surface only in the core's constructor; they are rethrown as the same type to
  // carry the same prefix.
  try {
    return std::make_unique<NumberCore>(mask, preset, options, exit_keys);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(std::string("NumericField: ") + error.what());
  }
}

}  // namespace

int NumericFieldWidth(std::string_view mask, const NumberFormat& format) {
  // Builds a whole core with an empty preset just to measure it, so a faulty mask or format throws
  // here too.
  return MakeEditor(mask, "", CoreOptions{.number_format = format}, {})->width();
}

NumericField::NumericField(std::string_view mask, std::string_view preset, NumericFieldOptions kind,
                           FieldOptions options, ExitKeys exit_keys)
    : CoreField(std::string(mask), options,
                MakeEditor(mask, preset, CoreOptionsOf(kind, options), exit_keys), exit_keys) {}

std::string NumericField::ValueArgument() const {
  return core().ValueArgument();
}

}  // namespace maskfield
