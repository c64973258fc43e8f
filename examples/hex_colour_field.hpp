#pragma once
// A kind of field of the program's own, as any program may write one: a colour as "#RRGGBB",
// six hexadecimal digits typed over, with the name of the nearest of the console's sixteen
// colours beside it. It goes into a Form as the library's own kinds do.
//
//   hex digit: types it (in upper case) and moves on   Left, Right, Home, End: move
//   Backspace: moves back   Esc: back to the colour the visit started with
//   a paste of "#RRGGBB" or "RRGGBB": takes it whole

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/control.hpp>
#include <maskfield/field/field.hpp>

namespace colour_field {

class HexColourField final : public maskfield::Field {
 public:
  // "#", six digits and a blank, and the longest colour name.
  static constexpr int kDigits = 6;
  static constexpr int kWidth = 1 + kDigits + 1 + 11;

  // `preset` is six hexadecimal digits, with or without its "#"; else std::invalid_argument.
  explicit HexColourField(std::string_view preset = "#000000", maskfield::FieldOptions options = {},
                          maskfield::ExitKeys exit_keys = maskfield::kEditExitKeys)
      : Field(std::move(options), exit_keys) {
    if (!Digits(preset, digits_)) {
      throw std::invalid_argument("HexColourField: \"" + std::string(preset) +
                                  "\" is not a colour #RRGGBB");
    }
    entry_ = digits_;
  }

  int width() const override { return kWidth; }
  // "#RRGGBB", in upper case.
  std::string Text() const override { return "#" + digits_; }
  std::string Shown() const override {
    std::string shown = Text() + " " + std::string(kNames[NearestColour()]);
    shown.resize(std::size_t(kWidth), ' ');
    return shown;
  }
  void ViewInto(maskfield::FieldView& view) const override {
    view.text = Shown();
    view.colours = ended() ? options().done_colours : options().colours;
    view.keeps_right_end = false;
    view.ended = ended();
    view.cursor = {};
    if (!ended()) view.cursor = {.offset = 1 + cursor_, .visible = true};
  }

  // The console colour (0-15) nearest to the field's colour.
  int NearestColour() const {
    const auto channel = [this](int i) {
      return std::stoi(digits_.substr(std::size_t(i) * 2, 2), nullptr, 16);
    };
    int nearest = 0;
    long best = -1;
    for (int colour = 0; colour < 16; ++colour) {
      long distance = 0;
      for (int i = 0; i < 3; ++i) {
        const long d = channel(i) - kPalette[std::size_t(colour)][std::size_t(i)];
        distance += d * d;
      }
      if (best < 0 || distance < best) best = distance, nearest = colour;
    }
    return nearest;
  }

 protected:
  maskfield::KeyOutcome OnKey(const maskfield::Key& key) override {
    using maskfield::KeyEffect;
    using maskfield::NamedKey;
    if (key.name() == NamedKey::Esc) Set(entry_);  // restores whether or not it ends the edit
    if (const std::optional<maskfield::KeyOutcome> end = EndsOn(key)) return *end;
    const std::string before = digits_;
    if (const std::optional<NamedKey> name = key.name()) {
      if (name == NamedKey::Left || name == NamedKey::Backspace)
        cursor_ = std::max(0, cursor_ - 1);
      else if (name == NamedKey::Right)
        cursor_ = std::min(kDigits - 1, cursor_ + 1);
      else if (name == NamedKey::Home)
        cursor_ = 0;
      else if (name == NamedKey::End)
        cursor_ = kDigits - 1;
      else if (name != NamedKey::Esc)
        return {};
      return {.effect = KeyEffect::Taken, .changed = digits_ != before};
    }
    if (const std::optional<std::string_view> pasted = key.pasted()) {
      std::string digits;
      if (!Digits(*pasted, digits)) return {.effect = KeyEffect::Refused};
      Set(digits);
      return {.effect = KeyEffect::Taken, .changed = digits_ != before};
    }
    const std::optional<char32_t> c = key.character();
    if (!c || maskfield::IsControlCharacter(*c)) return {};
    if (!IsHexDigit(*c)) return {.effect = KeyEffect::Refused};
    digits_[std::size_t(cursor_)] = Upper(char(*c));
    cursor_ = std::min(kDigits - 1, cursor_ + 1);
    return {.effect = KeyEffect::Taken, .changed = digits_ != before};
  }

  // A click on a digit puts the cursor there.
  maskfield::KeyOutcome OnClick(int offset) override {
    if (offset < 1 || offset > kDigits) return {};
    cursor_ = offset - 1;
    return {.effect = maskfield::KeyEffect::Taken};
  }

  void OnReenter() override {
    entry_ = digits_;
    cursor_ = 0;
  }

 private:
  static constexpr std::array<std::array<int, 3>, 16> kPalette = {{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  static constexpr std::array<std::string_view, 16> kNames = {
      "black",     "blue",       "green",     "cyan",       "red",         "magenta",
      "brown",     "light grey", "dark grey", "light blue", "light green", "light cyan",
      "light red", "pink",       "yellow",    "white"};

  static bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }
  static char Upper(char c) { return c >= 'a' && c <= 'f' ? char(c - 'a' + 'A') : c; }
  // The six digits of "#RRGGBB" or "RRGGBB", in upper case.
  static bool Digits(std::string_view text, std::string& digits) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != std::size_t(kDigits)) return false;
    digits.clear();
    for (char c : text) {
      if (!IsHexDigit(static_cast<unsigned char>(c))) return false;
      digits += Upper(c);
    }
    return true;
  }

  void Set(const std::string& digits) { digits_ = digits; }

  std::string digits_;
  std::string entry_;  // what Esc brings back
  int cursor_ = 0;     // the digit under the cursor, 0-5
};

}  // namespace colour_field
