#pragma once
// The string field as an object that takes one key at a time: the rules of VARLOSTR (overtype and
// insert, the cursor stepping over the mask's literals, Backspace, Del, Ctrl-E, Esc and the exit
// keys) with its state held between keys, and its texts in UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include <maskfield/field/core_field.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/history.hpp>

namespace maskfield {

class StringField final : public CoreField {
 public:
  // `value` holds data characters only; it is laid into `mask` (maskfield/field/mask.hpp), what
  // does not fit is lost. The edit ends on the keys of `exit_keys`; with none it never ends.
  // std::invalid_argument for a mask without a data position (StringMaskFault), a mask or value
  // with a character the screen lacks or longer than 32767 characters, and such a blank
  // character.
  StringField(std::string_view mask, std::string_view value, FieldOptions options = {},
              ExitKeys exit_keys = kEditExitKeys);

  // The cursor's 1-based position within the mask, and whether insert mode is on.
  int position() const;
  bool inserting() const;
  bool secret() const override { return options().secret.has_value(); }
  void ViewInto(FieldView& view) const override;

 private:
  // The options' history and suggestions (string_field_aids.cpp), then the core's rules.
  KeyOutcome OnKey(const Key& key) override;
  void OnReenter() override;
  // Replaces the value with `text`, the cursor after it.
  KeyOutcome Show(const std::string& text);
  // The rest of the suggestion for what is typed, when the cursor is just after it.
  std::optional<std::string> SuggestedRest() const;

  HistoryBrowser history_;
};

}  // namespace maskfield
