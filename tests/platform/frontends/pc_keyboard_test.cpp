#include "platform/frontends/terminal/pc_keyboard.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

TEST(PcKeyboard, FunctionKeysCarryTheBiosScanCodes) {
  struct Case {
    int n;
    KeyModifiers modifiers;
    int scanCode;
  };
  // F1 to F10 run on from one base for each modifier: plain F10 is 59 + 9 = 68, shifted F10 is 84
  // + 9 = 93. F11 and F12 lie outside those runs, from 133 on.
  const Case cases[] = {
      {1, {}, 59},  {10, {}, 68},  {1, {true, false, false}, 84}, {10, {true, false, false}, 93},
      {1, {false, true, false}, 94}, {2, {false, false, true}, 105}, {11, {}, 133}, {12, {}, 134},
      {12, {true, false, false}, 136}, {11, {false, false, true}, 139},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FunctionKeyWith(c.n, c.modifiers), keys::Extended(static_cast<char>(c.scanCode))) << c.n;
  }
  EXPECT_EQ(FunctionKeyWith(10, {true, false, false}), keys::kShiftF10);
  EXPECT_EQ(FunctionKeyWith(2, {false, false, true}), keys::kAltF2);
  EXPECT_EQ(FunctionKeyWith(0, {}), "");
  EXPECT_EQ(FunctionKeyWith(13, {}), "");
}

TEST(PcKeyboard, AltKeysCarryTheScanCodeOfTheirKey) {
  struct Case {
    char character;
    int scanCode;
  };
  // The codes follow the key's place on the keyboard, not the alphabet: 'q' is 16 and 'P', nine
  // keys further on, is 25. '0' comes after '9'.
  const Case cases[] = {{'q', 16}, {'P', 25}, {'a', 30}, {'l', 38}, {'z', 44}, {'m', 50}, {'1', 120}, {'9', 128}, {'0', 129}};
  for (const Case& c : cases) EXPECT_EQ(AltKeyOf(c.character), keys::Extended(static_cast<char>(c.scanCode))) << c.character;
  EXPECT_EQ(AltKeyOf('-'), "");
  EXPECT_EQ(AltKeyOf(' '), "");
}

TEST(PcKeyboard, TypedTextBecomesCodePageBytes) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(KeysOfTypedText("A1"), (Keys{"A", "1"}));
  EXPECT_EQ(KeysOfTypedText("\xc3\xbc\xc3\xb1"), (Keys{"\x81", "\xa4"}));  // u umlaut, n tilde
  EXPECT_EQ(KeysOfTypedText("\xe2\x96\x88"), (Keys{"\xdb"}));              // full block
  EXPECT_EQ(KeysOfTypedText("\xe4\xb8\xad"), Keys{});                      // not in the code page
  EXPECT_EQ(KeysOfTypedText("\xed\xa0\x80"), Keys{});                      // surrogate half
  EXPECT_EQ(KeysOfTypedText("\xf0\x9f\x98"), Keys{});                      // cut short
  // Every character of the upper half of the code page comes back as its
  // byte, and so do the pictures of the control bytes; the house (127) is not
  // typed as DELETE.
  for (int byte = 1; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;
    const std::string picture = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(TypedTextToCp437(picture), std::string(1, static_cast<char>(byte))) << byte;
  }
  EXPECT_EQ(TypedTextToCp437("\xe2\x8c\x82"), "");
}

}  // namespace
}  // namespace kalviro::platform
