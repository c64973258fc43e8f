/*
 * Words the time left and writes a text over the right end of a screen row.
 */
#include <maskfield/prompt/seconds_left.hpp>

#include <algorithm>

namespace maskfield::prompt {

std::optional<std::string> SecondsLeftText(std::chrono::milliseconds left, bool always) {
  // Rounds up, so 1001 ms reads as 2 and zero appears when the time is really over; a passed
  // deadline also gives 0.
  const long long seconds = std::max<long long>(0, (left.count() + 999) / 1000);
  if (!always && seconds > kLastSecondsShown.count()) return std::nullopt;
  return std::to_string(seconds) + (seconds == 1 ? " second left" : " seconds left");
}

void ShowAtRowEnd(ScreenModel& screen, int row, const std::string& text, const Colours& colours) {
  if (row < 1 || row > screen.rows()) return;
  const int width = std::min(int(text.size()), screen.columns());
  const int first = screen.columns() - width + 1;
  // A wide character whose continuation the text covers loses its first half too.
  if (first > 1 && screen.at(row, first).text.continuation()) {
    Cell& left = screen.Edit(row, first - 1);
    left.code = ' ';
    left.text = {};
  }
  for (int i = 0; i < width; ++i) {
    // When the row is narrower than the text, the front is cut: width 5 of 15 starts at index 10.
    const auto code =
        static_cast<unsigned char>(text[std::size_t(i) + text.size() - std::size_t(width)]);
    screen.Set(row, first + i, Cell{code, colours.fore, colours.back, colours.attributes});
  }
}

}  // namespace maskfield::prompt
