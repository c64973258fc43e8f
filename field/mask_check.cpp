#include <maskfield/field/mask_check.hpp>

#include <algorithm>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/field/internal/mask_language.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/internal/text_limit.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {
namespace {

// What both kinds refuse. A mask's literals may be any characters; its placeholders are ASCII,
// which no other character's UTF-8 holds.
std::optional<std::string> MaskTextFault(std::string_view mask) {
  if (auto fault = ShowableTextFault(mask)) return "the mask " + *fault;
  if (mask.empty()) return "the mask is empty";
  if (const std::size_t columns = std::size_t(TextColumns(mask).value_or(0));
      columns > kLongestText) {
    return "a mask of " + std::to_string(columns) +
           " characters is longer than the 32767 a text may hold";
  }
  return std::nullopt;
}

// The mask characters of data positions as a message lists them, the digits as the highest.
std::string DataPositionCharacters() {
  std::string listed;
  for (const MaskCharacter& row : kMaskCharacters) {
    if (row.symbol >= '0' && row.symbol < '9') continue;
    if (!listed.empty()) listed += ' ';
    listed += row.symbol;
  }
  return listed;
}

}  // namespace

std::optional<std::string> StringMaskFault(std::string_view mask) {
  if (auto fault = MaskTextFault(mask)) return fault;
  if (std::none_of(mask.begin(), mask.end(), IsPlaceholder)) {
    return "the mask has no data position (" + DataPositionCharacters() + ")";
  }
  return std::nullopt;
}

std::optional<std::string> NumericMaskFault(std::string_view mask) {
  if (auto fault = MaskTextFault(mask)) return fault;
  if (std::none_of(mask.begin(), mask.end(), IsPlaceholder)) {
    return "the numeric mask has no digit place";
  }
  return std::nullopt;
}

}  // namespace maskfield
