#pragma once
// The string field as an object that takes one key at a time: the rules of VARLOSTR (overtype and
// insert, the cursor stepping over the mask's literals, Backspace, Del, Ctrl-E, Esc and the exit
// keys) with its state held between keys, and its texts in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/core_field.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/history.hpp>
#include <maskfield/field/suggestions.hpp>

namespace maskfield {

// What only a string field has.
struct StringFieldOptions {
  LetterCase letter_case = LetterCase::AsTyped;
  // Whether the first key of the edit starts the value afresh: an accepted typed character
  // clears the field first.
  bool first_key_clears = true;
  // Shown at every empty data position (one holding a blank) while the field is edited, such as
  // U'_' to show where to type; U'\0' shows blanks. The character must take one column.
  char32_t blank = U'\0';
  // Whether only the codes 32-126 are typed, as VARLOSTR does. Otherwise a "#" position takes
  // any printable character of any script.
  bool ascii_only = false;
  // A secret field shows each data character it holds as this character, such as U'*', or with
  // U'\0' shows nothing at all (blanks, the cursor kept at the first data position). Its value is
  // never drawn; its text is the program's alone, and a form's message that would quote it is
  // replaced. The character must take one column.
  std::optional<char32_t> secret = std::nullopt;
  // Shown while the field holds no data character, in placeholder_colours (none: dark grey on
  // the field's background), cut to the field's width; typing replaces it. UTF-8.
  std::string placeholder = "";
  std::optional<Colours> placeholder_colours = std::nullopt;
  // Earlier values, oldest first: Ctrl-P shows the one before the one shown and Ctrl-N the one
  // after, the text being edited kept as the newest; with history_on_arrows Up and Down do so
  // too, rather than end the edit. A secret field steps through none.
  std::vector<std::string> history = {};
  bool history_on_arrows = false;
  // Suggestions (maskfield/field/suggestions.hpp): the rest of the suggestion for the text typed
  // so far shows dim after it, in suggestion_colours (none: dark grey on the field's
  // background), and Right at the end of the typed text takes it, laid in as a paste.
  Suggester suggest = nullptr;
  std::optional<Colours> suggestion_colours = std::nullopt;
  // The text-box rules, in which the value always fits the mask, or VARLOSTR's (Classic).
  Editing editing = Editing::TextBox;
};

class StringField final : public CoreField {
 public:
  // `value` holds data characters only; it is laid into `mask` (maskfield/field/mask.hpp), what
  // does not fit is lost. The edit ends on the keys of `exit_keys`; with none it never ends.
  // std::invalid_argument for a mask that StringMaskFault refuses, a value that is not UTF-8,
  // holds a character the screen cannot show (a control, or one that would reorder the text) or
  // is longer than 32767 characters, and a blank or secret character that does not take one
  // column.
  StringField(std::string_view mask, std::string_view value, StringFieldOptions kind = {},
              FieldOptions options = {}, ExitKeys exit_keys = kEditExitKeys);

  // The cursor's 1-based position within the mask, and whether insert mode is on.
  int position() const;
  bool inserting() const;
  bool secret() const override { return secret_; }
  const StringFieldOptions& kind_options() const { return kind_; }
  void ViewInto(FieldView& view) const override;

 private:
  // The options' history and suggestions (string_field_aids.cpp), then the core's rules.
  KeyOutcome OnKey(const Key& key) override;
  void OnReenter() override;
  // Replaces the value with `text`, the cursor after it.
  KeyOutcome Show(const std::string& text);
  // The rest of the suggestion for what is typed, when the cursor is just after it.
  std::optional<std::string> SuggestedRest() const;

  StringFieldOptions kind_;
  bool secret_ = false;
  HistoryBrowser history_;
};

}  // namespace maskfield
