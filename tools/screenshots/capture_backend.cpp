/*
 * Ties screens to points in a key script by counting: keys pushed less keys pending gives keys
 * taken, and the first wait whose count equals a mark's keeps its screen.
 */
#include "capture_backend.hpp"

#include <utility>

namespace maskfield::pictures {

void CaptureBackend::Push(std::initializer_list<std::string_view> keys) {
  HeadlessBackend::Push(keys);
  keys_pushed_ += keys.size();
}

void CaptureBackend::Push(std::string_view key) {
  HeadlessBackend::Push(key);
  ++keys_pushed_;
}

void CaptureBackend::Type(std::string_view text) {
  HeadlessBackend::Type(text);
  keys_pushed_ += text.size();
}

void CaptureBackend::Capture(std::string name) {
  marks_.push_back({keys_pushed_, std::move(name)});
}

std::string CaptureBackend::WaitKey(const ScreenModel& screen) {
  const std::size_t taken = KeysTaken();
  for (const Mark& mark : marks_) {
    if (mark.keys_before == taken && !captures_.contains(mark.name)) {
      captures_.emplace(mark.name, screen);
    }
  }
  // Runs after the capture, so a mark behind the script's last key is still kept when this throws.
  return HeadlessBackend::WaitKey(screen);
}

void CaptureBackend::DiscardPendingKeys() {
  // Must precede the discard to keep the taken count: 10 pushed, 4 pending is 6 taken, then 6 less
  // 0.
  keys_pushed_ -= pending();
  HeadlessBackend::DiscardPendingKeys();
}

std::vector<std::string> CaptureBackend::Missed() const {
  std::vector<std::string> missed;
  for (const Mark& mark : marks_) {
    if (!captures_.contains(mark.name)) missed.push_back(mark.name);
  }
  return missed;
}

std::size_t CaptureBackend::KeysTaken() const {
  return keys_pushed_ - pending();
}

}  // namespace maskfield::pictures
