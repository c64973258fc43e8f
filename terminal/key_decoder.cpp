#include <maskfield/terminal/internal/key_decoder.hpp>

#include <array>
#include <charconv>
#include <utility>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

constexpr unsigned char kEscByte = 0x1b;
constexpr unsigned char kDeleteByte = 0x7f;
// Longer parameter strings are still swallowed whole; only this much is kept to decode.
constexpr std::size_t kMaxParameters = 16;

// PC scan codes of the keys that no key table of the program names.
constexpr unsigned char kShiftTabScan = 15;
constexpr unsigned char kAltBackspaceScan = 14;
constexpr unsigned char kAltEnterScan = 28;
constexpr unsigned char kAltTabScan = 165;

// The US keyboard: the make code of the key that carries each printable character. Alt with a
// key gives the make code, except on the top row (1 ... 0, -, =), which gives 120 ... 131.
struct KeyCap {
  unsigned char make;
  std::string_view characters;
};
constexpr std::array<KeyCap, 48> kKeyCaps{{
    {2, "1!"},  {3, "2@"},   {4, "3#"},  {5, "4$"},  {6, "5%"},  {7, "6^"},  {8, "7&"},
    {9, "8*"},  {10, "9("},  {11, "0)"}, {12, "-_"}, {13, "=+"}, {16, "qQ"}, {17, "wW"},
    {18, "eE"}, {19, "rR"},  {20, "tT"}, {21, "yY"}, {22, "uU"}, {23, "iI"}, {24, "oO"},
    {25, "pP"}, {26, "[{"},  {27, "]}"}, {30, "aA"}, {31, "sS"}, {32, "dD"}, {33, "fF"},
    {34, "gG"}, {35, "hH"},  {36, "jJ"}, {37, "kK"}, {38, "lL"}, {39, ";:"}, {40, "'\""},
    {41, "`~"}, {43, "\\|"}, {44, "zZ"}, {45, "xX"}, {46, "cC"}, {47, "vV"}, {48, "bB"},
    {49, "nN"}, {50, "mM"},  {51, ",<"}, {52, ".>"}, {53, "/?"}, {57, " "},
}};

// Alt with a printable character, as character 0 and the PC scan code.
std::string AltKey(unsigned char character) {
  for (const KeyCap& cap : kKeyCaps) {
    if (cap.characters.find(char(character)) == std::string_view::npos) continue;
    const bool top_row = cap.make >= 2 && cap.make <= 13;
    return key::Extended(top_row ? cap.make + 118 : cap.make);
  }
  return "";
}

// F1 ... F12.
std::string FunctionKey(int number) {
  constexpr std::array<unsigned char, 12> kScan{59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
  return key::Extended(kScan[number - 1]);
}

// The key of a "CSI number ~" sequence (also ended by $, ^ or @, as rxvt sends it with Shift,
// Ctrl or both), or "" when the number means no key of ours.
std::string NumberedKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return key::Home;
    case 2:
      return key::Ins;
    case 3:
      return key::Del;
    case 4:
    case 8:
      return key::End;
    case 5:
      return key::PgUp;
    case 6:
      return key::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(number - 11);
    case 23:
    case 24:
      return FunctionKey(number - 12);
    default:
      return "";
  }
}

// The key of a final byte shared by CSI and SS3: the cursor keys (rxvt's lower-case forms with a
// modifier included), Home, End and F1-F4. Modifiers are dropped here: Ctrl+Up is Up.
std::string CursorKey(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return key::Up;
    case 'B':
    case 'b':
      return key::Down;
    case 'C':
    case 'c':
      return key::Right;
    case 'D':
    case 'd':
      return key::Left;
    case 'H':
      return key::Home;
    case 'F':
      return key::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final_byte - 'P' + 1);
    default:
      return "";
  }
}

// An arrow with Alt held, or `key` as it is for any other key.
std::string WithAlt(const std::string& key) {
  if (key == key::Up) return key::AltUp;
  if (key == key::Down) return key::AltDown;
  if (key == key::Left) return key::AltLeft;
  if (key == key::Right) return key::AltRight;
  return key;
}

// Whether xterm's modifier in `parameters` ("1;3", or "3" after SS3) holds Alt: the modifier is
// 1 plus a mask of Shift 1, Alt 2, Ctrl 4.
bool ModifierHasAlt(std::string_view parameters) {
  const std::size_t semicolon = parameters.rfind(';');
  if (semicolon != std::string_view::npos) parameters.remove_prefix(semicolon + 1);
  int modifier = 0;
  std::from_chars(parameters.data(), parameters.data() + parameters.size(), modifier);
  return modifier >= 2 && ((modifier - 1) & 2) != 0;
}

