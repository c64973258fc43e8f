#include <maskfield/field/string_field.hpp>

#include <memory>
#include <stdexcept>
#include <utility>

#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/internal/string_editor.hpp>
#include <maskfield/field/mask_check.hpp>

namespace maskfield {
namespace {

std::unique_ptr<FieldCore> MakeEditor(std::string_view mask, std::string_view value,
                                      const FieldOptions& options, ExitKeys exit_keys) {
  if (const std::optional<std::string> fault = StringMaskFault(mask)) {
    throw std::invalid_argument("StringField: " + *fault);
  }
  return std::make_unique<StringEditor>(ScreenText(mask, "mask", "StringField"),
                                        ScreenText(value, "value", "StringField"), options,
                                        exit_keys);
}

}  // namespace

StringField::StringField(std::string_view mask, std::string_view value, FieldOptions options,
                         ExitKeys exit_keys)
    : Field(std::string(mask), options, MakeEditor(mask, value, options, exit_keys)) {}

int StringField::position() const {
  return static_cast<const StringEditor&>(core()).position();
}

bool StringField::inserting() const {
  return static_cast<const StringEditor&>(core()).inserting();
}

}  // namespace maskfield
