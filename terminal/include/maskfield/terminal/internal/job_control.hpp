#pragma once
// The program as a job of the shell's: Ctrl-Z gives the terminal back before the program stops,
// fg takes it again once the program is in the terminal's foreground, bg leaves it stopped
// until then, and a stop from outside (kill -STOP, a debugger) has the terminal taken again.

#include <string>

#include <maskfield/terminal/internal/terminal_link.hpp>

namespace maskfield {

class JobControl {
 public:
  // What a stop and a continue do to the terminal; the backend does it.
  class Terminal {
   public:
    // Gives the terminal back for a stop.
    virtual void Release() = 0;
    // Takes the terminal again after a stop of ours; the program is in the foreground.
    virtual void Retake() = 0;
    // After a stop by someone else, who may have put the shell's modes back and drawn over the
    // screen: the program's modes again and a screen drawn afresh.
    virtual void Refresh() = 0;

   protected:
    ~Terminal() = default;
  };

  JobControl(TerminalLink& link, Terminal& terminal) : link_(link), terminal_(terminal) {}

  // Acts on the signals in `arrived` (taken from the link): throws TerminalSignal for one that
  // ends the program, stops for Ctrl-Z and returns once continued with the terminal taken
  // again. Whether the terminal's size must be read again (a resize, or a stop meanwhile).
  bool Serve(std::string arrived);
  // Stopped by Ctrl-Z and not yet taken back.
  bool given_back() const { return given_back_; }

 private:
  // Gives the terminal back and stops, as Ctrl-Z asks; returns once continued.
  void Suspend();
  // Returns once this process is in the terminal's foreground; stopped meanwhile where it can
  // be. Throws TerminalSignal for a signal that ends the program while it waits.
  void WaitForForeground();

  TerminalLink& link_;
  Terminal& terminal_;
  bool given_back_ = false;
};

}  // namespace maskfield
