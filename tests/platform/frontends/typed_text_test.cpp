// Text typed in any frontend reaches the program as the same code page 437
// keys: a key script's "type" line, a terminal's UTF-8 bytes and the window's
// text events all go through one conversion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/frontends/headless/headless_frontend.h"
#include "platform/frontends/terminal/key_decoder.h"
#include "platform/frontends/terminal/pc_keyboard.h"
#include "support/test_program.h"

namespace kalviro::platform {
namespace {

using Keys = std::vector<std::string>;

// The keys a headless run of one "type" line gives the program.
Keys HeadlessKeys(const std::string& text) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(ParseScript("type " + text + "\n", commands, error)) << error;
  testing::TestProgram t;
  HeadlessFrontend frontend(commands, t.directory.path().string(), t.clock());
  t.platform.AttachFrontend(&frontend);
  Keys keys;
  try {
    for (;;) {
      std::string key = t.platform.PollKey();
      if (!key.empty()) keys.push_back(std::move(key));
    }
  } catch (const ExitRequest&) {
  }
  return keys;
}

TEST(TypedText, EveryFrontendTypesTheSameCodePageKeys) {
  struct Case {
    const char* utf8;
    Keys keys;
  };
  const Case cases[] = {
      {"S\xc3\xbc" "d", {"S", "\x81", "d"}},                  // Süd: three keys, not four bytes
      {"M\xc3\xbcnchen", {"M", "\x81", "n", "c", "h", "e", "n"}},
      {"\xc3\x85" "ngstr\xc3\xb6m", {"\x8f", "n", "g", "s", "t", "r", "\x94", "m"}},
      {"40\xc2\xb0N", {"4", "0", "\xf8", "N"}},              // the degree sign
      {"a\xe4\xb8\xad" "b", {"a", "b"}},                      // a character the code page lacks
      {"x\xff" "y", {"x", "y"}},                              // a byte that is no UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(HeadlessKeys(c.utf8), c.keys);
    KeyDecoder terminal;
    EXPECT_EQ(terminal.Feed(c.utf8), c.keys);
    EXPECT_EQ(KeysOfTypedText(c.utf8), c.keys);  // the window's text events
  }
}

}  // namespace
}  // namespace kalviro::platform
