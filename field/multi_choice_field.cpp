/*
 * Turns a MultiChoiceRow into a form field: keys go to the row, and its chosen entries come out
 * joined as one list, which is the field's value. A paste is read in that same list form, and
 * ChosenCount counts the entries of such a list when a form checks the value. The marks held at
 * construction are kept aside so that Esc can bring them back.
 */
#include <maskfield/field/multi_choice_field.hpp>

#include <stdexcept>

#include <maskfield/field/choice_list.hpp>
#include <maskfield/field/suggestions.hpp>

namespace maskfield {

MultiChoiceField::MultiChoiceField(std::vector<std::string> choices,
                                   const std::vector<std::string>& chosen, FieldOptions options,
                                   int room, ExitKeys exit_keys)
    : Field(std::move(options), exit_keys), row_(std::move(choices), chosen), room_(room) {
  if (room < 0) throw std::invalid_argument("MultiChoiceField: a room below 0");
  // A room of 0 means as wide as the whole row, so nothing scrolls.
  if (room_ == 0) room_ = row_.Width();
  entry_ = row_.chosen_marks();
}

std::string MultiChoiceField::Text() const {
  return JoinChoiceList(row_.Chosen());
}

void MultiChoiceField::ViewInto(FieldView& view) const {
  const MultiChoiceRow::Shown shown = row_.ShownIn(room_);
  view.text = shown.text;
  view.colours = ended() ? options().done_colours : options().colours;
  view.keeps_right_end = false;
  view.ended = ended();
  view.cursor = {};
  if (!ended()) view.cursor = {shown.cursor, true, CursorShape::Line};
}

void MultiChoiceField::RestingViewInto(FieldView& view) const {
  // ViewInto sets the colours and the cursor by whether the edit has ended, so the resting look
  // must be written over them afterwards.
  ViewInto(view);
  view.colours = options().done_colours;
  view.cursor = {};
}

KeyOutcome MultiChoiceField::OnKey(const Key& key) {
  // The old marks go back before EndsOn is asked, so an edit that ends with Esc already has its
  // former value. Where Esc does not end the edit, it still undoes the changes and is reported as
  // taken.
  if (key == Key(NamedKey::Esc)) row_.SetChosen(entry_);
  if (auto ends = EndsOn(key)) return *ends;
  if (key == Key(NamedKey::Esc)) return {.effect = KeyEffect::Taken, .changed = true};
  if (const auto pasted = key.pasted()) return Paste(*pasted);
  switch (row_.HandleKey(key)) {
    case MultiChoiceRow::Outcome::Moved:
    case MultiChoiceRow::Outcome::Toggled:
      return {.effect = KeyEffect::Taken, .changed = true};
    case MultiChoiceRow::Outcome::NoMeaning:
      break;
  }
  // A letter that no choice starts with is refused, as a choice field refuses it.
  return {.effect = key.character() && !key.name() ? KeyEffect::Refused : KeyEffect::NoMeaning};
}

KeyOutcome MultiChoiceField::Paste(std::string_view pasted) {
  // A list of choices, "Red,Blue", chooses those and no others; one that names no choice (in
  // any case) is refused, and nothing changes.
  std::vector<bool> chosen(row_.choices().size(), false);
  // The marks are gathered apart from the row and handed over only when each item has matched,
  // which is how a refusal leaves the row as it was.
  for (const std::string& item : SplitChoiceList(pasted)) {
    // Empty items are skipped, so pasting an empty text clears all the marks.
    if (item.empty()) continue;
    bool found = false;
    for (std::size_t i = 0; i < row_.choices().size() && !found; ++i) {
      if (EqualIgnoringCase(row_.choices()[i], item)) chosen[i] = found = true;
    }
    if (!found) return {.effect = KeyEffect::Refused};
  }
  row_.SetChosen(chosen);
  return {.effect = KeyEffect::Taken, .changed = true};
}

Validator ChosenCount(std::optional<std::size_t> least, std::optional<std::size_t> most,
                      std::string message) {
  return [least, most, message = std::move(message)](const FieldValue& value) {
    // An empty text is counted as 0 before any splitting, so that a blank field can fall below
    // `least`.
    const std::size_t count = value.text.empty() ? 0 : SplitChoiceList(value.text).size();
    const auto fault =
        ChosenCountFault(value.label.empty() ? "The choice" : value.label, count, least, most);
    if (!fault) return std::string();
    return message.empty() ? *fault : message;
  };
}

}  // namespace maskfield
