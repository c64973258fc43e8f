/*
 * Checks how a key's text becomes an exit code from 1 to 7, and when it gives 0 because the flag
 * is off or the key is no exit key. The last test ties the flags to the set form: FlagsFor and
 * EnabledKeys convert between the two, and ExitKeyOf must number the keys as EnabledExitCode does.
 */
#include <maskfield/field/exit_keys.hpp>

#include <gtest/gtest.h>

#include <maskfield/console/keys.hpp>

namespace maskfield {
namespace {

ExitKeyFlags AllFlags(std::int16_t flag) {
  return {flag, flag, flag, flag, flag, flag, flag};
}

TEST(EnabledExitCode, EnabledKeysGiveTheirCodes) {
  const auto flags = AllFlags(1);
  EXPECT_EQ(EnabledExitCode(key::Up, flags), 1);
  EXPECT_EQ(EnabledExitCode(key::PgUp, flags), 2);
  EXPECT_EQ(EnabledExitCode(key::Down, flags), 3);
  EXPECT_EQ(EnabledExitCode(key::PgDn, flags), 4);
  EXPECT_EQ(EnabledExitCode(key::Enter, flags), 5);
  EXPECT_EQ(EnabledExitCode(key::Tab, flags), 6);
  EXPECT_EQ(EnabledExitCode(key::Esc, flags), 7);
}

TEST(EnabledExitCode, OnlyAFlagOfExactlyOneEnables) {
  // 2 and -1 are non-zero, so a plain truth test of the flag would fail here.
  for (std::int16_t flag : {0, 2, -1}) {
    const auto flags = AllFlags(flag);
    for (const auto& k : {key::Up, key::PgUp, key::Down, key::PgDn, key::Enter, key::Tab, key::Esc})
      EXPECT_EQ(EnabledExitCode(k, flags), 0) << "flag " << flag;
  }
}

TEST(EnabledExitCode, EachFlagEnablesOnlyItsOwnKey) {
  ExitKeyFlags flags = AllFlags(0);
  flags.tab = 1;
  EXPECT_EQ(EnabledExitCode(key::Tab, flags), 6);
  EXPECT_EQ(EnabledExitCode(key::Enter, flags), 0);
  EXPECT_EQ(EnabledExitCode(key::Esc, flags), 0);
  flags = AllFlags(0);
  flags.pg_dn = 1;
  EXPECT_EQ(EnabledExitCode(key::PgDn, flags), 4);
  EXPECT_EQ(EnabledExitCode(key::Down, flags), 0);
}

TEST(EnabledExitCode, OtherKeysAreNoExitKeys) {
  const auto flags = AllFlags(1);
  // Scan code 72 is Up only after character 0; "H" (72) alone and other extended keys are not.
  for (const std::string& k : std::initializer_list<std::string>{
           std::string("H"), std::string("P"), key::Left, key::Home, key::Del, std::string("a"),
           std::string(""), key::Backspace, std::string("\r\r"), std::string{'\x01', '\x48'}})
    EXPECT_EQ(EnabledExitCode(k, flags), 0);
}

// The set and the flags say the same thing: a flag of exactly 1 is a key of the set.
TEST(ExitKeyFlags, AndTheSetOfKeysConvertBothWays) {
  EXPECT_EQ(FlagsFor({ExitKey::Enter, ExitKey::Tab}), (ExitKeyFlags{.enter = 1, .tab = 1}));
  // Only up survives: pg_dn at 2 and esc at -1 count as off, so a trip through the set does not
  // give such flags back unchanged.
  EXPECT_EQ(EnabledKeys({.up = 1, .pg_dn = 2, .esc = -1}), ExitKeys{ExitKey::Up});
  EXPECT_EQ(EnabledKeys(FlagsFor(ExitKeys::All())), ExitKeys::All());
  EXPECT_TRUE(EnabledKeys({}).empty());
  for (const auto& k : {key::Up, key::PgUp, key::Down, key::PgDn, key::Enter, key::Tab, key::Esc}) {
    // ASSERT ends the test on an empty optional, before the next line dereferences it.
    ASSERT_TRUE(ExitKeyOf(k).has_value());
    // The enumerator's own value is the exit code, 1 for Up to 7 for Esc, so the two numberings
    // must change together.
    EXPECT_EQ(static_cast<std::int16_t>(*ExitKeyOf(k)), EnabledExitCode(k, AllFlags(1)));
  }
  EXPECT_FALSE(ExitKeyOf(key::Left).has_value());
}

}  // namespace
}  // namespace maskfield
