#pragma once
// What the fuzz targets share: a reader over the fuzz input, the decoding of its bytes into key
// texts, a backend that checks the editor's invariants each time the editor waits for a key, and
// the checks themselves.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/backend.hpp>
#include <maskfield/console/console.hpp>

namespace maskfield::fuzz {

// Thrown by the backend when the fuzz input has no key left. Not a std::exception, so that it
// passes any handler an editor might have for ordinary errors.
struct InputExhausted {};

// Reads the fuzz input from the front; past its end every byte reads as 0.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::string Bytes(std::size_t count);
  bool empty() const { return position_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Turns the rest of the input into key texts. Byte 0 is an extended key whose scan code is the
// next byte; bytes 1-127 are that one character; bytes 128-255 pick from `favoured`, so that the
// keys an editor gives a meaning to come up often.
std::vector<std::string> DecodeKeys(FuzzInput& input, const std::vector<std::string>& favoured);

// The exit keys' flags in argument order: Up, PgUp, Down, PgDn, Enter, Tab, Esc.
struct Flags {
  std::int16_t value[7] = {};
};
// Each flag from the input: mostly 0 or 1, sometimes 2 or -1, which count as 0.
Flags DecodeFlags(FuzzInput& input);
// The exit code that `key` ends an edit with under `flags`, or 0.
std::int16_t ExitCodeOf(std::string_view key, const Flags& flags);

// Serves the decoded keys; runs `check` each time the editor asks for a key, before serving it.
class CheckingBackend : public Backend {
 public:
  explicit CheckingBackend(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  void set_check(std::function<void()> check) { check_ = std::move(check); }
  // The key served last ("" before the first).
  const std::string& last_key() const { return last_key_; }

  std::string PollKey() override { return Next(); }
  std::string WaitKey(const ScreenModel&) override { return Next(); }
  void DiscardPendingKeys() override {}
  void Bell() override {}
  std::string Today() override { return "12-22-2026"; }

 private:
  std::string Next();

  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::string last_key_;
  std::function<void()> check_;
};

// Stops the run with `what` and the case in hand when `holds` is false: an invariant is broken.
void Require(bool holds, std::string_view what, std::string_view context);

// Whether row `row` from `column` shows `text` in foreground `fore` (0-31) on `back` (0-15), as
// the console stores those colours.
bool Shows(const Console& console, int row, int column, std::string_view text, int fore, int back);

// With MASKFIELD_FUZZ_TRACE set in the environment, `line` goes to standard error: a way to
// follow a single input (run the target on that one file) key by key.
void Trace(std::string_view line);

// Printable form of a text for failure reports: other bytes as \xNN.
std::string Printable(std::string_view text);

}  // namespace maskfield::fuzz
