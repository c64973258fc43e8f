#pragma once
// Turns the bytes a terminal sends into key texts (maskfield/console/keys.hpp). Pure: the bytes
// come in with the time they arrived, and nothing here touches a terminal or a clock.
//
// A lone Esc and the start of an escape sequence begin with the same byte; they are told apart
// by time. Bytes that arrive together with the Esc, or within kEscapeDelay of it, belong to one
// sequence; an Esc with nothing after it for that long is the Esc key. Once a sequence's
// introducer (Esc [ or Esc O) is in, it is a sequence for sure, and its further bytes may take
// up to kSequenceDelay each, as they do over a slow link. Sequences that mean no key are
// swallowed whole, so that none ever shows up as an Esc followed by stray characters.
//
// Once pastes are asked for, a bracketed paste (Esc [ 200 ~ ... Esc [ 201 ~) becomes one paste
// text, whatever bytes it holds; once clicks are, an SGR mouse report (Esc [ < b ; x ; y M) of
// the first button's press becomes a click at the terminal's row y and column x. Otherwise the
// markers and the reports are swallowed, as are the other reports.
//
// Modifiers are dropped (Ctrl+Up is Up), but for Alt with a cursor arrow, which is a key of its
// own (key::AltDown ...): Esc Esc before the sequence, as rxvt sends it, or xterm's modifier
// parameter with Alt in it (Esc [ 1 ; 3 B).
//
// A character outside ASCII arrives in UTF-8. The characters that arrive together are taken as
// grapheme clusters: a base with the combining marks that follow it, an emoji sequence, a flag.
// Each cluster, composed (e and a combining acute accent are é), is one key: the key text of its
// code page 437 code when code page 437 has it (é, ü, £ ...), else its UTF-8 text
// (maskfield/console/keys.hpp). Bytes that are not UTF-8 are dropped as a whole unit.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;

  // How long an Esc waits for a byte that makes it the start of a sequence.
  static constexpr std::chrono::milliseconds kEscapeDelay{25};
  // How long a sequence whose introducer has arrived waits for its next byte.
  static constexpr std::chrono::milliseconds kSequenceDelay{1000};

  // Decodes `bytes`, which arrived at `now`. An unfinished sequence whose delay ran out before
  // `now` is settled first.
  void Feed(std::string_view bytes, TimePoint now);
  // Settles an unfinished sequence whose delay has run out at `now`: a lone Esc becomes the Esc
  // key, a cut-off sequence is dropped.
  void Expire(TimePoint now);
  // When the unfinished sequence must be settled, if there is one.
  std::optional<TimePoint> Deadline() const;

  // What the terminal was asked to send: marked pastes, and mouse reports.
  void set_pastes(bool on) { pastes_ = on; }
  void set_clicks(bool on) { clicks_ = on; }

  bool HasKey() const { return !keys_.empty(); }
  // The oldest decoded key, or "" when there is none.
  std::string TakeKey();
  // Forgets the decoded keys and any unfinished sequence.
  void Clear();

 private:
  enum class State {
    Ground,
    Escape,    // Esc seen (twice when alt_prefix_)
    Csi,       // Esc [ and its parameter bytes
    CsiLinux,  // Esc [ [: the linux console's F1-F5
    Ss3,       // Esc O
    Mouse,     // the three raw bytes after Esc [ M
    Utf8,      // continuation bytes of a character outside ASCII
    Paste,     // between the markers of a bracketed paste
  };

  // At most this much of one paste is kept; the rest is swallowed.
  static constexpr std::size_t kMaxPaste = 1 << 20;

  // Takes the character outside ASCII whose bytes are all in into the text being typed.
  void EndCharacter();
  // Emits the text typed so far, one key per grapheme cluster.
  void FlushText();

  void Step(unsigned char byte);
  void Ground(unsigned char byte);
  void AfterEscape(unsigned char byte);
  void InCsi(unsigned char byte);
  void InSs3(unsigned char byte);
  // Ends the current sequence without a key and reads `byte` afresh.
  void Abandon(unsigned char byte);
  // Emits a key that is not typed text, after the text typed before it.
  void Emit(std::string key);
  void EmitCsi(unsigned char final_byte);
  void EmitSs3(unsigned char final_byte);
  // The cursor key of `final_byte`, with Alt when the sequence says so.
  std::string SequenceCursorKey(unsigned char final_byte) const;
  bool Timed() const;
  // Bracketed paste and mouse reports (key_decoder_input.cpp).
  void StartPaste();
  void InPaste(unsigned char byte);
  void EndPaste();
  void EmitMouse(unsigned char final_byte);

  State state_ = State::Ground;
  bool alt_prefix_ = false;
  bool sequence_alt_ = false;  // the sequence being read came after Esc Esc: with Alt
  std::string parameters_;     // of the sequence being read
  int remaining_ = 0;          // bytes still expected in Mouse and Utf8
  std::string utf8_;           // the bytes of the character being read in Utf8
  bool with_alt_ = false;      // it came with Alt, which no PC key has
  std::string text_;           // printable characters typed since the last other key, in UTF-8
  TimePoint last_byte_{};      // when the unfinished sequence last grew
  std::deque<std::string> keys_;
  std::string paste_;  // the paste being read, its end marker's bytes so far included
  bool pastes_ = false;
  bool clicks_ = false;
};

}  // namespace maskfield