// The first number of a parameter string such as "15;5", or 0 when there is none.
int FirstNumber(std::string_view parameters) {
  int number = 0;
  std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  return number;
}

bool IsFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7e;
}
bool IsParameterOrIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3f;
}
bool IsContinuation(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xbf;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, TimePoint now) {
  Expire(now);
  for (char byte : bytes) Step(static_cast<unsigned char>(byte));
  // Clusters are taken within one read: what a read brings is never held back for the next.
  FlushText();
  if (Timed()) last_byte_ = now;
}

void KeyDecoder::Expire(TimePoint now) {
  const std::optional<TimePoint> deadline = Deadline();
  if (!deadline || now < *deadline) return;
  if (state_ == State::Escape) {
    Emit(key::Esc);
    if (alt_prefix_) Emit(key::Esc);
  }
  if (state_ == State::Paste) EndPaste();  // a paste whose end marker never came
  state_ = State::Ground;
  alt_prefix_ = false;
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::Deadline() const {
  if (!Timed()) return std::nullopt;
  return last_byte_ + (state_ == State::Escape ? kEscapeDelay : kSequenceDelay);
}

std::string KeyDecoder::TakeKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Clear() {
  keys_.clear();
  text_.clear();
  state_ = State::Ground;
  alt_prefix_ = false;
}

bool KeyDecoder::Timed() const {
  // A character outside ASCII is dropped whatever follows it when it is cut off, so it needs no
  // deadline.
  return state_ != State::Ground && state_ != State::Utf8;
}

void KeyDecoder::Emit(std::string key) {
  FlushText();
  if (!key.empty()) keys_.push_back(std::move(key));
}

void KeyDecoder::FlushText() {
  std::string_view text = text_;
  while (!text.empty()) {
    const std::size_t length = FirstGrapheme(text).length;
    const std::string cluster = Composed(text.substr(0, length));
    text.remove_prefix(length);
    char32_t c = 0;
    const bool single = Utf8CharacterLength(cluster, c) == cluster.size();
    const std::optional<unsigned char> code = single ? Cp437FromUnicode(c) : std::nullopt;
    keys_.push_back(code ? std::string(1, char(*code)) : cluster);
  }
  text_.clear();
}

void KeyDecoder::Step(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      Ground(byte);
      break;
    case State::Escape:
      AfterEscape(byte);
      break;
    case State::Csi:
      InCsi(byte);
      break;
    case State::CsiLinux:
      if (!IsFinal(byte)) return Abandon(byte);
      if (byte >= 'A' && byte <= 'E') Emit(FunctionKey(byte - 'A' + 1));
      state_ = State::Ground;
      break;
    case State::Ss3:
      InSs3(byte);
      break;
    case State::Mouse:
      if (--remaining_ == 0) state_ = State::Ground;
      break;
    case State::Paste:
      InPaste(byte);
      break;
    case State::Utf8:
      if (!IsContinuation(byte)) return Abandon(byte);
      utf8_ += char(byte);
      if (--remaining_ == 0) EndCharacter();
      break;
  }
}

void KeyDecoder::Ground(unsigned char byte) {
  if (byte == kEscByte) {
    state_ = State::Escape;
    alt_prefix_ = false;
  } else if (byte == kDeleteByte || byte == '\b') {
    Emit(key::Backspace);  // terminals send either for the Backspace key
  } else if (byte == '\r') {
    Emit(key::Enter);  // LF is Ctrl+J, character 10, as the PC keyboard gives it
  } else if (IsPrintableAscii(byte)) {
    text_ += char(byte);
  } else if (byte >= 1 && byte <= 26) {
    Emit(std::string(1, char(byte)));
  } else if (byte >= 0xc2 && byte <= 0xf4) {
    // The lead byte of a character outside ASCII: its continuation bytes go with it.
    state_ = State::Utf8;
    remaining_ = byte < 0xe0 ? 1 : byte < 0xf0 ? 2 : 3;
    utf8_.assign(1, char(byte));
    with_alt_ = false;
  }
  // Byte 0, the controls 28 to 31, stray continuation bytes and bytes that never start a
  // character are no key.
}

