#pragma once
// The program's entry around its body: the one place that turns the ways a program ends into an
// exit code.

#include <functional>
#include <string>

#include <maskfield/console/console.hpp>

namespace maskfield {

struct ProgramOutcome {
  int exit_code = 0;
  std::string error;  // the fatal error report ("Illegal function call in ..."), if any
};

// Runs `body`. EndProgram gives exit code 0. A fatal error writes a line break, the message with
// its place, a line break and "Hit any key to return to system", discards pending keys, waits
// for a key and gives exit code 255. Anything else passes through.
ProgramOutcome RunProgram(Console& console, const std::function<void(Console&)>& body);

}  // namespace maskfield
