/*
 * Checks the decoder that turns raw terminal bytes into the key strings the program reads. One
 * table of byte sequences and expected keys is run through three tests, whole, cut in two and byte
 * by byte, so the way reads happen to break up the input cannot change the result. The remaining
 * tests cover what the table cannot: input that is still ambiguous when the bytes stop, over-long
 * sequences, random bytes and a control byte in mid-sequence. Feed hands out finished keys and
 * holds back an incomplete tail, Waiting tells whether such a tail exists, and Flush settles it
 * when no more bytes are coming.
 */
#include "platform/frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace kalviro::platform {
namespace {

using Keys = std::vector<std::string>;

struct SequenceCase {
  const char* name;
  // A std::string carries its own length, so the NUL case keeps its single byte; a plain literal
  // would end at it and be empty.
  std::string bytes;
  Keys keys;
};

// What the common terminals send (xterm, VT100 application mode, rxvt, the Linux
// console), and what the program must see for it.
const std::vector<SequenceCase>& SequenceCases() {
  // A row belongs here only if its bytes are complete by themselves, because the whole and split
  // tests require that nothing is left waiting; unfinished input goes in the flush test. The alt
  // digit row is written as two literals since a hex escape takes every hex digit after it and
  // would swallow the 1.
  static const std::vector<SequenceCase> cases = {
      {"xterm F1", "\x1bOP", {keys::kF1}},
      {"xterm F4", "\x1bOS", {keys::kF4}},
      {"vt F1", "\x1b[11~", {keys::kF1}},
      {"vt F5", "\x1b[15~", {keys::kF5}},
      {"F6", "\x1b[17~", {keys::kF6}},
      {"F9", "\x1b[20~", {keys::kF9}},
      {"F10", "\x1b[21~", {keys::kF10}},
      {"shift F10 xterm", "\x1b[21;2~", {keys::kShiftF10}},
      {"shift F10 rxvt", "\x1b[34~", {keys::kShiftF10}},
      {"alt F2 xterm", "\x1b[1;3Q", {keys::kAltF2}},
      {"alt F2 vt", "\x1b[12;3~", {keys::kAltF2}},
      {"shift F1 with modifier in ss3", "\x1bO2P", {keys::Extended(84)}},
      {"device report swallowed", "\x1b[?1;2c", {}},
      {"linux console F1", "\x1b[[A", {keys::kF1}},
      {"linux console F5", "\x1b[[E", {keys::kF5}},
      {"home csi", "\x1b[H", {keys::kHome}},
      {"home ss3", "\x1bOH", {keys::kHome}},
      {"home vt", "\x1b[1~", {keys::kHome}},
      {"home rxvt", "\x1b[7~", {keys::kHome}},
      {"end csi", "\x1b[F", {keys::kEnd}},
      {"end vt", "\x1b[4~", {keys::kEnd}},
      {"end rxvt", "\x1b[8~", {keys::kEnd}},
      {"page up", "\x1b[5~", {keys::kPgUp}},
      {"page down", "\x1b[6~", {keys::kPgDn}},
      {"up", "\x1b[A", {keys::kUp}},
      {"down application mode", "\x1bOB", {keys::kDown}},
      {"right", "\x1b[C", {keys::kRight}},
      {"left with ctrl", "\x1b[1;5D", {keys::kLeft}},
      {"enter cr", "\r", {keys::kEnter}},
      {"enter lf", "\n", {keys::kEnter}},
      {"keypad enter", "\x1bOM", {keys::kEnter}},
      {"backspace del", "\x7f", {keys::kBackspace}},
      {"backspace bs", "\x08", {keys::kBackspace}},
      {"tab", "\t", {keys::kTab}},
      {"ctrl c", "\x03", {keys::kCtrlC}},
      {"nul dropped", std::string(1, '\0'), {}},
      {"printable", "aZ 9", {"a", "Z", " ", "9"}},
      {"unknown csi swallowed", "\x1b[200~x", {"x"}},
      {"focus report swallowed", "\x1b[I", {}},
      {"utf8 e acute", "\xc3\xa9", {"\x82"}},
      {"utf8 degree", "\xc2\xb0", {"\xf8"}},
      {"utf8 box corner", "\xe2\x94\x8c", {"\xda"}},
      {"utf8 not in code page", "\xe2\x82\xac", {}},
      {"utf8 malformed", "\xc3(", {"("}},
      {"utf8 overlong", "\xc0\xaf", {}},
      {"alt letter", "\x1bx", {keys::Extended(45)}},
      {"alt capital letter", "\x1bQ", {keys::Extended(16)}},
      {"alt digit", "\x1b" "1", {keys::Extended(120)}},
      {"alt punctuation dropped", "\x1b.", {}},
      {"escape then enter", "\x1b\r", {keys::kEscape, keys::kEnter}},
      {"two keys in one read", "\x1b[A\x1bOPq", {keys::kUp, keys::kF1, "q"}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesEverySequenceInOneRead) {
  for (const SequenceCase& c : SequenceCases()) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.Feed(c.bytes), c.keys) << c.name;
    // For a swallowed sequence the empty key list is not enough: this tells bytes consumed from
    // bytes merely held back.
    EXPECT_FALSE(decoder.Waiting()) << c.name;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsGiveTheSameKeys) {
  for (const SequenceCase& c : SequenceCases()) {
    // Both parts are non-empty, so a one-byte case has no split and a five-byte one such as ESC [
    // 1 5 ~ is cut at 1 to 4. The cut at 1 leaves a bare ESC in the first read, which must not yet
    // count as the Escape key.
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      KeyDecoder decoder;
      Keys got = decoder.Feed(c.bytes.substr(0, split));
      for (auto& key : decoder.Feed(c.bytes.substr(split))) got.push_back(key);
      EXPECT_EQ(got, c.keys) << c.name << " split at " << split;
      EXPECT_FALSE(decoder.Waiting()) << c.name << " split at " << split;
    }
  }
}

TEST(KeyDecoder, ByteByByteGivesTheSameKeys) {
  for (const SequenceCase& c : SequenceCases()) {
    KeyDecoder decoder;
    Keys got;
    for (char byte : c.bytes) {
      for (auto& key : decoder.Feed(std::string(1, byte))) got.push_back(key);
    }
    EXPECT_EQ(got, c.keys) << c.name;
  }
}

TEST(KeyDecoder, LoneEscapeWaitsUntilFlushed) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_EQ(decoder.Flush(), Keys{keys::kEscape});
  EXPECT_FALSE(decoder.Waiting());
  // The first flush used up the held byte, so Escape is reported once.
  EXPECT_TRUE(decoder.Flush().empty());
}

