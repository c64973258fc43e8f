#include <maskfield/field/field.hpp>

#include <utility>

#include <maskfield/console/keys.hpp>
#include <maskfield/console/utf8.hpp>

#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/internal/field_access.hpp>
#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/pasted_text.hpp>

namespace maskfield {
namespace {

// A character the screen lacks is refused when it could be typed, and means nothing when it is
// a control character.
bool IsTypedCharacter(const Key& key) {
  const std::optional<char32_t> c = key.character();
  return c && *c >= 0x20 && (*c < 0x7F || *c > 0x9F);
}

}  // namespace

Field::Field(std::string mask, FieldOptions options, std::unique_ptr<FieldCore> core)
    : mask_(std::move(mask)), options_(std::move(options)), core_(std::move(core)) {}
Field::Field(Field&&) noexcept = default;
Field& Field::operator=(Field&&) noexcept = default;
Field::~Field() = default;

KeyOutcome Field::HandleKey(const Key& key) {
  const std::optional<std::string_view> text = key.Text();
  if (text && (text->size() != 1 || static_cast<unsigned char>((*text)[0]) < 0x80)) {
    return Hooked(core_->HandleKey(*text), key);
  }
  // A character beyond ASCII goes to a field of any script as UTF-8.
  if (core_->utf8() && IsTypedCharacter(key))
    return Hooked(core_->HandleKey(Utf8(*key.character())), key);
  if (text) return Hooked(core_->HandleKey(*text), key);
  if (const std::optional<std::string_view> pasted = key.pasted()) {
    // A field of any script takes the pasted characters as they are, one of code page 437 those
    // the code page has.
    return Hooked(core_->Paste(core_->utf8() ? PastedText(*pasted) : PastedScreenText(*pasted)),
                  key);
  }
  KeyOutcome outcome;
  if (!core_->ended() && IsTypedCharacter(key)) {
    outcome.effect = KeyEffect::Refused;
    outcome.bell = options_.bell_on_refusal;
  }
  return Hooked(outcome, key);
}

KeyOutcome Field::Hooked(const KeyOutcome& outcome, const Key& key) {
  if (outcome.effect == KeyEffect::Refused && options_.on_refused) options_.on_refused(key);
  if (outcome.changed && options_.on_change) options_.on_change();
  return outcome;
}

KeyOutcome Field::Click(int offset) {
  const KeyOutcome outcome = core_->Click(offset);
  if (outcome.changed && options_.on_change) options_.on_change();
  return outcome;
}

KeyOutcome HandleKeyText(Field& field, std::string_view text) {
  const std::optional<Key> typed = Key::FromText(text);
  if (typed && (!typed->is_character() || typed->character())) return field.HandleKey(*typed);
  if (text.empty() || key::IsExtended(text)) return {};
  // A typed grapheme cluster of several code points: a field of any script takes it whole; the
  // hooks see its first character.
  char32_t first = 0;
  if (Utf8CharacterLength(text, first) == 0) return {};
  const Key key = Key::Character(first);
  if (field.core_->utf8()) return field.Hooked(field.core_->HandleKey(text), key);
  return field.HandleKey(key);
}

void Field::ViewInto(FieldView& view) const {
  core_->ViewInto(view);
  if (!core_->utf8() && !IsPrintableAscii(view.text)) view.text = ProgramText(view.text);
}

std::string Field::Text() const {
  if (core_->utf8()) return core_->Text();
  return ProgramText(core_->Text());
}

std::string Field::Shown() const {
  if (core_->utf8()) return core_->Shown();
  return ProgramText(core_->Shown());
}

bool Field::ended() const {
  return core_->ended();
}

std::optional<ExitKey> Field::exit_key() const {
  return core_->exit_key();
}

void Field::Resume() {
  core_->Resume();
}

void Field::Reenter() {
  core_->Reenter();
}

FieldCore& CoreOf(Field& field) {
  return *field.core_;
}

const FieldCore& CoreOf(const Field& field) {
  return *field.core_;
}

}  // namespace maskfield
