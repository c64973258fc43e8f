#pragma once
// What a string field's view shows in place of its value: a secret field's stand-in characters
// (or nothing), and a placeholder while it holds no data character. The field being edited and
// a form's field at rest both go through it, so that a secret is drawn nowhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>

namespace maskfield {

class ValueCover {
 public:
  // `mask` in code page 437. std::invalid_argument for a secret character or a placeholder that
  // the screen lacks, naming `place`.
  ValueCover(const FieldOptions& options, std::string_view mask, std::string_view place);

  bool secret() const { return secret_; }
  // Covers `view`, whose text is `value` (code page 437, as long as the mask) with `blank` at
  // its empty data positions while it is edited.
  void Apply(FieldView& view, std::string_view value, char blank) const;

 private:
  bool IsEmpty(std::string_view value) const;

  std::vector<bool> literal_;
  bool secret_ = false;
  char secret_code_ = 0;  // 0: nothing shown
  std::string placeholder_;
  std::optional<Colours> placeholder_colours_;
  int first_data_ = 0;  // where the cursor stays in a field that shows nothing
};

}  // namespace maskfield
