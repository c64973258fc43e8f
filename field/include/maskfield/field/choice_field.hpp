#pragma once
// A field whose value is one of a list of choices: Left goes to the previous one, Right and Space
// to the next (round the list), Home and End to the first and the last, a typed letter to the
// next choice that starts with it (in either case); Esc brings back the choice the edit started
// with. The field is as wide as its longest choice. A toggle is a choice of two, such as
// {"[ ]", "[x]"} or {"No", "Yes"}.

#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/core_field.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>

namespace maskfield {

class ChoiceField final : public CoreField {
 public:
  // Starts at the choice equal to `preset`, or at the first one when `preset` is "". Text() is
  // the choice as given, Shown() the same padded to the field's width, and mask() as many "#"
  // as that width. std::invalid_argument for no choices, an empty choice, a choice given twice,
  // one with a character the screen cannot show, and a preset that is no choice.
  ChoiceField(std::vector<std::string> choices, std::string_view preset = "",
              FieldOptions options = {}, ExitKeys exit_keys = kEditExitKeys);

  // The index of the choice shown, and the choices as given.
  std::size_t choice() const;
  const std::vector<std::string>& choices() const;

 private:
  std::vector<std::string> choices_;
};

}  // namespace maskfield
