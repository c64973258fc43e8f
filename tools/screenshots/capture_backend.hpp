#pragma once
// A headless backend that takes pictures: the key script carries marks, and whenever the program
// waits for a key at a mark, the screen as the user sees it then is kept under the mark's name.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/screen_model.hpp>

namespace maskfield::pictures {

class CaptureBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;

  // The script's keys, as HeadlessBackend takes them; these count them, to find the marks.
  void Push(std::initializer_list<std::string_view> keys);
  void Push(std::string_view key);
  void Type(std::string_view text);

  // Marks the point in the script reached so far: the screen is kept under `name` at the wait
  // for the key that is pushed next.
  void Capture(std::string name);

  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardPendingKeys() override;

  // The screens kept so far, by name.
  const std::map<std::string, ScreenModel>& captures() const { return captures_; }
  // The names of the marks that the program has not reached (yet).
  std::vector<std::string> Missed() const;

 private:
  struct Mark {
    std::size_t keys_before;  // keys of the script that come before the mark
    std::string name;
  };

  std::size_t KeysTaken() const;

  std::vector<Mark> marks_;
  std::map<std::string, ScreenModel> captures_;
  std::size_t keys_pushed_ = 0;
};

}  // namespace maskfield::pictures
