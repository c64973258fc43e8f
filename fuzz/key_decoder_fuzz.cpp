// Fuzzes the key decoder, the part that reads bytes from outside, in two ways.
//
// Raw (first byte even): any bytes, in chunks that arrive at any times. Every key it yields is a
// key text of the table, a character of the screen or one grapheme cluster of valid UTF-8 beyond
// it, it never yields more keys than bytes came in, and once a long time has passed nothing is
// left unsettled.
//
// Typed (first byte odd): a stream built of whole keys as terminals send them (characters,
// controls, every escape sequence of the table, sequences that mean no key, characters outside
// ASCII), each split at any bytes and its pieces delayed as a slow link delays them, within the
// decoder's delays. What comes out must be exactly the keys that went in: nothing of an escape
// sequence leaks as typed text, and no key is lost or doubled.
//
// Input after the first byte, raw: chunks of [length, delay in ms, bytes]. Typed: tokens of
// [kind, split and delay bytes ...], see NextToken.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

using std::chrono::milliseconds;
using Keys = std::vector<std::string>;

KeyDecoder::TimePoint At(long ms) {
  return KeyDecoder::TimePoint{} + milliseconds(ms);
}

std::string Scan(unsigned char code) {
  return key::Extended(code);
}

constexpr unsigned char kAltTab = 165;

// The key text of typed UTF-8 `text`, one grapheme cluster: its code page 437 code once
// composed, when the code page has it, else the composed text.
std::string TypedKey(const std::string& text) {
  const std::string composed = Composed(text);
  char32_t c = 0;
  const bool single = Utf8CharacterLength(composed, c) == composed.size();
  const std::optional<unsigned char> code = single ? Cp437FromUnicode(c) : std::nullopt;
  return code ? std::string(1, char(*code)) : composed;
}

// Whether `k` is a key text the console may deliver: a character key (a control 1-26, Esc, a
// printable character or a code page 437 character above 127), one composed grapheme cluster of
// UTF-8 that code page 437 lacks, or an extended key whose scan code a PC keyboard has.
bool IsKeyText(const std::string& k) {
  if (k.size() >= 2 && k[0] != '\0') {
    const Grapheme cluster = FirstGrapheme(k);
    return cluster.length == k.size() && !cluster.control && TypedKey(k) == k;
  }
  if (k.size() == 1) {
    const auto code = static_cast<unsigned char>(k[0]);
    if ((code >= 1 && code <= 27) || (code >= 32 && code <= 126)) return true;
    return code >= 128 && UnicodeFromCp437(code).has_value();
  }
  if (!key::IsExtended(k)) return false;
  const unsigned char scan = key::ScanCode(k);
  return (scan >= 2 && scan <= 57) ||     // Alt with a key of the main block, Shift+Tab
         (scan >= 59 && scan <= 68) ||    // F1-F10
         (scan >= 71 && scan <= 83) ||    // the cursor block
         (scan >= 120 && scan <= 134) ||  // Alt with the top row, F11, F12
         scan == key::scan::kAltUp || scan == key::scan::kAltLeft || scan == key::scan::kAltRight ||
         scan == key::scan::kAltDown || scan == kAltTab;
}

void RunRaw(FuzzInput& input) {
  KeyDecoder decoder;
  long now = 0;
  std::size_t fed = 0, keys = 0;
  while (!input.empty()) {
    const std::size_t length = input.Byte() % 16;
    now += input.Byte() * 5;  // up to 1275 ms: either side of both delays
    const std::string bytes = input.Bytes(length);
    decoder.Feed(bytes, At(now));
    fed += bytes.size();
    if (const auto deadline = decoder.Deadline()) {
      Require(*deadline > At(now) - milliseconds(1) || bytes.empty(),
              "a deadline that has passed already", Printable(bytes));
    }
    while (decoder.HasKey()) {
      const std::string k = decoder.TakeKey();
      ++keys;
      Require(IsKeyText(k), "a key text outside the table", Printable(k));
    }
    Require(keys <= fed, "more keys than bytes", std::to_string(keys) + " keys");
  }
  decoder.Expire(At(now + 10000));
  Require(!decoder.Deadline().has_value(), "an unsettled sequence after a long time", "");
  while (decoder.HasKey()) {
    const std::string k = decoder.TakeKey();
    Require(IsKeyText(k), "a key text outside the table", Printable(k));
    Require(++keys <= fed, "more keys than bytes", std::to_string(keys) + " keys");
  }
}

// A whole key as a terminal sends it, with the key text it must decode to ("" for none).
struct Sent {
  std::string bytes;
  std::string key;
};

