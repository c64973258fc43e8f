#pragma once
// The editing rules of one field: what VARLOSTR and VARLONUM run directly, and what the UTF-8
// field objects (maskfield/field/field.hpp) hold. Keys are console key texts, a character beyond
// ASCII as its UTF-8. The field objects' cores keep their texts and views in UTF-8; the two that
// VARLOSTR and VARLONUM run (StringEditor, NumericEditor) in code page 437, one byte per column.
// The core calls no hooks: its caller reacts to the outcome of each key.

#include <optional>
#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>

namespace maskfield {

class FieldCore {
 public:
  virtual ~FieldCore() = default;

  // Handles one key text. Once the field has ended, every key has no meaning until Resume or
  // Reenter.
  virtual KeyOutcome HandleKey(std::string_view key) = 0;
  // Lays pasted text into the field: UTF-8 without controls. A field without a rule for pastes
  // gives it no meaning.
  virtual KeyOutcome Paste(std::string_view /*text*/) { return {}; }
  // A click `offset` columns from the field's first column; a field without a place for the
  // cursor gives it no meaning.
  virtual KeyOutcome Click(int /*offset*/) { return {}; }
  // What the field shows.
  virtual void ViewInto(FieldView& view) const = 0;
  // What the editor returns: the string field's data characters, trimmed; the numeric field's
  // number, trimmed, with "." where the mask has its point.
  virtual std::string Text() const = 0;
  // The field's characters as they stand, as long as the mask, without the blank-position
  // character.
  virtual const std::string& Shown() const = 0;
  virtual const std::string& mask() const = 0;
  // Covers the view of the field at rest (its Shown() in its done colours) as the field covers
  // its value: a secret, a placeholder.
  virtual void CoverAtRest(FieldView& /*view*/) const {}
  // What VARLOSTR and VARLONUM leave in their value argument.
  virtual std::string ValueArgument() const { return Shown(); }
  // The field's columns.
  virtual int width() const { return int(mask().size()); }

  // The keys that end the edit.
  virtual void SetExitKeys(ExitKeys keys) { exit_keys_ = keys; }
  bool ended() const { return exit_key_.has_value(); }
  std::optional<ExitKey> exit_key() const { return exit_key_; }
  // Takes the ended field back into editing where it stopped: value, cursor and the value Esc
  // restores stay. The first key no longer clears.
  virtual void Resume() = 0;
  // Starts another visit: the value stays, the cursor goes back to where a new edit starts, Esc
  // now restores the value as it stands, and the first key does not clear.
  virtual void Reenter() = 0;

 protected:
  explicit FieldCore(ExitKeys exit_keys) : exit_keys_(exit_keys) {}

  ExitKeys exit_keys_;
  std::optional<ExitKey> exit_key_;
};

}  // namespace maskfield
