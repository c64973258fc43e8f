#include <maskfield/console/headless_backend.hpp>

#include <utility>

#include <maskfield/console/keys.hpp>

namespace maskfield {

HeadlessBackend::HeadlessBackend(std::string date) : date_(std::move(date)) {}

void HeadlessBackend::Push(std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) keys_.emplace_back(key);
}

void HeadlessBackend::Push(std::string_view key) {
  keys_.emplace_back(key);
}

void HeadlessBackend::Type(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

void HeadlessBackend::PushResize(int rows, int columns) {
  keys_.emplace_back(key::Resized);
  sizes_.push_back({rows, columns});
}

std::string HeadlessBackend::PollKey() {
  if (keys_.empty()) return "";
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  if (key == key::Resized && !sizes_.empty()) {
    size_ = sizes_.front();
    sizes_.pop_front();
  }
  return key;
}

std::string HeadlessBackend::WaitKey(const ScreenModel&) {
  ++waits_;
  // An empty entry stands for a moment with no key pressed: a poll sees it, a wait sleeps past it.
  while (!keys_.empty() && keys_.front().empty()) keys_.pop_front();
  if (keys_.empty()) throw ScriptExhausted{};
  return PollKey();
}

void HeadlessBackend::DiscardPendingKeys() {
  // A resize is no key the user pressed: it still reaches the console.
  std::erase_if(keys_, [](const std::string& key) { return key != key::Resized; });
}

}  // namespace maskfield
