// Fuzzes pastes: random text (any bytes: invalid UTF-8, line breaks, escape bytes) pasted into a
// form's string or numeric field under a random mask, between random cursor moves. After every
// paste the form is still editing, the field's view shows its value, and the value fits the
// mask: as many columns as it, its literals in place, a wide character in two data positions, and
// each data position that the paste changed blank or holding what its placeholder takes.
//
// Input: the kind, mask length, the mask's bytes (bytes below 32 stand for placeholders), then
// pastes: a length byte and that many bytes, each paste followed by one cursor key byte.

#include <cstdint>
#include <string>
#include <vector>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/mask.hpp>
#include <maskfield/field/mask_check.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

constexpr std::string_view kPlaceholders = "~@0123456789#*|";

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The field's UTF-8, one entry a column: a character in its first column, "" in the second of a
// wide one.
std::vector<std::string> Columns(std::string_view text) {
  std::vector<std::string> columns;
  while (!text.empty()) {
    const Grapheme grapheme = FirstGrapheme(text);
    Check(grapheme.length > 0 && !grapheme.control);
    columns.emplace_back(text.substr(0, grapheme.length));
    if (grapheme.width == 2) columns.emplace_back();
    text.remove_prefix(grapheme.length);
  }
  return columns;
}

// Whether the placeholder takes the pasted character `c` (one column's text) as typed.
bool Takes(const std::string& c, char placeholder) {
  if (c.size() == 1) return Accepts(static_cast<unsigned char>(c[0]), placeholder);
  char32_t first = 0;
  Utf8CharacterLength(c, first);
  return placeholder == '#' || (placeholder == '@' && IsUnicodeLetter(first));
}

void RunOne(FuzzInput& input) {
  const bool number = input.Byte() % 2 == 1;
  const int length = 1 + input.Byte() % 30;
  std::string mask;
  for (int i = 0; i < length; ++i) {
    const std::uint8_t b = input.Byte();
    const char c = b < 32 ? kPlaceholders[b % kPlaceholders.size()] : char(32 + b % 95);
    mask += c;
  }
  if (number ? NumericMaskFault(mask).has_value() : StringMaskFault(mask).has_value()) return;
  Form form;
  std::unique_ptr<Field> field;
  if (number) {
    field = std::make_unique<NumericField>(mask, "");
  } else {
    field = std::make_unique<StringField>(mask, "");
  }
  form.Add({.name = "f", .field = std::move(field)});
  const Key moves[] = {NamedKey::Left, NamedKey::Right, NamedKey::Home, NamedKey::End,
                       NamedKey::Ins,  NamedKey::Del,   Key("5")};
  while (!input.empty()) {
    // Del and insert relay characters across positions as the editors always have, so only what
    // the paste itself changed is held to the placeholders.
    const std::vector<std::string> before = Columns(form.field(0).Shown());
    const std::string pasted = input.Bytes(input.Byte());
    const FormKeyOutcome outcome = form.HandleKey(Key::Paste(pasted));
    Check(outcome.state == FormState::Editing && form.state() == FormState::Editing);
    Check(!outcome.moved);
    const Field& field = form.field(0);
    Check(field.View().text == field.Shown());
    // One column a position; a wide character's second column follows its first in a data
    // position too.
    const std::vector<std::string> shown = Columns(field.Shown());
    Check(shown.size() == mask.size());
    if (!number) {
      for (std::size_t i = 0; i < mask.size(); ++i) {
        const std::string& c = shown[i];
        if (!IsPlaceholder(mask[i])) {
          Check(c == std::string(1, mask[i]));
        } else if (c.empty()) {
          Check(i > 0 && IsPlaceholder(mask[i - 1]) && !shown[i - 1].empty());
        } else {
          Check(c == " " || Takes(c, mask[i]) || (i < before.size() && c == before[i]));
        }
      }
    }
    const std::uint8_t move = input.Byte();
    if (move < sizeof moves / sizeof moves[0]) form.HandleKey(moves[move]);
    Check(form.state() == FormState::Editing);
  }
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  maskfield::fuzz::RunOne(input);
  return 0;
}
