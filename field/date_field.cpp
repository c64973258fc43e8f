/*
 * Wraps a DateEditor as a form field and builds validators for the text such a field returns.
 * OnKey decides who gets a key: an open calendar first, then the stepping arrows, the exit keys,
 * and last the editor itself. Text gives a real date in ISO form whatever layout is shown, and the
 * validators from RealDateIn read that form back. entry_ holds the date that Esc restores, and
 * fresh_ marks that a first digit may still clear the field.
 */
#include <maskfield/field/date_field.hpp>

#include <stdexcept>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

// Returns the date it is given, so that the constructor can check its dates inside the initializer
// list, before the editor gets them.
Date RealOrRefused(Date date, std::string_view what) {
  if (!IsRealDate(date)) {
    throw std::invalid_argument("DateField: the " + std::string(what) + " " + IsoText(date) +
                                " is no real date");
  }
  return date;
}

std::optional<Date> FromIso(std::string_view text) {
  // Parsed on the first call only. Read wants full widths, so "2024-3-05" gives no date.
  static const DateFormat kIso("yyyy-mm-dd");
  return kIso.Read(text);
}

}  // namespace

DateField::DateField(std::string_view layout, std::optional<Date> preset, Date today,
                     FieldOptions options, DateFieldOptions date_options, ExitKeys exit_keys)
    : Field(std::move(options), exit_keys),
      editor_(DateFormat(layout), preset ? std::optional(RealOrRefused(*preset, "preset")) : preset,
              RealOrRefused(today, "date of today")),
      date_options_(date_options),
      entry_(preset) {
  if (date_options_.blank != U'\0' && !TextColumns(Utf8(date_options_.blank))) {
    throw std::invalid_argument("DateField: the blank is a control character");
  }
}

std::string DateField::Text() const {
  // Text that is neither blank nor a real date goes out as shown, so that a validator can tell it
  // from an empty field.
  if (editor_.blank()) return "";
  if (const auto real = editor_.date()) return IsoText(*real);
  return editor_.Shown();
}

void DateField::ViewInto(FieldView& view) const {
  const char32_t blank = date_options_.blank;
  view.text = blank == U'\0' ? editor_.Shown() : editor_.Shown(Utf8(blank));
  view.colours = ended() ? options().done_colours : options().colours;
  view.keeps_right_end = false;
  view.ended = ended();
  view.cursor = {};
  if (!ended() && !editor_.calendar()) {
    view.cursor = {editor_.CursorColumn(), true, CursorShape::Line};
  }
}

std::vector<FieldView> DateField::RowsBelow() const {
  std::vector<FieldView> rows;
  const auto& calendar = editor_.calendar();
  if (!calendar || ended()) return rows;
  for (std::string& text : calendar->MarkedRows()) {
    rows.push_back({.text = std::move(text), .colours = options().colours});
  }
  return rows;
}

KeyOutcome DateField::OnKey(const Key& key) {
  const std::string before = editor_.Shown();
  // The argument, a call of HandleKey, runs before this body, so Shown() here is the text after
  // the key and `before` the text ahead of it.
  const auto outcome = [&](DateEditor::Effect effect) {
    KeyOutcome result;
    result.effect = effect == DateEditor::Effect::Taken     ? KeyEffect::Taken
                    : effect == DateEditor::Effect::Refused ? KeyEffect::Refused
                                                            : KeyEffect::NoMeaning;
    // The calendar's moves change what shows below the field.
    result.changed = editor_.Shown() != before || editor_.calendar().has_value() ||
                     effect == DateEditor::Effect::Taken;
    return result;
  };
  // The calendar, while open, takes every key: Esc and Enter close it rather than the edit.
  if (editor_.calendar()) {
    // A digit typed after the calendar closes must not clear the date chosen in it.
    fresh_ = false;
    return outcome(editor_.HandleKey(key));
  }
  if (date_options_.arrows_step) {
    // Tested ahead of EndsOn, so with arrows_step Up and Down step the date even when they are
    // among the exit keys.
    if (key == Key(NamedKey::Up)) return outcome(editor_.HandleKey("+"));
    if (key == Key(NamedKey::Down)) return outcome(editor_.HandleKey("-"));
  }
  // Restored before EndsOn, so Esc brings the entry date back whether or not it also ends the
  // edit.
  if (key == Key(NamedKey::Esc)) editor_.SetDate(entry_);
  if (auto ends = EndsOn(key)) return *ends;
  if (key == Key(NamedKey::Esc)) {
    editor_.SetCursor(0);
    return {.effect = KeyEffect::Taken, .changed = true};
  }
  const auto typed = key.character();
  // Only a digit clears: with 2024-03-05 in a fresh field, "7" empties it and is then handed to
  // the editor below. Any other key that gets this far just resets fresh_, and later digits edit
  // the date that stands.
  if (fresh_ && date_options_.first_key_clears && typed && *typed >= U'0' && *typed <= U'9') {
    editor_.SetDate(std::nullopt);
    editor_.SetCursor(0);
  }
  fresh_ = false;
  return outcome(editor_.HandleKey(key));
}

KeyOutcome DateField::OnClick(int offset) {
  if (editor_.calendar()) return {};
  fresh_ = false;
  editor_.SetCursor(editor_.PositionAt(offset));
  // Only the cursor moved, so Field::Click does not call on_change.
  return {.effect = KeyEffect::Taken, .changed = false};
}

// Starts a new visit: Esc now goes back to the date held at this moment, not to the preset, and to
// an empty field if there was no real date.
void DateField::OnReenter() {
  fresh_ = false;
  entry_ = editor_.date();
  editor_.SetCursor(0);
}

Validator RealDateIn(std::string_view layout, std::optional<Date> earliest,
                     std::optional<Date> latest, std::string message) {
  const DateFormat format(layout);
  // Reversed bounds fail here, when the validator is made, not at the first check. Equal bounds
  // are allowed and leave a single day.
  if (earliest && latest && *latest < *earliest) {
    throw std::invalid_argument("RealDateIn: " + IsoText(*earliest) + " is after " +
                                IsoText(*latest));
  }
  return [format, earliest, latest, message = std::move(message)](const FieldValue& value) {
    // An empty field passes, so this validator does not make a date compulsory.
    if (value.text.empty()) return std::string();
    const std::optional<Date> date = FromIso(value.text);
    const bool within = date && (!earliest || *earliest <= *date) && (!latest || *date <= *latest);
    if (within) return std::string();
    if (!message.empty()) return message;
    const std::string name = value.label.empty() ? "The date" : std::string(value.label);
    // The messages about bounds are for real dates outside them. Text that is no date falls
    // through to the last message, which shows the layout.
    if (date && earliest && latest) {
      return name + " must be a date from " + format.Write(*earliest) + " to " +
             format.Write(*latest) + ".";
    }
    if (date && earliest) return name + " must be a date from " + format.Write(*earliest) + " on.";
    if (date && latest) return name + " must be a date up to " + format.Write(*latest) + ".";
    return name + " must be a real date (" + format.layout() + ").";
  };
}

}  // namespace maskfield