const std::vector<Sent>& KnownSequences() {
  static const std::vector<Sent> kSequences = {
      {"\x1b[A", key::Up},
      {"\x1bOA", key::Up},
      {"\x1b[a", key::Up},
      {"\x1b[B", key::Down},
      {"\x1bOB", key::Down},
      {"\x1b[C", key::Right},
      {"\x1b[D", key::Left},
      {"\x1b[H", key::Home},
      {"\x1bOH", key::Home},
      {"\x1b[1~", key::Home},
      {"\x1b[7~", key::Home},
      {"\x1b[F", key::End},
      {"\x1b[4~", key::End},
      {"\x1b[8~", key::End},
      {"\x1b[2~", key::Ins},
      {"\x1b[3~", key::Del},
      {"\x1b[5~", key::PgUp},
      {"\x1b[6~", key::PgDn},
      {"\x1b[1;5A", key::Up},
      {"\x1b[3;5~", key::Del},
      {"\x1b[2$", key::Ins},
      {"\x1b[5^", key::PgUp},
      {"\x1b[Z", Scan(15)},
      {"\x1bOP", Scan(59)},
      {"\x1bOS", Scan(62)},
      {"\x1b[1;2P", Scan(59)},
      {"\x1b[15~", Scan(63)},
      {"\x1b[24~", Scan(134)},
      {"\x1b[[A", Scan(59)},
      {"\x1b[[E", Scan(63)},
      {"\x1bOM", key::Enter},
      {"\x1bOI", key::Tab},
      {"\x1bOp", "0"},
      {"\x1bOn", "."},
      {"\x1b\x1b[A", key::AltUp},
      {"\x1b[1;3B", key::AltDown},
      {"\x1b[1;3D", key::AltLeft},
      {"\x1bx", Scan(45)},
      {"\x1b"
       "1",
       Scan(120)},
      {"\x1b\x7f", Scan(14)},
      {"\x1b\r", Scan(28)},
      {"\x1b\t", Scan(kAltTab)},
      // Sequences that mean no key.
      {"\x1b[200~", ""},
      {"\x1b[201~", ""},
      {"\x1b[I", ""},
      {"\x1b[O", ""},
      {"\x1b[99;99~", ""},
      {"\x1b[<0;10;20M", ""},
      {"\x1b[?1;2c", ""},
      {"\x1bOZ", ""},
  };
  return kSequences;
}

// Decodes a token of the typed stream into the bytes of one key and the key it is.
Sent NextToken(FuzzInput& input) {
  const std::uint8_t kind = input.Byte();
  if (kind < 95) return {std::string(1, char(' ' + kind)), std::string(1, char(' ' + kind))};
  if (kind < 122) {
    // The controls: Ctrl with a letter as itself (LF, CR, BS and Tab among them), DEL as BS.
    const int control = kind - 95;  // 0-26
    if (control == 0) return {"\x7f", key::Backspace};
    return {std::string(1, char(control)), std::string(1, char(control))};
  }
  if (kind < 130) {
    // A sequence that means no key: a report with private parameters, or an old mouse report.
    std::string parameters = input.Bytes(input.Byte() % 12);
    for (char& c : parameters) c = char(0x30 + static_cast<unsigned char>(c) % 16);
    if (kind % 2 == 0) {
      return {"\x1b[<" + parameters + char(0x40 + input.Byte() % 63), ""};
    }
    std::string report = input.Bytes(3);
    report.resize(3, ' ');
    return {"\x1b[M" + report, ""};
  }
  if (kind < 150) {
    // A character outside ASCII: the code page's ones arrive as their codes, others as UTF-8.
    const char32_t c = 0xa0 + (input.Byte() << 8 | input.Byte()) % 0x2600;
    std::string bytes;
    if (c < 0x800) {
      bytes = {char(0xc0 | (c >> 6)), char(0x80 | (c & 0x3f))};
    } else {
      bytes = {char(0xe0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3f)), char(0x80 | (c & 0x3f))};
    }
    return {bytes, TypedKey(bytes)};
  }
  if (kind < 160) return {"\x1b", key::Esc};  // a lone Esc
  const std::vector<Sent>& known = KnownSequences();
  return known[(kind - 160u) % known.size()];
}

void RunTyped(FuzzInput& input) {
  KeyDecoder decoder;
  Keys expected, decoded;
  std::string trace;
  long now = 0;
  bool after_lone_esc = false;
  const auto drain = [&] {
    while (decoder.HasKey()) decoded.push_back(decoder.TakeKey());
  };
  while (!input.empty()) {
    const Sent token = NextToken(input);
    // Between keys any pause; after a lone Esc one longer than its delay, else it is Alt.
    now += input.Byte() * 8;
    if (after_lone_esc) now += KeyDecoder::kEscapeDelay.count() + 1;
    after_lone_esc = token.bytes == "\x1b";
    trace += Printable(token.bytes) + " @" + std::to_string(now) + " ";
    if (!token.key.empty()) expected.push_back(token.key);

    // The key in pieces: the byte after an Esc within the short delay, later bytes of a
    // sequence whose introducer is in within the long one; a character outside ASCII any time.
    const bool escape = token.bytes[0] == '\x1b';
    std::size_t at = 0;
    while (at < token.bytes.size()) {
      const std::size_t piece = 1 + input.Byte() % token.bytes.size();
      const std::string bytes = token.bytes.substr(at, piece);
      decoder.Feed(bytes, At(now));
      drain();
      at += bytes.size();
      if (at >= token.bytes.size()) break;
      const std::uint8_t wait = input.Byte();
      if (!escape) {
        now += wait * 10;
      } else if (at == 1 || (at == 2 && token.bytes[1] == '\x1b')) {
        now += wait % KeyDecoder::kEscapeDelay.count();
      } else {
        now += wait * 4 % KeyDecoder::kSequenceDelay.count();
      }
    }
  }
  decoder.Expire(At(now + 10000));
  drain();
  std::string got;
  for (const std::string& k : decoded) got += "\"" + Printable(k) + "\" ";
  std::string want;
  for (const std::string& k : expected) want += "\"" + Printable(k) + "\" ";
  Require(decoded == expected, "the keys that came out are not the keys that went in",
          "sent: " + trace + "\nexpected: " + want + "\ndecoded: " + got);
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  if (input.Byte() % 2 == 0) {
    maskfield::fuzz::RunRaw(input);
  } else {
    maskfield::fuzz::RunTyped(input);
  }
  return 0;
}
