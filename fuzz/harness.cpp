/*
 * Turns raw fuzz bytes into key texts and exit flags, serves the keys to an editor, and aborts the
 * process when a check fails. Decoding consumes one shared reader front to back, so flags have to
 * be read before DecodeKeys, which drains what is left. The backend signals the end of the keys by
 * throwing, which unwinds the editor's loop.
 */
#include "harness.hpp"

#include <cstdio>
#include <cstdlib>

#include <maskfield/console/keys.hpp>

namespace maskfield::fuzz {

std::string FuzzInput::Bytes(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count && !empty(); ++i) bytes += char(Byte());
  return bytes;
}

std::vector<std::string> DecodeKeys(FuzzInput& input, const std::vector<std::string>& favoured) {
  std::vector<std::string> keys;
  while (!input.empty()) {
    const std::uint8_t b = input.Byte();
    if (b == 0) {
      keys.push_back(key::Extended(input.Byte()));
    } else if (b < 128) {
      keys.emplace_back(1, char(b));
    } else {
      // `favoured` must not be empty, as its size is the divisor; with 5 entries, byte 137 gives 9
      // % 5, entry 4.
      keys.push_back(favoured[(b - 128) % favoured.size()]);
    }
  }
  return keys;
}

Flags DecodeFlags(FuzzInput& input) {
  const std::uint8_t on = input.Byte(), odd = input.Byte();
  Flags flags;
  for (int i = 0; i < 7; ++i) {
    // A bit in `on` wins over `odd`, whose bit 7 picks -1 or 2 for all odd flags: on 0x01, odd
    // 0x83 give 1, -1, then zeros.
    if (on >> i & 1) {
      flags.value[i] = 1;
    } else if (odd >> i & 1) {
      flags.value[i] = (odd >> 7 & 1) ? -1 : 2;
    }
  }
  return flags;
}

std::int16_t ExitCodeOf(std::string_view k, const Flags& flags) {
  int index = -1;
  if (k == key::Up) index = 0;
  if (k == key::PgUp) index = 1;
  if (k == key::Down) index = 2;
  if (k == key::PgDn) index = 3;
  if (k == key::Enter) index = 4;
  if (k == key::Tab) index = 5;
  if (k == key::Esc) index = 6;
  if (index < 0 || flags.value[index] != 1) return 0;
  return static_cast<std::int16_t>(index + 1);
}

std::string CheckingBackend::Next() {
  // Checking before the end test also covers the state the last key left behind.
  if (check_) check_();
  if (next_ == keys_.size()) throw InputExhausted{};
  last_key_ = keys_[next_++];
  Trace("key \"" + Printable(last_key_) + "\"");
  return last_key_;
}

void Require(bool holds, std::string_view what, std::string_view context) {
  if (holds) return;
  std::fprintf(stderr, "\ninvariant broken: %.*s\n%.*s\n", int(what.size()), what.data(),
               int(context.size()), context.data());
  std::abort();
}

bool Shows(const Console& console, int row, int column, std::string_view text, int fore, int back) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Cell& cell = console.screen().at(row, column + int(i));
    // Foreground 17 on background 9 matches a blinking cell of colours 1 and 1.
    if (cell.code != static_cast<unsigned char>(text[i]) || cell.fore != fore % 16 ||
        cell.back != back % 8 || cell.attributes.blink != (fore >= 16)) {
      return false;
    }
  }
  return true;
}

void Trace(std::string_view line) {
  static const bool tracing = std::getenv("MASKFIELD_FUZZ_TRACE") != nullptr;
  if (tracing) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace maskfield::fuzz
