#include <maskfield/field/mask_check.hpp>

#include <algorithm>
#include <stdexcept>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

// The mask in code page 437, or the fault that keeps it from converting.
std::optional<std::string> Convert(std::string_view mask, std::string& screen) {
  try {
    screen = ScreenText(mask, "mask", "");
  } catch (const std::invalid_argument& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> StringMaskFault(std::string_view mask) {
  // A string mask's literals may be any characters; its placeholders are ASCII, which no other
  // character's UTF-8 holds.
  if (auto fault = ShowableTextFault(mask)) return "the mask " + *fault;
  if (mask.empty()) return "the mask is empty";
  if (const std::size_t columns = std::size_t(TextColumns(mask).value_or(0));
      columns > kLongestText) {
    return "a mask of " + std::to_string(columns) +
           " characters is longer than the 32767 a text may hold";
  }
  if (std::none_of(mask.begin(), mask.end(), IsPlaceholder)) {
    return "the mask has no data position (9 # @ * | ~)";
  }
  return std::nullopt;
}

std::optional<std::string> NumericMaskFault(std::string_view mask) {
  std::string screen;
  if (auto fault = Convert(mask, screen)) return fault;
  if (screen.empty()) return "the mask is empty";
  if (std::none_of(screen.begin(), screen.end(), IsPlaceholder)) {
    return "the numeric mask has no digit place";
  }
  return std::nullopt;
}

}  // namespace maskfield
