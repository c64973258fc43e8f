#pragma once
// Turns the bytes a terminal sends into key texts (maskfield/console/keys.hpp). Pure: the bytes come in
// with the time they arrived, and nothing here touches a terminal or a clock.
//
// A lone Esc and the start of an escape sequence begin with the same byte; they are told apart
// by time. Bytes that arrive together with the Esc, or within kEscapeDelay of it, belong to one
// sequence; an Esc with nothing after it for that long is the Esc key. Sequences that mean no key
// are swallowed whole, and characters outside ASCII are dropped as whole units, so that neither
// ever shows up as an Esc followed by stray characters.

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

  // How long an unfinished escape sequence waits for its next byte.
  static constexpr std::chrono::milliseconds kEscapeDelay{25};

  // Decodes `bytes`, which arrived at `now`. An unfinished sequence whose delay ran out before
  // `now` is settled first.
  void Feed(std::string_view bytes, TimePoint now);
  // Settles an unfinished sequence whose delay has run out at `now`: a lone Esc becomes the Esc
  // key, a cut-off sequence is dropped.
  void Expire(TimePoint now);
  // When the unfinished sequence must be settled, if there is one.
  std::optional<TimePoint> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  // The oldest decoded key, or "" when there is none.
  std::string TakeKey();
  // Forgets the decoded keys and any unfinished sequence.
  void Clear();

 private:
  enum class State {
    kGround,
    kEscape,    // Esc seen (twice when alt_prefix_)
    kCsi,       // Esc [ and its parameter bytes
    kCsiLinux,  // Esc [ [: the linux console's F1-F5
    kSs3,       // Esc O
    kMouse,     // the three raw bytes after Esc [ M
    kUtf8,      // continuation bytes of a character outside ASCII
  };

  void Step(unsigned char byte);
  void Ground(unsigned char byte);
  void AfterEscape(unsigned char byte);
  void InCsi(unsigned char byte);
  void InSs3(unsigned char byte);
  // Ends the current sequence without a key and reads `byte` afresh.
  void Abandon(unsigned char byte);
  void Emit(std::string key);
  void EmitCsi(unsigned char final_byte);
  void EmitSs3(unsigned char final_byte);
  bool Timed() const;

  State state_ = State::kGround;
  bool alt_prefix_ = false;
  std::string parameters_;  // of the sequence being read
  int remaining_ = 0;       // bytes still expected in kMouse and kUtf8
  TimePoint last_byte_{};   // when the unfinished sequence last grew
  std::deque<std::string> keys_;
};

}  // namespace maskfield
