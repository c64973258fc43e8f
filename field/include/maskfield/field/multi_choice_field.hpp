#pragma once
// A field of several choices of which any number may be chosen, in one row:
// "[x] Red  [ ] Green  [x] Blue". Left and Right move between the choices, Home and End go to the
// first and the last, Space chooses the one at the cursor or gives it up, a typed letter goes to
// the next choice that starts with it; a paste of a list of choices ("Red,Blue", in any case)
// chooses those and no others; Esc brings back the choices the edit started with. A row
// wider than the field's room scrolls to keep the choice at the cursor in sight, with "<" or ">"
// at an end that goes on (maskfield/field/multi_choice_row.hpp).
//
// Text() is the chosen ones in the order of the choices, joined with "," (a "," inside a choice
// written "\,", see maskfield/field/choice_list.hpp); "" when none is chosen, which Required
// refuses.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/multi_choice_row.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {

class MultiChoiceField final : public Field {
 public:
  // `chosen` start chosen; `room` is the field's columns (0: as wide as the whole row).
  // std::invalid_argument for what MultiChoiceRow refuses and a room below 0. The options'
  // letter case, blank, secret and placeholder do not apply.
  MultiChoiceField(std::vector<std::string> choices, const std::vector<std::string>& chosen = {},
                   FieldOptions options = {}, int room = 0, ExitKeys exit_keys = kEditExitKeys);

  // The chosen ones, in the order of the choices.
  std::vector<std::string> Chosen() const { return row_.Chosen(); }
  const std::vector<std::string>& choices() const { return row_.choices(); }

  int width() const override { return room_; }
  void ViewInto(FieldView& view) const override;
  void RestingViewInto(FieldView& view) const override;
  std::string Text() const override;
  std::string Shown() const override { return row_.ShownIn(room_).text; }

 private:
  KeyOutcome OnKey(const Key& key) override;
  void OnReenter() override { entry_ = row_.chosen_marks(); }
  KeyOutcome Paste(std::string_view pasted);

  MultiChoiceRow row_;
  int room_;
  std::vector<bool> entry_;  // what Esc brings back
};

// A multiple choice's check: at least `least` and at most `most` chosen (each when given), as
// counted in the field's Text(): "Colours needs at least 2 chosen."; `message` replaces it when
// not empty.
Validator ChosenCount(std::optional<std::size_t> least, std::optional<std::size_t> most,
                      std::string message = "");

}  // namespace maskfield
