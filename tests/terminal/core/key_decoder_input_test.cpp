#include <maskfield/terminal/internal/key_decoder.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/keys.hpp>

namespace maskfield {
namespace {

using Keys = std::vector<std::string>;

Keys Decode(std::string_view bytes, bool pastes, bool clicks) {
  KeyDecoder decoder;
  decoder.set_pastes(pastes);
  decoder.set_clicks(clicks);
  decoder.Feed(bytes, KeyDecoder::TimePoint{});
  decoder.Expire(KeyDecoder::TimePoint{} + std::chrono::seconds(5));
  Keys keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

TEST(KeyDecoderInputTest, ABracketedPasteIsOneUnitWhateverItHolds) {
  EXPECT_EQ(Decode("a\x1b[200~(415)\r\x1b[A\x1b\xff\x1b[201~b", true, false),
            (Keys{"a", key::PasteText("(415)\r\x1b[A\x1b\xff"), "b"}));
  // Split over several reads, and cut off by a paste that never ends.
  KeyDecoder decoder;
  decoder.set_pastes(true);
  decoder.Feed("\x1b[200~12", {});
  decoder.Feed("3\x1b[20", {});
  decoder.Feed("1~", {});
  EXPECT_EQ(decoder.TakeKey(), key::PasteText("123"));
  EXPECT_EQ(Decode("\x1b[200~45", true, false), Keys{key::PasteText("45")});
  EXPECT_EQ(Decode("\x1b[200~\x1b[201~x", true, false), Keys{"x"});  // an empty paste: nothing
}

TEST(KeyDecoderInputTest, AnSgrPressOfTheFirstButtonIsAClick) {
  EXPECT_EQ(Decode("\x1b[<0;12;3M\x1b[<0;12;3m", false, true), Keys{key::ClickText(3, 12)});
  EXPECT_EQ(Decode("\x1b[<16;1;2M", false, true), Keys{key::ClickText(2, 1)});  // with Ctrl
  // Other buttons, motion, the wheel and places off the key text's range are no click.
  EXPECT_EQ(Decode("\x1b[<2;1;1M\x1b[<32;1;1M\x1b[<64;1;1M\x1b[<0;300;1M\x1b[<0;1Mz", false, true),
            Keys{"z"});
}

TEST(KeyDecoderInputTest, WithoutAskingMarkersAndReportsAreSwallowed) {
  EXPECT_EQ(Decode("\x1b[200~ab\x1b[201~\x1b[<0;1;1M", false, false), (Keys{"a", "b"}));
}

}  // namespace
}  // namespace maskfield
