/*
 * Runs small program bodies through RunProgram on a headless console and checks the outcome, the
 * screen left behind and the keys used. A fatal error becomes exit code 255 with its message,
 * which is also shown on the screen before a wait for a key. ProgramEnd or a plain return gives
 * just an exit code and an empty error, while other exceptions leave RunProgram as they are. The
 * backend holds the key script and counts waits, which tells a discarded key from one that was
 * read.
 */
#include <maskfield/console/run_program.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/text.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;
using testing::ScreenText;

// A user who presses one more key once the keys typed ahead have been thrown away.
class KeyAfterDiscard : public HeadlessBackend {
 public:
  void DiscardPendingKeys() override {
    // The discard has to come first: a key pushed before it would be thrown away with the
    // typed-ahead ones, and the wait would then run out of script.
    HeadlessBackend::DiscardPendingKeys();
    ++discards;
    Push("x");
  }
  int discards = 0;
};

TEST(RunProgram, FatalErrorReportsWaitsForAKeyAndGives255) {
  KeyAfterDiscard backend;
  Console console(backend);
  backend.Type("typed ahead");
  const ProgramOutcome outcome = RunProgram(console, [](Console& c) {
    c.SetColours(15, 1);
    c.PlaceCursor(10, 5);
    c.WriteText("work");
    // Row 26 is below the 25-row screen, so this call raises the fatal error while the cursor
    // stands just after "work", at row 10, column 9. The report therefore starts on row 11.
    c.PlaceCursor(26, 1);
  });

  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_EQ(outcome.error, "Illegal function call in PlaceCursor");
  EXPECT_EQ(RowText(console, 10, 1, 9), "    work ");
  EXPECT_EQ(RowText(console, 11, 1, 37), "Illegal function call in PlaceCursor ")
      << ScreenText(console);
  EXPECT_EQ(RowText(console, 12, 1, 32), "Hit any key to return to system ");
  EXPECT_EQ(console.screen().at(12, 1), (Cell{'H', 15, 1}));
  EXPECT_EQ(console.screen().cursor.row, 12);
  EXPECT_EQ(console.screen().cursor.column, 32);
  // The keys typed ahead went unread; the wait took the key pressed afterwards.
  EXPECT_EQ(backend.discards, 1);
  EXPECT_EQ(backend.waits(), 1);
  EXPECT_EQ(backend.pending(), 0u);
}

TEST(RunProgram, ReportFromThePendingPositionOnTheLastRow) {
  KeyAfterDiscard backend;
  Console console(backend);
  const ProgramOutcome outcome = RunProgram(console, [](Console& c) {
    c.PlaceCursor(25, 71);
    // Ten characters from column 71 fill row 25 up to column 80 and leave the cursor pending
    // there. Row 25 does not scroll, so the digits stay and the two report lines land on rows 23
    // and 24.
    c.WriteText("0123456789");
    Substring("abc", 0);
  });

  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_EQ(outcome.error, "Illegal function call in Substring");
  EXPECT_EQ(RowText(console, 25, 71, 80), "0123456789");
  EXPECT_EQ(RowText(console, 23, 1, 34), "Illegal function call in Substring")
      << ScreenText(console);
  EXPECT_EQ(RowText(console, 24, 1, 31), "Hit any key to return to system");
}

TEST(RunProgram, AFatalErrorWithNoKeyLeftWaitsForOne) {
  HeadlessBackend backend;
  Console console(backend);
  backend.Type("ab");
  // The plain backend adds no key after the discard, so "ab" is gone when the wait begins and
  // ScriptExhausted comes out of RunProgram in place of an outcome.
  EXPECT_THROW(RunProgram(console, [](Console& c) { c.SetColours(32, 0); }), ScriptExhausted);
  EXPECT_EQ(backend.waits(), 1);
  EXPECT_EQ(backend.pending(), 0u);
}

TEST(RunProgram, TheEndOfTheProgramGivesItsExitCode) {
  HeadlessBackend backend;
  Console console(backend);
  backend.Type("k");
  const ProgramOutcome ended = RunProgram(console, [](Console& c) { c.EndProgram(); });
  EXPECT_EQ(ended.exit_code, 0);
  EXPECT_EQ(ended.error, "");
  EXPECT_TRUE(console.screen().cursor.visible);
  EXPECT_EQ(backend.waits(), 0);
  // The key is still queued because a normal end neither waits nor discards.
  EXPECT_EQ(backend.pending(), 1u);

  EXPECT_EQ(RunProgram(console, [](Console&) { throw ProgramEnd{3}; }).exit_code, 3);
  EXPECT_EQ(RunProgram(console, [](Console&) {}).exit_code, 0);
}

TEST(RunProgram, OtherExceptionsPassThrough) {
  HeadlessBackend backend;
  Console console(backend);
  EXPECT_THROW(RunProgram(console, [](Console& c) { c.WaitForKey(); }), ScriptExhausted);
  EXPECT_THROW(RunProgram(console, [](Console&) { throw std::runtime_error("signal"); }),
               std::runtime_error);
  EXPECT_EQ(RowText(console, 1), std::string(80, ' '));
}

}  // namespace
}  // namespace maskfield
