/*
 * Runs a field whose value is one entry of a fixed list, changed by arrows, Home, End, space, a
 * typed first letter or a click. MakeEditor checks the list and turns the preset into an index;
 * ChoiceEditor then holds that index, and the text, the shown string and the change flag all
 * follow from it. A key goes through HandleKey to Handle, which moves the index or ends the visit,
 * and Show then rebuilds the padded text that ViewInto hands out. ChoiceField wraps the editor and
 * keeps its own copy of the list.
 */
#include <maskfield/field/choice_field.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/field_text.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/internal/text_limit.hpp>

namespace maskfield {

namespace {

// The first character of UTF-8 `text` in lower case, or nothing for a text that starts with no
// printable character.
std::optional<char32_t> FirstLower(std::string_view text) {
  char32_t c = 0;
  if (Utf8CharacterLength(text, c) == 0 || IsControlCharacter(c)) {
    return std::nullopt;
  }
  return LowerCaseOf(c);
}

// Falls back to the byte count when TextColumns gives no width.
int ColumnsOf(std::string_view text) {
  return TextColumns(text).value_or(int(text.size()));
}

// The rules of the choice field, its texts in UTF-8.
class ChoiceEditor final : public FieldCore {
 public:
  ChoiceEditor(std::vector<std::string> choices, std::size_t start, const FieldOptions& options,
               ExitKeys exit_keys)
      : FieldCore(exit_keys),
        choices_(std::move(choices)),
        colours_(options.colours),
        done_colours_(options.done_colours),
        current_(start),
        entry_(start) {
    // The mask gets one '#' per column of the widest choice, so the field keeps its width
    // whichever choice is shown: with "red" and "green" it is 5 wide and "red" is padded with two
    // blanks.
    int width = 0;
    for (const std::string& choice : choices_) width = std::max(width, ColumnsOf(choice));
    mask_.assign(std::size_t(width), '#');
    Show();
  }

  KeyOutcome HandleKey(std::string_view key) override {
    if (ended()) return {};
    const std::size_t before = current_;
    KeyOutcome outcome;
    outcome.effect = Handle(key);
    if (outcome.effect == KeyEffect::Ended) outcome.exit_key = exit_key_;
    // Compares indexes across the whole key, so an Esc that both restores the entry choice and
    // ends the visit still reports a change.
    outcome.changed = current_ != before;
    Show();
    return outcome;
  }

  KeyOutcome Click(int /*offset*/) override {
    if (ended()) return {};
    Step(1);
    Show();
    // With a single choice the step wraps back to it, so the click is taken but changes nothing.
    return {.effect = KeyEffect::Taken, .changed = choices_.size() > 1};
  }

  void ViewInto(FieldView& view) const override {
    view.text.assign(shown_);
    view.colours = ended() ? done_colours_ : colours_;
    view.keeps_right_end = false;
    view.ended = ended();
    view.cursor = {};
    if (!ended()) view.cursor = {0, true, CursorShape::Line};
  }

  std::string Text() const override { return choices_[current_]; }
  const std::string& Shown() const override { return shown_; }
  const std::string& mask() const override { return mask_; }
  // Leaves entry_ alone, so after a plain Resume Esc still goes back to the earlier choice;
  // Reenter makes the current one the new restore point.
  void Resume() override { exit_key_.reset(); }
  void Reenter() override {
    Resume();
    entry_ = current_;
  }

  std::size_t choice() const { return current_; }

 private:
  KeyEffect Handle(std::string_view key) {
    if (key == key::Esc) current_ = entry_;  // Esc restores whether or not it also ends the edit
    if (const auto exit_key = ExitKeyOf(key); exit_key && exit_keys_.contains(*exit_key)) {
      exit_key_ = exit_key;
      return KeyEffect::Ended;
    }
    if (key == key::Esc) return KeyEffect::Taken;
    if (key == key::Left) return Step(-1), KeyEffect::Taken;
    if (key == key::Right || key == " ") return Step(1), KeyEffect::Taken;
    if (key == key::Home) return current_ = 0, KeyEffect::Taken;
    if (key == key::End) return current_ = choices_.size() - 1, KeyEffect::Taken;
    const std::optional<char32_t> typed = key::IsExtended(key) ? std::nullopt : FirstLower(key);
    if (!typed) return KeyEffect::NoMeaning;
    // The next choice after this one that starts with the letter, round the list.
    for (std::size_t step = 1; step <= choices_.size(); ++step) {
      const std::size_t index = (current_ + step) % choices_.size();
      if (FirstLower(choices_[index]) == typed) {
        current_ = index;
        return KeyEffect::Taken;
      }
    }
    return KeyEffect::Refused;
  }

