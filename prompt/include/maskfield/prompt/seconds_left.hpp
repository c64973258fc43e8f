#pragma once
// What a prompt with a time limit shows of it: the seconds left, at the right end of its message
// line, during the last ten seconds (or all along when asked).

#include <chrono>
#include <optional>
#include <string>

#include <maskfield/console/screen_model.hpp>
#include <maskfield/field/field_colours.hpp>

namespace maskfield::prompt {

// What to do once the time is up: give up (exit 124), or submit what stands when every check
// passes it (and give up when one does not).
enum class OnTimeout { kCancel, kSubmit };

inline constexpr std::chrono::seconds kLastSecondsShown{10};

// "3 seconds left", "1 second left" (a second begun counts), or nothing while more than the last
// ten seconds are left and `always` is false.
std::optional<std::string> SecondsLeftText(std::chrono::milliseconds left, bool always);

// `text` (ASCII) at the right end of `row` of `screen`, in `colours`; a wide character it cuts
// shows as a blank.
void ShowAtRowEnd(ScreenModel& screen, int row, const std::string& text, const Colours& colours);

}  // namespace maskfield::prompt
