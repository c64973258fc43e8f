#pragma once
// The two test screens through which every demonstration and every trial runs, and the end of
// the program that Tab in their field leads to.

#include <maskfield/console/console.hpp>
#include <maskfield/demo/shared_state.hpp>

namespace maskfield {

// Shows UserString, StringNote, UserFormat and FormatNote, edits UserString under UserFormat with
// the string editor inside a box, and shows the length, the result, the result laid into the mask
// and the exit code. Enter: waits for a key, draws the help line again and returns. Tab: ends the
// program.
void TestStrField(Console& console, SharedState& state);

// The same with the numeric editor; the result is shown as a number through "#########.##".
void TestNumField(Console& console, SharedState& state);

// Grey on black, a cleared screen, and the end of the program with exit code 0.
[[noreturn]] void EndDemo(Console& console);

}  // namespace maskfield