TEST(KeyDecoder, FlushTurnsAnUnfinishedSequenceIntoTypedKeys) {
  struct Case {
    std::string bytes;
    Keys keys;
  };
  // The keys are those of Feed and Flush together; each input must still be waiting between the
  // two calls.
  const std::vector<Case> cases = {
      {"\x1b\x1b", {keys::kEscape, keys::kEscape}},
      {"\x1b[", {keys::kEscape, "["}},
      {"\x1bO", {keys::kEscape, "O"}},
      {"\x1b[2", {keys::kEscape, "[", "2"}},
      {"\xc3", {}},  // half a character is nothing
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    Keys got = decoder.Feed(c.bytes);
    EXPECT_TRUE(decoder.Waiting()) << c.bytes;
    for (auto& key : decoder.Flush()) got.push_back(key);
    EXPECT_EQ(got, c.keys) << c.bytes;
    EXPECT_FALSE(decoder.Waiting());
  }
}

TEST(KeyDecoder, EndlessControlSequenceIsDroppedNotHoarded) {
  KeyDecoder decoder;
  const std::string garbage = "\x1b[" + std::string(10000, '1') + "~";
  const Keys got = decoder.Feed(garbage + "a");
  EXPECT_EQ(got, Keys{"a"});
  EXPECT_FALSE(decoder.Waiting());
  // Fed in small pieces, the waiting part never grows past a short sequence.
  KeyDecoder pieces;
  pieces.Feed("\x1b[");
  // Adds 2000 bytes with no final byte, so a decoder that kept them all would soon break the limit
  // of 40.
  for (int i = 0; i < 1000; ++i) {
    pieces.Feed("1;");
    ASSERT_LE(pieces.pending.size(), 40u);
  }
}

TEST(KeyDecoder, RandomBytesInRandomPiecesGiveOnlyWellFormedKeys) {
  std::mt19937 random(7);
  for (int run = 0; run < 200; ++run) {
    KeyDecoder decoder;
    std::vector<std::string> got;
    for (int piece = 0; piece < 50; ++piece) {
      std::string bytes(random() % 8, '\0');
      for (char& byte : bytes) {
        // Mostly the bytes sequences are made of, so that partial ones are common.
        const char common[] = {'\x1b', '[', 'O', '1', ';', '~', 'P', 'A', '\xc3', '\xa9', '\r'};
        // Two draws in three come from the list; sizeof gives its element count because a char is
        // one byte.
        byte = random() % 3 ? common[random() % sizeof common] : static_cast<char>(random());
      }
      for (auto& key : decoder.Feed(bytes)) got.push_back(key);
      ASSERT_LE(decoder.pending.size(), 40u);
    }
    for (auto& key : decoder.Flush()) got.push_back(key);
    EXPECT_FALSE(decoder.Waiting());
    for (const std::string& key : got) {
      // One non-NUL character, or NUL and a scan code.
      ASSERT_TRUE((key.size() == 1 && key[0] != '\0') || (key.size() == 2 && key[0] == '\0' && key[1] != '\0'))
          << "run " << run;
    }
  }
}

TEST(KeyDecoder, ControlByteInsideASequenceEndsIt) {
  KeyDecoder decoder;
  // The begun sequence vanishes without Escape, [ or 1 being typed, unlike in a flush, while the
  // carriage return still counts as Enter.
  EXPECT_EQ(decoder.Feed("\x1b[1\r"), Keys{keys::kEnter});
}

}  // namespace
}  // namespace kalviro::platform
