/*
 * Checks how a Key is made from characters, names, scan codes, pastes and the console's key texts,
 * and which of these count as equal. A key text is a code page 437 byte, a pair for an extended
 * key, or the UTF-8 of a grapheme cluster. Text() gives only the code page forms, so it is empty
 * for keys that code page lacks, while KeyText() also gives a cluster.
 */
#include <maskfield/console/key.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace maskfield {
namespace {

TEST(Key, ConvertsFromAndToTheConsolesKeyTexts) {
  struct Case {
    std::string text;
    Key key;
  };
  const Case cases[] = {
      {"a", Key::Character(U'a')},       {"\r", NamedKey::Enter},
      {"\x1b", NamedKey::Esc},           {"\x05", NamedKey::CtrlE},
      {"\x82", Key::Character(U'é')},    {"\x9c", Key::Character(U'£')},
      {key::Up, NamedKey::Up},           {key::Del, NamedKey::Del},
      {key::Extended(59), Key::Scan(59)}  // F1, which has no name of its own
  };
  for (const Case& c : cases) {
    const std::optional<Key> key = Key::FromText(c.text);
    // ASSERT leaves the test here, because the next line dereferences the optional.
    ASSERT_TRUE(key.has_value()) << c.text;
    EXPECT_EQ(*key, c.key) << c.text;
    // The way back is checked as well: the key has to give the very text it was read from.
    EXPECT_EQ(c.key.Text(), c.text);
  }
  // A name and its character or scan code are one key.
  EXPECT_EQ(Key(NamedKey::Tab), Key::Character(U'\t'));
  EXPECT_EQ(Key(NamedKey::PgDn), Key::Scan(key::scan::kPgDn));
  EXPECT_EQ(Key::Character(U'\r').name(), NamedKey::Enter);
  EXPECT_EQ(Key::Scan(59).name(), std::nullopt);
  EXPECT_EQ(Key(key::Left).scan_code(), key::scan::kLeft);
  EXPECT_EQ(Key("5").character(), U'5');
}

TEST(Key, HoldsAnyCharacterAndSaysNoKeyForWhatIsNone) {
  // A character beyond the screen's code page is a key all the same, without a key text.
  const Key euro = Key::Character(U'€');
  EXPECT_TRUE(euro.is_character());
  EXPECT_EQ(euro.Text(), std::nullopt);
  EXPECT_EQ(Key::Character(U'\U0001F600').character(), U'\U0001F600');
  // "" is no key, nor is a text of two characters or the masks' blank marker.
  for (const std::string text : {"", "ab", "\xff"}) EXPECT_EQ(Key::FromText(text), std::nullopt);
  EXPECT_THROW(Key::Character(0xD800), std::invalid_argument);  // a surrogate
  EXPECT_THROW(Key::Character(0x110000), std::invalid_argument);
}

TEST(Key, HoldsAnyGraphemeCluster) {
  struct Case {
    const char* what;
    std::string_view cluster;
  };
  const Case cases[] = {
      {"a flag", "🇨🇿"},
      {"an emoji with its skin tone", "👍🏽"},
      {"a letter with a combining mark, not composed", "e\u0301"},
      {"a family of joined emoji", "👨‍👩‍👧"},
  };
  for (const Case& c : cases) {
    const Key key = Key::Character(c.cluster);
    EXPECT_TRUE(key.is_character()) << c.what;
    EXPECT_EQ(key.cluster(), c.cluster) << c.what;
    // character() can return one code point only, so a cluster of several is available through
    // cluster() alone.
    EXPECT_EQ(key.character(), std::nullopt) << c.what << ": several code points";
    EXPECT_EQ(key.Text(), std::nullopt) << c.what << ": code page 437 has none";
    EXPECT_EQ(key.KeyText(), c.cluster) << c.what;
    EXPECT_EQ(Key::FromText(c.cluster), key) << c.what << ", as the key decoder sends it";
    EXPECT_NE(key, Key::Character(U'e')) << c.what;
  }
  EXPECT_NE(Key::Character("🇨🇿"), Key::Character("🇯🇵"));
  EXPECT_NE(Key::Character("🇨🇿"), Key::Paste("🇨🇿")) << "a paste is no typed cluster";
}

TEST(Key, AClusterOfOneCodePointIsThatCharacter) {
  // A cluster of one code point becomes the plain character key, so both ways of making it compare
  // equal and it keeps its code page text.
  EXPECT_EQ(Key::Character("é"), Key::Character(U'é'));
  EXPECT_EQ(Key::Character("é").Text(), "\x82") << "code page 437's code";
  EXPECT_EQ(Key::Character("€").character(), U'€');
  EXPECT_EQ(Key::Character("\r"), Key(NamedKey::Enter)) << "a control character as before";
  EXPECT_EQ(Key::Character(U'€').cluster(), "€");
  EXPECT_EQ(Key::Character(U'a').cluster(), "a");
  EXPECT_EQ(Key("5").cluster(), "5");
  // Named keys such as Left, which have a scan code, and pastes hold no typed character, so they
  // have no cluster.
  EXPECT_EQ(Key(NamedKey::Left).cluster(), std::nullopt);
  EXPECT_EQ(Key::Paste("ab").cluster(), std::nullopt);
}

TEST(Key, RefusesWhatIsNotExactlyOneCluster) {
  // The cases are no cluster, two clusters in three forms, a stray byte and a cut-off character.
  // "\r\n" is a single cluster by Unicode's rules but is refused all the same.
  for (const std::string_view text : {"", "ab", "🇨🇿🇯🇵", "e\u0301x", "\xff", "\xe2\x82", "\r\n"}) {
    EXPECT_THROW(Key::Character(text), std::invalid_argument) << testing::PrintToString(text);
  }
  // A key text with a control character inside a cluster is no key.
  EXPECT_EQ(Key::FromText("a\u0301\x1b"), std::nullopt);
  // U+0085 is a control that takes two bytes in UTF-8, so looking for bytes below 0x20 would not
  // find it.
  EXPECT_EQ(Key::FromText("\u0301\u0085"), std::nullopt);
}

}  // namespace
}  // namespace maskfield
