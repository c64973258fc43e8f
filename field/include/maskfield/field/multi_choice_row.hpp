#pragma once
// The state of a row of choices of which any number may be chosen: "[x] Red  [ ] Green  [x] Blue".
// Left and Right move between the choices, Home and End go to the first and the last, Space
// chooses the one at the cursor or gives it up, a typed letter goes to the next choice that
// starts with it (letters of any script, in either case). A row wider than its room is shown
// scrolled so that the choice at the cursor is in sight.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/key.hpp>

namespace maskfield {

class MultiChoiceRow {
 public:
  enum class Outcome : std::uint8_t { Moved, Toggled, NoMeaning };

  // `chosen` names choices that start chosen. std::invalid_argument for no choices, an empty
  // choice, one given twice or holding a character the screen lacks, and a chosen one that is
  // no choice.
  MultiChoiceRow(std::vector<std::string> choices, const std::vector<std::string>& chosen = {});

  Outcome HandleKey(const Key& key);

  const std::vector<std::string>& choices() const { return choices_; }
  std::size_t cursor() const { return cursor_; }
  bool is_chosen(std::size_t index) const { return chosen_[index]; }
  // The chosen choices, in the order of the choices.
  std::vector<std::string> Chosen() const;
  void SetChosen(const std::vector<bool>& chosen) { chosen_ = chosen; }
  const std::vector<bool>& chosen_marks() const { return chosen_; }

  // The whole row's columns.
  int Width() const;
  // What shows in `columns` columns (1 or more): the row as text exactly that wide, the cursor's
  // column (on the mark of its choice), and whether the row goes on beyond either end, where the
  // text shows "<" or ">".
  struct Shown {
    std::string text;
    int cursor = 0;
    bool more_left = false;
    bool more_right = false;
  };
  Shown ShownIn(int columns) const;

 private:
  // Each choice's first column in the whole row.
  std::vector<int> starts_;
  std::vector<int> widths_;  // "[x] " and the choice
  std::vector<std::string> choices_;
  std::vector<bool> chosen_;
  std::size_t cursor_ = 0;
};

// What is wrong with choosing `chosen` when at least `least` and at most `most` are to be
// chosen, or nothing: "Colours needs at least 2 chosen." / "Colours takes at most 3 chosen."
std::optional<std::string> ChosenCountFault(std::string_view label, std::size_t chosen,
                                            std::optional<std::size_t> least,
                                            std::optional<std::size_t> most);

}  // namespace maskfield