  void Step(int by) {
    const std::size_t count = choices_.size();
    // Going back adds count - 1 because the index is unsigned and 0 - 1 would wrap to a huge
    // value: from 0 of 3, (0 + 2) % 3 is 2. Only the sign of `by` counts.
    current_ = by < 0 ? (current_ + count - 1) % count : (current_ + 1) % count;
  }

  // Must follow every change of current_, as Shown and ViewInto read the stored string. The mask
  // is as wide as the widest choice, so the subtraction cannot go below zero.
  void Show() {
    shown_ = choices_[current_];
    shown_.append(mask_.size() - std::size_t(ColumnsOf(shown_)), ' ');
  }

  std::vector<std::string> choices_;
  Colours colours_;
  Colours done_colours_;
  std::string mask_;
  std::string shown_;
  std::size_t current_ = 0;
  std::size_t entry_ = 0;
};

std::unique_ptr<ChoiceEditor> MakeEditor(const std::vector<std::string>& choices,
                                         std::string_view preset, const FieldOptions& options,
                                         ExitKeys exit_keys) {
  if (choices.empty()) throw std::invalid_argument("ChoiceField: there are no choices");
  std::vector<std::string> screen;
  for (const std::string& choice : choices) {
    if (choice.empty()) throw std::invalid_argument("ChoiceField: a choice is empty");
    // screen.size() is the index of the choice being checked, since each round ends with one push.
    // A first match at an earlier index means a repeat: for a, b, a the third round finds index 0
    // instead of 2.
    if (std::find(choices.begin(), choices.end(), choice) != choices.begin() + screen.size()) {
      throw std::invalid_argument("ChoiceField: the choice \"" + VisibleText(choice) +
                                  "\" is given twice");
    }
    if (const std::optional<std::string> fault = ShowableTextFault(choice)) {
      throw std::invalid_argument("ChoiceField: the choice " + *fault);
    }
    CheckTextLength<std::invalid_argument>(choice, "choice", "ChoiceField");
    screen.push_back(choice);
  }
  // An empty preset starts on the first choice.
  std::size_t start = 0;
  if (!preset.empty()) {
    const auto found = std::find(choices.begin(), choices.end(), preset);
    if (found == choices.end()) {
      throw std::invalid_argument("ChoiceField: the preset \"" + VisibleText(preset) +
                                  "\" is none of the choices");
    }
    start = std::size_t(found - choices.begin());
  }
  return std::make_unique<ChoiceEditor>(std::move(screen), start, options, exit_keys);
}

std::string Hashes(const std::vector<std::string>& choices) {
  int width = 0;
  for (const std::string& choice : choices) width = std::max(width, ColumnsOf(choice));
  return std::string(std::size_t(width), '#');
}

}  // namespace

// The bases are built before choices_, so Hashes and MakeEditor read the list before it is moved
// away.
ChoiceField::ChoiceField(std::vector<std::string> choices, std::string_view preset,
                         FieldOptions options, ExitKeys exit_keys)
    : CoreField(Hashes(choices), options, MakeEditor(choices, preset, options, exit_keys),
                exit_keys),
      choices_(std::move(choices)) {}

std::size_t ChoiceField::choice() const {
  // The cast relies on the constructor having given CoreField a ChoiceEditor.
  return static_cast<const ChoiceEditor&>(core()).choice();
}

const std::vector<std::string>& ChoiceField::choices() const {
  return choices_;
}

}  // namespace maskfield
