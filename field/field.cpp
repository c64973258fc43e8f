#include <maskfield/field/field.hpp>

#include <utility>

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
  KeyOutcome outcome;
  if (const std::optional<std::string_view> text = key.Text()) {
    outcome = core_->HandleKey(*text);
  } else if (const std::optional<std::string_view> pasted = key.pasted()) {
    outcome = core_->Paste(PastedScreenText(*pasted));
  } else if (!core_->ended() && IsTypedCharacter(key)) {
    outcome.effect = KeyEffect::Refused;
    outcome.bell = options_.bell_on_refusal;
  }
  if (outcome.effect == KeyEffect::Refused && options_.on_refused) options_.on_refused(key);
  if (outcome.changed && options_.on_change) options_.on_change();
  return outcome;
}

KeyOutcome Field::Click(int offset) {
  const KeyOutcome outcome = core_->Click(offset);
  if (outcome.changed && options_.on_change) options_.on_change();
  return outcome;
}

void Field::ViewInto(FieldView& view) const {
  core_->ViewInto(view);
  if (!IsPrintableAscii(view.text)) view.text = ProgramText(view.text);
}

std::string Field::Text() const {
  return ProgramText(core_->Text());
}

std::string Field::Shown() const {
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
