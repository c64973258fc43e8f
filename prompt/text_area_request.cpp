/*
 * Reads a text area's size, judges its preset and makes the field. The size arrives in the
 * request's mask as ROWSxCOLUMNS; ParseTextAreaSize is the one reader of it, shared by both fault
 * checks and by MakeTextArea, which TextAreaRequest hands out as the maker.
 */
#include <maskfield/prompt/text_area_request.hpp>

#include <charconv>

#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/text_area_text.hpp>
#include <maskfield/field/text_area_field.hpp>

namespace maskfield::prompt {

namespace {

constexpr int kLargest = 1000;

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: 40x and an empty text are refused.
  if (error != std::errc() || end != text.data() + text.size() || text.starts_with('+')) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<TextAreaSize> ParseTextAreaSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  // Split at the first x, so 3x40x2 leaves 40x2 as the columns, which is no number.
  const std::optional<int> rows = Number(text.substr(0, x));
  const std::optional<int> columns = Number(text.substr(x + 1));
  if (!rows || !columns || *rows < 1 || *rows > kLargest || *columns < 2 || *columns > kLargest) {
    return std::nullopt;
  }
  return TextAreaSize{*rows, *columns};
}

std::optional<std::string> TextAreaSizeFault(std::string_view size) {
  if (ParseTextAreaSize(size)) return std::nullopt;
  return "write the size as ROWSxCOLUMNS, such as 3x40: rows 1 to 1000, columns 2 to 1000";
}

std::optional<std::string> TextAreaPresetFault(std::string_view size, std::string_view preset) {
  // The size must already have passed TextAreaSizeFault, because area is used below without a
  // test.
  const std::optional<TextAreaSize> area = ParseTextAreaSize(size);
  const std::optional<std::vector<TextCluster>> clusters = TextClusters(preset);
  if (!clusters) {
    return "the preset holds a character that cannot be shown (a control character, or one that "
           "would reorder the text)";
  }
  // Counted in clusters, not bytes: 3x40 holds 120.
  const std::size_t most = std::size_t(area->rows) * std::size_t(area->columns);
  if (clusters->size() > most) {
    return "the preset has " + std::to_string(clusters->size()) + " characters; the field holds " +
           std::to_string(most);
  }
  return std::nullopt;
}

std::unique_ptr<Field> MakeTextArea(const FieldRequest& request, const FieldSettings& settings) {
  // A size that does not parse gives the smallest area allowed, one row of two columns.
  const TextAreaSize size = ParseTextAreaSize(request.mask).value_or(TextAreaSize{1, 2});
  return std::make_unique<TextAreaField>(size.rows, size.columns, request.preset, 0,
                                         settings.options);
}

FieldRequest TextAreaRequest() {
  return {.kind = FieldKind::Text, .make = MakeTextArea};
}

}  // namespace maskfield::prompt
