#pragma once
// How the program ends: a fatal error and the normal end both unwind to the program's entry
// (RunProgram), so that the console is restored in one place whatever the way out.

#include <stdexcept>
#include <string>
#include <string_view>

namespace maskfield {

// An argument out of range in a console or text operation. `place` names the operation.
class FatalError : public std::runtime_error {
 public:
  FatalError(std::string message, std::string place);
  const std::string& message() const { return message_; }
  const std::string& place() const { return place_; }

 private:
  std::string message_;
  std::string place_;
};

inline constexpr std::string_view kIllegalFunctionCall = "Illegal function call";

// Throws the fatal error "Illegal function call" for the operation `place`.
[[noreturn]] void IllegalFunctionCall(std::string_view place);

// An argument or value from outside quoted for a message, bounded whatever its size: in single
// quotes, at most its first 60 characters with their controls made visible (VisibleText), and
// when it is longer, "… (N bytes)" after the quote.
std::string QuotedArgument(std::string_view text);

// Thrown by Console::EndProgram. Deliberately not a std::exception, so that no handler for
// ordinary errors can swallow the end of the program.
struct ProgramEnd {
  int exit_code = 0;
};

}  // namespace maskfield
