#pragma once
// Standard input, output and error that a program was started without (`prog >&-`) held open on
// /dev/null, so that no descriptor the program opens later (the terminal, a pipe) takes their
// numbers and receives what was meant for them.

namespace maskfield {

// Which of descriptors 0, 1 and 2 were closed when HoldStandardStreams ran.
struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. RunOnTerminal calls it first;
// a program that opens anything before that, or needs to know, calls it first in main. A program
// whose standard output carries its result treats a closed one as an error: what it writes there
// now goes nowhere.
ClosedStreams HoldStandardStreams();

}  // namespace maskfield
