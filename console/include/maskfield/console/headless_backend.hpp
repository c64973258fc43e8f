#pragma once
// A backend without a terminal: keys come from a script, the date is fixed and nothing is
// presented. It drives every in-process test and benchmark.

#include <cstddef>
#include <deque>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/backend.hpp>

namespace maskfield {

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted : std::exception {
  const char* what() const noexcept override { return "the key script ran out"; }
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::string date = "12-22-2026");

  // Appends key texts to the script. An empty text is a moment with no key pressed: PollKey
  // returns it as "", WaitKey passes over it.
  void Push(std::initializer_list<std::string_view> keys);
  void Push(std::string_view key);
  // Appends one key per character of `text`.
  void Type(std::string_view text);
  // Appends a resize to `rows` x `columns`: from then on the backend sizes the console to its
  // screen, and key::Resized reaches the console with that size.
  void PushResize(int rows, int columns);
  std::size_t pending() const { return keys_.size(); }
  int bells() const { return bells_; }
  int waits() const { return waits_; }
  void set_date(std::string date) { date_ = std::move(date); }
  bool clicks_wanted() const { return clicks_wanted_; }

  std::string PollKey() override;
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardPendingKeys() override;
  void Bell() override { ++bells_; }
  std::string Today() override { return date_; }
  void WantClicks(bool wanted) override { clicks_wanted_ = wanted; }
  std::optional<ScreenSize> Size() const override { return size_; }

 private:
  std::deque<std::string> keys_;
  std::string date_;
  int bells_ = 0;
  int waits_ = 0;
  bool clicks_wanted_ = false;
  std::deque<ScreenSize> sizes_;  // one for each resize in the script
  std::optional<ScreenSize> size_;
};

}  // namespace maskfield
