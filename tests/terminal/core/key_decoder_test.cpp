/*
 * Checks how a KeyDecoder turns the bytes a terminal sends into key texts. Tables of cases run
 * through Decode, which feeds a new decoder, expires what is still pending and drains the finished
 * keys to compare them with the expected list. Time is passed in by hand with each Feed and
 * Expire, so delays are tested exactly and without sleeping. Tests of deadlines, split reads and
 * Clear drive a decoder directly, because the state between calls is what they check.
 */
#include <maskfield/terminal/internal/key_decoder.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <maskfield/console/key.hpp>
#include <maskfield/console/keys.hpp>

namespace maskfield {
namespace {

using std::chrono::milliseconds;
using Keys = std::vector<std::string>;

// Bytes that arrive together, `at` milliseconds after the start.
struct Chunk {
  std::string bytes;
  int at = 0;
};

// A made-up time counted from the clock's epoch; no real clock is read.
KeyDecoder::TimePoint At(int ms) {
  return KeyDecoder::TimePoint{} + milliseconds(ms);
}

// Empties the decoder: TakeKey removes the key it returns, so the loop ends once the queue is used
// up.
Keys Drain(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

// Feeds the chunks, then lets a long time pass, so that whatever is unfinished is settled.
Keys Decode(const std::vector<Chunk>& chunks) {
  KeyDecoder decoder;
  // There is no Expire between chunks, so Feed must itself settle what fell due before its time:
  // with Esc at 0 and x at 40, Esc becomes a key before x is looked at.
  for (const Chunk& chunk : chunks) decoder.Feed(chunk.bytes, At(chunk.at));
  // The check for an empty list is needed because back() on an empty vector is undefined.
  decoder.Expire(At((chunks.empty() ? 0 : chunks.back().at) + 1000));
  return Drain(decoder);
}

Keys Decode(const std::string& bytes) {
  return Decode(std::vector<Chunk>{{bytes, 0}});
}

// Printable text, key by key.
Keys Typed(const std::string& text) {
  Keys keys;
  // One string per byte, so this suits ASCII only: "ab" gives "a" and "b", but a UTF-8 character
  // would be torn apart.
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// The expected text for keys written here by their code, such as 59 for F1.
std::string Scan(unsigned char code) {
  return key::Extended(code);
}

struct Case {
  const char* name;
  // A std::string rather than a C string, so that a case can hold a zero byte.
  std::string bytes;
  Keys expected;
};

// Each case gets its own decoder through Decode, so nothing pending leaks into the next one, and a
// failure does not stop the rest.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.expected) << c.name;
  }
}

// The string with byte 0 is given its length, 4, or it would end at that zero. Its "b" is added
// separately because "\x1fb" would be read as one hex escape.
TEST(KeyDecoderTest, CharacterAndControlKeys) {
  ExpectAll({
      {"printable ASCII as typed", "aZ9 ~!", Typed("aZ9 ~!")},
      {"CR and keypad Enter are Enter", "\r\x1bOM", {key::Enter, key::Enter}},
      {"LF is Ctrl+J, character 10, even after Esc", "\n\x1b\n", {"\n"}},
      {"Tab", "\t", {key::Tab}},
      {"DEL and BS are Backspace", "\x7f\b", {key::Backspace, key::Backspace}},
      {"Ctrl+letters as themselves", "\x01\x05\x13\x1a", {"\x01", key::CtrlE, "\x13", "\x1a"}},
      {"byte 0 and the controls 28-31 are no key", std::string("\0a\x1c\x1f", 4) + "b",
       Typed("ab")},
  });
}

// Terminals differ in the final byte, the introducer and the number, yet one key must come out:
// Home has four forms here. In the keypad forms the letter is the character's code plus 0x40, so p
// (0x70) is 0 (0x30) and k (0x6b) is + (0x2b).
TEST(KeyDecoderTest, CursorBlockAndKeypadInEveryTerminalsForm) {
  ExpectAll({
      {"Up", "\x1b[A\x1bOA\x1b[a\x1bOa", {key::Up, key::Up, key::Up, key::Up}},
      {"Down", "\x1b[B\x1bOB", {key::Down, key::Down}},
      {"Right", "\x1b[C\x1bOC", {key::Right, key::Right}},
      {"Left", "\x1b[D\x1bOD", {key::Left, key::Left}},
      {"Home", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {key::Home, key::Home, key::Home, key::Home}},
      {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {key::End, key::End, key::End, key::End}},
      {"Ins Del PgUp PgDn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {key::Ins, key::Del, key::PgUp, key::PgDn}},
      {"modifiers dropped", "\x1b[1;5A\x1b[3;5~\x1b[1;2H", {key::Up, key::Del, key::Home}},
      {"rxvt Shift and Ctrl forms", "\x1b[2$\x1b[3^\x1b[5@", {key::Ins, key::Del, key::PgUp}},
      {"application keypad characters", "\x1bOp\x1bOy\x1bOn\x1bOk", Typed("09.+")},
      {"Shift+Tab", "\x1b[Z", {Scan(15)}},
  });
  // Pins the raw text of an extended key, a zero byte and then the scan code. It is built from a
  // list of characters because a C string would stop at the zero.
  EXPECT_EQ(Decode("\x1b[A"), Keys{std::string({'\0', char(72)})});
}

// The vt220 numbers have gaps which the scan codes do not follow: 15 is F5 (63) and 17 is F6 (64).
// The codes jump instead between F10 (68) and F11 (133).
TEST(KeyDecoderTest, FunctionKeys) {
  ExpectAll({
      {"vt100 SS3", "\x1bOP\x1bOS", {Scan(59), Scan(62)}},
      {"xterm with a modifier", "\x1b[1;2P", {Scan(59)}},
      {"vt220 numbered",
       "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~",
       {Scan(59), Scan(63), Scan(64), Scan(68), Scan(133), Scan(134)}},
      {"linux console", "\x1b[[A\x1b[[E", {Scan(59), Scan(63)}},
  });
}

TEST(KeyDecoderTest, AltCombinationsAreScanCodesNeverEscThenTheKey) {
  ExpectAll({
      {"letters, either case",
       "\x1bq\x1bP\x1b"
       "a\x1bL\x1bz\x1bM",
       {Scan(16), Scan(25), Scan(30), Scan(38), Scan(44), Scan(50)}},
      {"digits",
       "\x1b"
       "1\x1b"
       "9\x1b"
       "0",
       {Scan(120), Scan(128), Scan(129)}},
      {"Backspace and Enter", "\x1b\x7f\x1b\r", {Scan(14), Scan(28)}},
  });
}

// Alt with an arrow is a key of its own, as the date field's Alt+Down; other modifiers, and Alt
// with the other keys of the cursor block, are dropped.
TEST(KeyDecoderTest, AltWithAnArrowIsAKeyOfItsOwn) {
  // xterm's modifier is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. So 3, 4 and 7 contain Alt,
  // while 2, 5 and 6 do not: 6 is 1 + 1 + 4, Shift and Ctrl.
  ExpectAll({
      {"after Esc Esc, as rxvt sends it",
       "\x1b\x1b[A\x1b\x1b[B\x1b\x1b[D\x1b\x1bOC",
       {key::AltUp, key::AltDown, key::AltLeft, key::AltRight}},
      {"xterm's modifier with Alt in it: Alt, Alt+Shift, Ctrl+Alt",
       "\x1b[1;3B\x1b[1;4B\x1b[1;7A\x1bO3C",
       {key::AltDown, key::AltDown, key::AltUp, key::AltRight}},
      {"Shift and Ctrl alone are dropped",
       "\x1b[1;2B\x1b[1;5B\x1b[1;6D",
       {key::Down, key::Down, key::Left}},
      {"Alt with Home, PgUp or Del is the key",
       "\x1b[1;3H\x1b\x1b[5~\x1b[3;3~",
       {key::Home, key::PgUp, key::Del}},
      {"the next sequence is without Alt again", "\x1b\x1b[B\x1b[B", {key::AltDown, key::Down}},
  });
  EXPECT_EQ(Decode("\x1b[1;3B"), Keys{std::string({'\0', char(160)})});
}

TEST(KeyDecoderTest, LoneEscIsTheEscKeyOnceTheDelayHasRunOut) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Feed("\x1b", At(100));
  EXPECT_EQ(decoder.Deadline(), At(100) + KeyDecoder::kEscapeDelay);

  // 24 ms after the byte is too early and 25 ms is enough, which pins the delay to the
  // millisecond.
  decoder.Expire(At(124));
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(At(125));
  EXPECT_EQ(Drain(decoder), Keys{key::Esc});
  // With the key delivered the deadline must go too, or a caller that sleeps until it would be
  // woken for nothing.
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_LE(KeyDecoder::kEscapeDelay, milliseconds(50));
}

TEST(KeyDecoderTest, ASequenceWhoseIntroducerHasArrivedWaitsLonger) {
  for (const std::string introducer : {"\x1b[", "\x1bO", "\x1b[1;", "\x1b[["}) {
    KeyDecoder decoder;
    decoder.Feed(introducer, At(100));
    // The label leaves out the Esc byte, which would otherwise reach the terminal that prints a
    // failure.
    EXPECT_EQ(decoder.Deadline(), At(100) + KeyDecoder::kSequenceDelay) << introducer.substr(1);
    decoder.Expire(At(100) + KeyDecoder::kSequenceDelay - milliseconds(1));
    EXPECT_FALSE(decoder.HasKey());
    // Having no key does not tell a waiting sequence from a dropped one; the deadline does.
    EXPECT_NE(decoder.Deadline(), std::nullopt) << "still waiting for the rest";
  }
  EXPECT_GE(KeyDecoder::kSequenceDelay, milliseconds(500));
  EXPECT_LE(KeyDecoder::kSequenceDelay, milliseconds(1500));
}

// The wait starts anew at each byte: the slowest sequence takes 2800 ms in all but is kept, since
// no gap exceeds 700 ms, while a single gap of 1100 ms drops the introducer and leaves A as typed
// text.
TEST(KeyDecoderTest, TimingTellsEscFromSequencesAndAlt) {
  struct TimedCase {
    const char* name;
    std::vector<Chunk> chunks;
    Keys expected;
  };
  const std::vector<TimedCase> cases{
      {"Esc, then a key after the delay", {{"\x1b", 0}, {"x", 40}}, {key::Esc, "x"}},
      {"Esc, then a key within it is Alt", {{"\x1b", 0}, {"x", 10}}, {Scan(45)}},
      {"a sequence split within the delay", {{"\x1b[", 0}, {"A", 10}}, {key::Up}},
      {"a sequence that grows byte by byte",
       {{"\x1b", 0}, {"[", 20}, {"1", 40}, {"5", 60}, {"~", 80}},
       {Scan(63)}},
      {"a sequence split by a slow link", {{"\x1b[", 0}, {"A", 600}}, {key::Up}},
      {"a sequence slow at every byte",
       {{"\x1b", 0}, {"O", 20}, {"1", 700}, {";", 1400}, {"5", 2100}, {"P", 2800}},
       {Scan(59)}},
      {"a sequence cut off by the longer delay is dropped",
       {{"\x1b[", 0}, {"A", 1100}},
       Typed("A")},
      {"Esc, then the bracket after the short delay",
       {{"\x1b", 0}, {"[A", 40}},
       {key::Esc, "[", "A"}},
      {"two Esc keys", {{"\x1b\x1b", 0}}, {key::Esc, key::Esc}},
      {"Esc, Esc, x", {{"\x1b\x1bx", 0}}, {key::Esc, Scan(45)}},
      {"Esc before a sequence in a later read",
       {{"\x1b", 0}, {"\x1b[B", 60}},
       {key::Esc, key::Down}},
  };
  for (const TimedCase& c : cases) EXPECT_EQ(Decode(c.chunks), c.expected) << c.name;
}

// The halves are 5 ms apart, within even the short delay that applies when the split falls right
// after Esc. The k shows that the sequence takes its own bytes and no more.
TEST(KeyDecoderTest, SequencesSplitAtAnyByteStillDecode) {
  const std::string sequence = "\x1b[15;5~";
  for (std::size_t split = 1; split < sequence.size(); ++split) {
    const Keys keys = Decode({{sequence.substr(0, split), 0}, {sequence.substr(split) + "k", 5}});
    EXPECT_EQ(keys, (Keys{Scan(63), "k"})) << "split after byte " << split;
  }
}

// The letter after most sequences proves where swallowing stops. An X10 report is Esc [ M and
// three bytes of whatever value, so \xff\x80\x80 must be skipped by count and not read as
// characters. CR and Esc cut a sequence short but still count themselves.
TEST(KeyDecoderTest, UnknownAndCutOffSequencesAreSwallowedWhole) {
  ExpectAll({
      {"cut-off CSI", "\x1b[", {}},
      {"cut-off CSI with parameters", "\x1b[1;5", {}},
      {"unknown numbered key", "\x1b[99;99~b", Typed("b")},
      {"bracketed paste markers", "\x1b[200~abc\x1b[201~", Typed("abc")},
      {"focus events", "\x1b[I\x1b[Oz", Typed("z")},
      {"X10 mouse report, any bytes", "\x1b[M !!\x1b[M\xff\x80\x80q", Typed("q")},
      {"SGR mouse report", "\x1b[<0;10;20Mw", Typed("w")},
      {"unknown SS3", "\x1bOZy", Typed("y")},
      {"a control inside a sequence ends it", "\x1b[1\r", {key::Enter}},
      {"an Esc inside a sequence starts a new one", "\x1b[1\x1b[A", {key::Up}},
  });
}

TEST(KeyDecoderTest, CharactersOutsideAsciiAreCodePage437CodesOrUtf8AndBadBytesDroppedWhole) {
  // Overlong forms must not pass as the character they spell: E0 83 A9 would work out to U+00E9,
  // é, and give \x82. In the case cut short, C3 ends the unfinished E2 95 and starts é, so only
  // the broken part is lost.
  ExpectAll({
      {"two bytes: é ü ñ £",
       "\xc3\xa9\xc3\xbc\xc3\xb1\xc2\xa3"
       "a",
       {"\x82", "\x81", "\xa4", "\x9c", "a"}},
      {"three bytes: a box line, Greek capital sigma", "\xe2\x95\x90\xce\xa3", {"\xcd", "\xe4"}},
      {"three bytes the code page lacks: the euro sign, as UTF-8",
       "\xe2\x82\xac"
       "b",
       {"\xe2\x82\xac", "b"}},
      {"four bytes",
       "\xf0\x9f\x98\x80"
       "c",
       {"\xf0\x9f\x98\x80", "c"}},
      {"no-break space, the blank marker's character: never code 255",
       "\xc2\xa0x",
       {"\xc2\xa0", "x"}},
      {"C1 control", "\xc2\x9by", Typed("y")},
      {"invalid byte",
       "\xff"
       "d",
       Typed("d")},
      {"lone lead byte, then ASCII",
       "\xc3"
       "e",
       Typed("e")},
      {"cut short by another character", "\xe2\x95\xc3\xa9", {"\x82"}},
      {"overlong forms",
       "\xc0\x80\xe0\x83\xa9\xf0\x80\x83\xa9"
       "f",
       Typed("f")},
      {"surrogate", "\xed\xa0\x80z", Typed("z")},
      {"beyond Unicode", "\xf4\x90\x80\x80w", Typed("w")},
      {"stray continuation",
       "\x80\xbf"
       "g",
       Typed("g")},
      {"Alt with one", "\x1b\xc3\xa9h", Typed("h")},
  });
  // Whatever comes after a bad byte is never held back.
  EXPECT_EQ(Decode("\xff" + std::string(150, 'a')), Typed(std::string(150, 'a')));
  // An unfinished character is held over to the next Feed, unlike a cluster, whose parts are not
  // joined across reads.
  EXPECT_EQ(Decode({{"\xe2\x82", 0},
                    {"\xac"
                     "i",
                     1}}),
            (Keys{"\xe2\x82\xac", "i"}));
  EXPECT_EQ(Decode({{"\xc3", 0}, {"\xa9", 1}}), Keys{"\x82"}) << "split across two reads";
}

// Composition comes before the code page lookup: e and U+0301 become é, which is \x82, while o and
// U+0303 become õ, which the code page lacks and which stays UTF-8.
TEST(KeyDecoderTest, TypedTextArrivesOneGraphemeClusterAKey) {
  ExpectAll({
      {"CJK, Greek and Cyrillic beyond code page 437", "李Ωλж", {"李", "\xea", "λ", "ж"}},
      {"a combining mark composed with its base into code page 437", "e\u0301x", {"\x82", "x"}},
      {"composed beyond code page 437", "o\u0303", {"õ"}},
      {"a base and a mark with no composed form", "q\u0301", {"q\u0301"}},
      {"an emoji ZWJ sequence", "👨‍👩‍👧.", {"👨‍👩‍👧", "."}},
      {"flags", "🇯🇵🇫🇷", {"🇯🇵", "🇫🇷"}},
      {"an emoji with its skin tone", "👍🏽👍", {"👍🏽", "👍"}},
      {"a mark alone", "\u0301", {"\u0301"}},
      {"text, then a key, then a mark: the key parts them",
       "a\x1b[A\u0301",
       {"a", key::Up, "\u0301"}},
      {"cut short, the cluster before it kept", "李\xe6\x9d", {"李"}},
  });
  // Each cluster is one key, whole.
  for (const std::string cluster : {"q\u0301", "👨‍👩‍👧", "🇯🇵", "👍🏽"}) {
    const std::optional<Key> key = Key::FromText(Decode({{cluster, 0}}).at(0));
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(key.has_value()) << cluster;
    EXPECT_EQ(key->cluster(), cluster);
  }
  // A cluster split across two reads arrives as what each read held.
  EXPECT_EQ(Decode({{"e", 0}, {"\u0301", 1}}), (Keys{"e", "\u0301"}));
}

TEST(KeyDecoderTest, LargePasteArrivesWholeAndInOrder) {
  std::string paste;
  // Cycles through the 94 printable characters from ! to ~. As 4096 is no multiple of 94, each
  // read starts at a different character, so lost or swapped reads would show.
  for (int i = 0; i < 10240; ++i) paste += char('!' + i % 94);
  KeyDecoder decoder;
  for (std::size_t offset = 0; offset < paste.size(); offset += 4096) {
    // The last of the three reads is shorter, 2048 bytes, as substr stops at the end of the text.
    decoder.Feed(std::string_view(paste).substr(offset, 4096), At(int(offset / 4096)));
  }
  EXPECT_EQ(Drain(decoder), Typed(paste));
}

TEST(KeyDecoderTest, ClearForgetsKeysAndUnfinishedSequences) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1b[1", At(0));
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  // Had the pending Esc [ 1 survived Clear, this A would complete it as a cursor key instead of
  // being typed.
  decoder.Feed("A", At(1));
  EXPECT_EQ(Drain(decoder), Typed("A"));
  // Taking from an empty queue is allowed and gives an empty string.
  EXPECT_EQ(decoder.TakeKey(), "");
}

}  // namespace
}  // namespace maskfield
