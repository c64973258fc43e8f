// What the string field's options add to its rules: stepping through earlier values, and a
// suggestion shown after the typed text and taken with Right.

#include <cstdint>
#include <optional>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {

namespace {

constexpr char32_t kCtrlN = 0x0E, kCtrlP = 0x10;
// Dark grey, as a placeholder shows.
constexpr int kSuggestionFore = 8;

// The byte where column `column` of `text` starts, or nothing when a wide character covers it.
std::optional<std::size_t> ByteOfColumn(std::string_view text, int column) {
  std::size_t at = 0;
  int columns = 0;
  while (columns < column && at < text.size()) {
    const Grapheme grapheme = FirstGrapheme(text.substr(at));
    if (grapheme.length == 0) return std::nullopt;
    at += grapheme.length;
    columns += grapheme.width;
  }
  if (columns != column) return std::nullopt;
  return at;
}

// `text` cut to at most `columns` columns, by whole characters.
std::string CutToColumns(std::string_view text, int columns) {
  std::size_t at = 0;
  int used = 0;
  while (at < text.size()) {
    const Grapheme grapheme = FirstGrapheme(text.substr(at));
    if (grapheme.length == 0 || used + grapheme.width > columns) break;
    at += grapheme.length;
    used += grapheme.width;
  }
  return std::string(text.substr(0, at));
}

}  // namespace

KeyOutcome StringField::Show(const std::string& text) {
  CoreField::OnKey(NamedKey::CtrlE);
  KeyOutcome outcome = CoreField::OnKey(Key::Paste(text));
  outcome.effect = KeyEffect::Taken;
  outcome.changed = true;
  return outcome;
}

KeyOutcome StringField::OnKey(const Key& key) {
  if (!history_.entries().empty() && !secret()) {
    const auto typed = key.character();
    const std::optional<std::uint8_t> scan = key.scan_code();
    const bool older = (typed == kCtrlP) || (kind_.history_on_arrows && scan == key::scan::kUp);
    const bool newer = (typed == kCtrlN) || (kind_.history_on_arrows && scan == key::scan::kDown);
    if (older || newer) {
      const std::optional<std::string> shown = older ? history_.Older(Text()) : history_.Newer();
      if (!shown) return {.effect = KeyEffect::NoMeaning};
      return Show(*shown);
    }
  }
  // Told by its scan code: a Key made of NamedKey::Right for each key would cost more than the
  // edit itself.
  if (key.scan_code() == key::scan::kRight) {
    if (const std::optional<std::string> rest = SuggestedRest()) {
      KeyOutcome outcome = CoreField::OnKey(Key::Paste(*rest));
      outcome.effect = KeyEffect::Taken;
      return outcome;
    }
  }
  return CoreField::OnKey(key);
}

void StringField::OnReenter() {
  CoreField::OnReenter();
  history_.Reset();
}

std::optional<std::string> StringField::SuggestedRest() const {
  if (!kind_.suggest || secret() || ended()) return std::nullopt;
  const std::string typed = Text();
  if (typed.empty()) return std::nullopt;
  FieldView view;
  CoreField::ViewInto(view);
  // The cursor just after the typed text: the field's characters end there.
  std::string shown = Shown();
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  if (TextColumns(shown).value_or(-1) != view.cursor.offset) return std::nullopt;
  std::optional<std::string> rest = kind_.suggest(typed);
  if (!rest) return std::nullopt;
  // As much of it as the blanks after the cursor hold.
  const std::optional<std::size_t> from = ByteOfColumn(view.text, view.cursor.offset);
  if (!from) return std::nullopt;
  int blanks = 0;
  const std::string blank = kind_.blank == U'\0' ? " " : Utf8(kind_.blank);
  for (std::string_view after = std::string_view(view.text).substr(*from);
       after.starts_with(blank) || after.starts_with(" ");) {
    after.remove_prefix(after.starts_with(blank) ? blank.size() : 1);
    ++blanks;
  }
  std::string cut = CutToColumns(*rest, blanks);
  if (cut.empty()) return std::nullopt;
  return cut;
}

void StringField::ViewInto(FieldView& view) const {
  CoreField::ViewInto(view);
  view.span = {};
  const std::optional<std::string> rest = SuggestedRest();
  if (!rest) return;
  const int columns = *TextColumns(*rest);
  const std::optional<std::size_t> from = ByteOfColumn(view.text, view.cursor.offset);
  const std::optional<std::size_t> to = ByteOfColumn(view.text, view.cursor.offset + columns);
  if (!from || !to) return;
  view.text.replace(*from, *to - *from, *rest);
  Colours colours = kind_.suggestion_colours.value_or(
      Colours{kSuggestionFore, view.colours.back, view.colours.attributes});
  view.span = {.offset = view.cursor.offset, .columns = columns, .colours = colours};
}

}  // namespace maskfield