void KeyDecoder::AfterEscape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    // An escape sequence. After Esc Esc it is one sent with Alt: the key without it.
    state_ = byte == '[' ? State::Csi : State::Ss3;
    parameters_.clear();
    sequence_alt_ = alt_prefix_;
    alt_prefix_ = false;
    return;
  }
  if (byte == kEscByte) {
    // Esc Esc may be Alt with a cursor key; a third Esc settles the first as the Esc key.
    if (alt_prefix_) Emit(key::Esc);
    alt_prefix_ = true;
    return;
  }
  if (alt_prefix_) {
    // Esc Esc x: the Esc key, then Alt+x.
    Emit(key::Esc);
    alt_prefix_ = false;
  }
  // Esc followed at once by another key is that key with Alt.
  state_ = State::Ground;
  if (IsPrintableAscii(byte)) {
    Emit(AltKey(byte));
  } else if (byte == kDeleteByte || byte == '\b') {
    Emit(key::Extended(kAltBackspaceScan));
  } else if (byte == '\r') {
    Emit(key::Extended(kAltEnterScan));
  } else if (byte == '\t') {
    Emit(key::Extended(kAltTabScan));
  } else if (byte >= 0x80) {
    Ground(byte);  // Alt with a character outside ASCII: dropped as a whole
    with_alt_ = true;
  }
  // Alt with any other control has no PC key.
}

void KeyDecoder::InCsi(unsigned char byte) {
  if (byte == '[' && parameters_.empty()) {
    state_ = State::CsiLinux;
  } else if (byte == '$' && !parameters_.empty()) {
    EmitCsi(byte);  // rxvt ends Shift with a cursor-block key so
  } else if (IsParameterOrIntermediate(byte)) {
    if (parameters_.size() < kMaxParameters) parameters_ += char(byte);
  } else if (byte == 'M' && parameters_.empty()) {
    state_ = State::Mouse;  // a mouse report: three raw bytes follow
    remaining_ = 3;
  } else if (IsFinal(byte)) {
    EmitCsi(byte);
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::InSs3(unsigned char byte) {
  if (byte >= '0' && byte <= ';') {
    if (parameters_.size() < kMaxParameters) parameters_ += char(byte);  // a modifier
  } else if (IsFinal(byte)) {
    EmitSs3(byte);
  } else {
    Abandon(byte);
  }
}

void KeyDecoder::EndCharacter() {
  state_ = State::Ground;
  // Overlong forms, surrogates and code points beyond Unicode are no character.
  char32_t c = 0;
  if (with_alt_ || Utf8CharacterLength(utf8_, c) != utf8_.size()) return;
  // No controls: C1 controls are no key, and a no-break space is text, never the blank marker.
  if (IsControlCharacter(c)) return;
  text_ += utf8_;
}

void KeyDecoder::Abandon(unsigned char byte) {
  state_ = State::Ground;
  alt_prefix_ = false;
  Ground(byte);
}

void KeyDecoder::EmitCsi(unsigned char final_byte) {
  state_ = State::Ground;
  if (pastes_ && final_byte == '~' && parameters_ == "200") return StartPaste();
  if (clicks_ && (final_byte == 'M' || final_byte == 'm') && parameters_.starts_with('<')) {
    return EmitMouse(final_byte);
  }
  // Private parameters (<, =, >, ?) only come in reports, never from a key.
  for (char c : parameters_) {
    if (c >= '<' && c <= '?') return;
  }
  switch (final_byte) {
    case '~':
    case '$':
    case '^':
    case '@':
      return Emit(NumberedKey(FirstNumber(parameters_)));
    case 'Z':
      return Emit(key::Extended(kShiftTabScan));
    default:
      return Emit(SequenceCursorKey(final_byte));
  }
}

void KeyDecoder::EmitSs3(unsigned char final_byte) {
  state_ = State::Ground;
  // The numeric keypad in application mode sends its characters as SS3 with these finals.
  constexpr std::string_view kKeypadFinals = "pqrstuvwxynkmjoXl";
  constexpr std::string_view kKeypadCharacters = "0123456789.+-*/=,";
  if (final_byte == 'M') return Emit(key::Enter);
  if (final_byte == 'I') return Emit(key::Tab);
  const std::size_t keypad = kKeypadFinals.find(char(final_byte));
  if (keypad != std::string_view::npos) return Emit(std::string(1, kKeypadCharacters[keypad]));
  Emit(SequenceCursorKey(final_byte));
}

std::string KeyDecoder::SequenceCursorKey(unsigned char final_byte) const {
  const std::string key = CursorKey(final_byte);
  return sequence_alt_ || ModifierHasAlt(parameters_) ? WithAlt(key) : key;
}

}  // namespace maskfield
