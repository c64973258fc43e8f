#pragma once
// The demonstration program: title frame, preset demonstrations and the user's own format trials,
// in an endless cycle that only Tab in a test field ends.

#include <maskfield/console/console.hpp>

namespace maskfield {

// Runs the demonstration on `console`. It never returns: it ends through Console::EndProgram.
[[noreturn]] void RunDemo(Console& console);

}  // namespace maskfield
