#pragma once
// The prompt's text areas: --text ROWSxCOLUMNS for one field, --text-field
// 'NAME|LABEL|ROWSxCOLUMNS[|PRESET]' in a form. The size stands where a mask stands.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

struct TextAreaSize {
  int rows = 0;
  int columns = 0;
};

// "3x40" (or "3X40"), or nothing when `text` is no size a text area takes.
std::optional<TextAreaSize> ParseTextAreaSize(std::string_view text);
// What is wrong with `size` as a text area's size, or with `preset` as its text.
std::optional<std::string> TextAreaSizeFault(std::string_view size);
std::optional<std::string> TextAreaPresetFault(std::string_view size, std::string_view preset);

// The text area of `request` (its size and preset known to be right).
std::unique_ptr<Field> MakeTextArea(const FieldRequest& request, const FieldSettings& settings);
// A text area's request before its texts.
FieldRequest TextAreaRequest();

}  // namespace maskfield::prompt
