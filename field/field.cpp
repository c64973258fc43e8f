/*
 * Carries out what fields share, namely ending, refusing, hooks and resuming, and forwards the
 * work of a CoreField to its FieldCore. HandleKey lets the derived OnKey act first, then Finish
 * records the exit key and calls the hooks. An ended field ignores keys and clicks until Resume or
 * Reenter resets its exit key.
 */
#include <maskfield/field/core_field.hpp>
#include <maskfield/field/field.hpp>

#include <utility>

#include <maskfield/console/control.hpp>
#include <maskfield/console/utf8.hpp>

#include <maskfield/field/internal/field_core.hpp>
#include <maskfield/field/internal/pasted_text.hpp>

namespace maskfield {
namespace {

// The UTF-8 of the character or cluster that `key` types as text: none for a control character
// (Enter, Ctrl-E, ...), whose key text the core takes instead.
std::optional<std::string_view> TypedText(const Key& key) {
  const std::optional<std::string_view> cluster = key.cluster();
  if (!cluster) return std::nullopt;
  char32_t first = 0;
  // Only the first character of a cluster is tested; a length of 0 means it could not be decoded.
  if (Utf8CharacterLength(*cluster, first) == 0 || IsControlCharacter(first)) return std::nullopt;
  return cluster;
}

}  // namespace

Field::Field(FieldOptions options, ExitKeys exit_keys)
    : options_(std::move(options)), exit_keys_(exit_keys) {}
Field::Field(Field&&) noexcept = default;
Field& Field::operator=(Field&&) noexcept = default;
Field::~Field() = default;

KeyOutcome Field::HandleKey(const Key& key) {
  if (ended()) return {};
  KeyOutcome outcome = OnKey(key);
  Finish(outcome, key);
  return outcome;
}

void Field::Finish(KeyOutcome& outcome, const Key& key) {
  // Recorded before the hooks run, so a hook that looks at the field finds its exit key set.
  if (outcome.effect == KeyEffect::Ended) exit_key_ = outcome.exit_key;
  if (outcome.effect == KeyEffect::Refused && Refuse(key)) outcome.bell = true;
  if (outcome.changed && options_.on_change) options_.on_change();
}

// Runs the hook and only tells whether to ring; sounding the bell is left to the caller. Form
// calls this as well, for a value that fails its check.
bool Field::Refuse(const Key& key) const {
  if (options_.on_refused) options_.on_refused(key);
  return options_.bell_on_refusal;
}

KeyOutcome Field::Click(int offset) {
  return Click(offset, 0);
}

KeyOutcome Field::Click(int offset, int row) {
  if (ended()) return {};
  // Clicks do not pass through Finish, so a click neither records an exit key nor calls
  // on_refused.
  const KeyOutcome outcome = OnClickAt(offset, row);
  if (outcome.changed && options_.on_change) options_.on_change();
  return outcome;
}

// The caller may reuse a view, so rows and a cursor left from an earlier drawing are cleared too.
void Field::RestingViewInto(FieldView& view) const {
  view.text = Shown();
  view.rows_below.clear();
  view.colours = options_.done_colours;
  view.cursor = {};
  view.keeps_right_end = false;
  view.ended = true;
}

void Field::SetExitKeys(ExitKeys keys) {
  exit_keys_ = keys;
  // A derived class may hold its own copy of the set, as the core of a CoreField does, and both
  // must change together.
  OnExitKeys(keys);
}

void Field::Resume() {
  exit_key_.reset();
  OnResume();
}

void Field::Reenter() {
  exit_key_.reset();
  OnReenter();
}

// No value means that the key does not end this field and the caller should go on with it. The
// exit key is only reported here; Finish stores it.
std::optional<KeyOutcome> Field::EndsOn(const Key& key) const {
  const std::optional<std::string_view> text = key.Text();
  if (!text) return std::nullopt;
  const std::optional<ExitKey> exit_key = ExitKeyOf(*text);
  if (!exit_key || !exit_keys_.contains(*exit_key)) return std::nullopt;
  return KeyOutcome{.effect = KeyEffect::Ended, .exit_key = exit_key};
}

CoreField::CoreField(std::string mask, FieldOptions options, std::unique_ptr<FieldCore> core,
                     ExitKeys exit_keys)
    : Field(std::move(options), exit_keys), mask_(std::move(mask)), core_(std::move(core)) {}
// The moves and the destructor are defined here, where FieldCore is a complete type, as its
// unique_ptr needs to delete it.
CoreField::CoreField(CoreField&&) noexcept = default;
CoreField& CoreField::operator=(CoreField&&) noexcept = default;
CoreField::~CoreField() = default;

int CoreField::width() const {
  return core_->width();
}

void CoreField::RestingViewInto(FieldView& view) const {
  // The base goes first, since it sets the text and would overwrite what the core changes.
  Field::RestingViewInto(view);
  core_->CoverAtRest(view);
}

KeyOutcome CoreField::OnClick(int offset) {
  return core_->Click(offset);
}

void CoreField::OnResume() {
  core_->Resume();
}

void CoreField::OnReenter() {
  core_->Reenter();
}

void CoreField::OnExitKeys(ExitKeys keys) {
  core_->SetExitKeys(keys);
}

KeyOutcome CoreField::OnKey(const Key& key) {
  const std::optional<std::string_view> text = key.Text();
  // ASCII and the keys without a character go to the core as their key texts; any other
  // character or cluster as its UTF-8.
  if (text && (text->size() != 1 || static_cast<unsigned char>((*text)[0]) < 0x80)) {
    return core_->HandleKey(*text);
  }
  if (const std::optional<std::string_view> typed = TypedText(key)) return core_->HandleKey(*typed);
  // Reached by a single byte from 0x80 up for which TypedText found no character to type.
  if (text) return core_->HandleKey(*text);
  if (const std::optional<std::string_view> pasted = key.pasted()) {
    return core_->Paste(PastedText(*pasted));
  }
  return {};
}

void CoreField::ViewInto(FieldView& view) const {
  core_->ViewInto(view);
}

std::string CoreField::Text() const {
  return core_->Text();
}

std::string CoreField::Shown() const {
  return core_->Shown();
}

}  // namespace maskfield
