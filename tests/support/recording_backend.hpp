#pragma once
// A headless backend that keeps a copy of the screen each time the program waits for a key, so
// that a test can look at what the user saw before every key: the field, its colours and the
// cursor's place, visibility and shape.

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/screen_model.hpp>

namespace maskfield::testing {

// The screen as it was presented at one wait, and how many bells had sounded by then.
struct WaitSnapshot {
  ScreenModel screen;
  int bells = 0;
};

class RecordingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;

  std::string WaitKey(const ScreenModel& screen) override {
    snapshots_.push_back({screen, bells()});
    return HeadlessBackend::WaitKey(screen);
  }

  // One entry per wait, in order; the last one is the wait that got the final key.
  const std::vector<WaitSnapshot>& snapshots() const { return snapshots_; }

 private:
  std::vector<WaitSnapshot> snapshots_;
};

// Columns `from` to `to` of `row` of a snapshot as text; character 255 reads as a space.
inline std::string RowText(const ScreenModel& screen, int row, int from = 1, int to = kColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    unsigned char code = screen.at(row, column).code;
    text += code == 255 ? ' ' : char(code);
  }
  return text;
}

}  // namespace maskfield::testing
