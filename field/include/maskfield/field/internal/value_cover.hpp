#pragma once
// What a string field's view shows in place of its value: a secret field's stand-in characters
// (or nothing), and a placeholder while it holds no data character. The field being edited and
// a form's field at rest both go through it, so that a secret is drawn nowhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/field.hpp>
#include <maskfield/field/internal/core_options.hpp>

namespace maskfield {

class ValueCover {
 public:
  // `mask` in UTF-8. std::invalid_argument, naming `place`, for a secret character that does not
  // take one column of the screen or a placeholder that the screen cannot show.
  ValueCover(const CoreOptions& options, std::string_view mask, std::string_view place);

  bool secret() const { return secret_; }
  // Covers `view`, whose text shows `shown` (the field's characters in UTF-8, as wide as the
  // mask) with `blank` at its empty data positions while it is edited. Each column of a data
  // character shows the secret character, so a wide character shows it twice and the cursor
  // keeps its place.
  void Apply(FieldView& view, std::string_view shown, char32_t blank) const;

 private:
  bool IsEmpty(std::string_view shown) const;

  std::vector<bool> literal_;  // for each column of the mask
  bool secret_ = false;
  std::string secret_text_;  // empty: nothing shown
  std::string placeholder_;  // as many columns as the mask, or empty
  std::optional<Colours> placeholder_colours_;
  int first_data_ = 0;  // where the cursor stays in a field that shows nothing
};

}  // namespace maskfield
