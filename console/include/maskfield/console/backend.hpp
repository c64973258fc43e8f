#pragma once
// What realises a console: a source of keys, the date, the bell and a place to present the
// screen model. The headless backend serves tests; the terminal backend serves users.

#include <optional>
#include <string>

#include <maskfield/console/screen_model.hpp>

namespace maskfield {

struct ScreenSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const ScreenSize&) const = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // One key text ("" when none is waiting: see maskfield/console/keys.hpp). Never blocks.
  virtual std::string PollKey() = 0;
  // Presents `screen`, then sleeps until a key arrives and returns it (never "").
  virtual std::string WaitKey(const ScreenModel& screen) = 0;
  // Drops every key that has arrived but not been read.
  virtual void DiscardPendingKeys() = 0;
  virtual void Bell() = 0;
  // Today's date as mm-dd-yyyy.
  virtual std::string Today() = 0;
  // Whether clicks are wanted as input (maskfield/console/keys.hpp): a form asks for them while
  // it runs. A backend without a mouse ignores it.
  virtual void WantClicks(bool /*wanted*/) {}
  // The size the console is to have, for a backend that sizes it to its own screen (the
  // console takes it when a key is key::Resized); nothing for one that leaves the console's size
  // to the program.
  virtual std::optional<ScreenSize> Size() const { return std::nullopt; }
};

}  // namespace maskfield
