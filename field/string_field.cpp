/*
 * Checks a mask and a starting value, builds the Unicode editor that holds them and hands it to
 * CoreField, which takes the keys from then on. Every failure found here leaves as
 * std::invalid_argument before any field exists. The position and insert-mode queries read that
 * same editor back through core().
 */
#include <maskfield/field/string_field.hpp>

#include <memory>
#include <stdexcept>
#include <utility>

#include <maskfield/field/internal/core_options.hpp>
#include <maskfield/field/internal/string_editor.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/internal/text_limit.hpp>
#include <maskfield/field/mask_check.hpp>

namespace maskfield {
namespace {

// A value in any script: showable UTF-8 of at most the longest text's characters.
void CheckValue(std::string_view value) {
  if (const std::optional<std::string> fault = ShowableTextFault(value)) {
    throw std::invalid_argument("StringField: the value " + *fault);
  }
  CheckTextLength<std::invalid_argument>(value, "value", "StringField");
}

std::unique_ptr<FieldCore> MakeEditor(std::string_view mask, std::string_view value,
                                      const CoreOptions& options, ExitKeys exit_keys) {
  if (const std::optional<std::string> fault = StringMaskFault(mask)) {
    throw std::invalid_argument("StringField: " + *fault);
  }
  CheckTextLength<std::invalid_argument>(mask, "mask", "StringField");
  CheckValue(value);
  // The editor refuses a value with an unprefixed message; catching it here makes its errors name
  // the field as the checks above do.
  try {
    return std::make_unique<UnicodeStringEditor>(mask, value, options, exit_keys);
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(std::string("StringField: ") + error.what());
  }
}

}  // namespace

// The base is built first, while `kind` is still whole; the members after it read `kind_`, since
// `kind` has then been moved from. `kind_` must therefore stay declared before `secret_` and
// `history_`.
StringField::StringField(std::string_view mask, std::string_view value, StringFieldOptions kind,
                         FieldOptions options, ExitKeys exit_keys)
    : CoreField(std::string(mask), options,
                MakeEditor(mask, value, CoreOptionsOf(kind, options), exit_keys), exit_keys),
      kind_(std::move(kind)),
      secret_(kind_.secret.has_value()),
      history_(kind_.history) {}

int StringField::position() const {
  // The unchecked cast holds because the constructor gives CoreField no other editor type.
  return static_cast<const UnicodeStringEditor&>(core()).position();
}

bool StringField::inserting() const {
  return static_cast<const UnicodeStringEditor&>(core()).inserting();
}

}  // namespace maskfield
