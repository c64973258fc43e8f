#include <maskfield/field/internal/value_cover.hpp>

#include <cstdio>
#include <stdexcept>

#include <maskfield/console/code_page.hpp>
#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/mask.hpp>

namespace maskfield {

namespace {

constexpr int kDarkGrey = 8;

char SecretCode(char32_t secret, std::string_view place) {
  if (secret == U'\0') return 0;
  if (const auto code = Cp437FromUnicode(secret)) return static_cast<char>(*code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", unsigned(secret));
  throw std::invalid_argument(std::string(place) + ": the secret character " + hex +
                              " is not one the screen can show");
}

}  // namespace

ValueCover::ValueCover(const FieldOptions& options, std::string_view mask, std::string_view place)
    : secret_(options.secret.has_value()),
      placeholder_(ScreenText(options.placeholder, "placeholder", place)),
      placeholder_colours_(options.placeholder_colours) {
  if (secret_) secret_code_ = SecretCode(*options.secret, place);
  literal_.reserve(mask.size());
  for (char c : mask) literal_.push_back(!IsPlaceholder(c));
  while (std::size_t(first_data_) < literal_.size() && literal_[std::size_t(first_data_)]) {
    ++first_data_;
  }
}

bool ValueCover::IsEmpty(std::string_view value) const {
  for (std::size_t i = 0; i < value.size() && i < literal_.size(); ++i) {
    if (!literal_[i] && value[i] != ' ') return false;
  }
  return true;
}

void ValueCover::Apply(FieldView& view, std::string_view value, char blank) const {
  if (!placeholder_.empty() && IsEmpty(value)) {
    const std::size_t width = view.text.size();
    view.text.assign(std::string_view(placeholder_).substr(0, width));
    view.text.resize(width, ' ');
    view.colours = placeholder_colours_.value_or(Colours{kDarkGrey, view.colours.back});
  } else if (secret_) {
    for (std::size_t i = 0; i < view.text.size() && i < literal_.size(); ++i) {
      if (literal_[i]) continue;
      if (secret_code_ == 0) {
        view.text[i] = blank;  // not even how many characters it holds
      } else if (value[i] != ' ') {
        view.text[i] = secret_code_;
      }
    }
  }
  if (secret_ && secret_code_ == 0 && view.cursor.visible) view.cursor.offset = first_data_;
}

}  // namespace maskfield
