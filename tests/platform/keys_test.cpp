/*
 * Checks the translation between key names and the byte strings that stand for keys, in both
 * directions. The first test runs one table through KeyFromName and back through NameOfKey, then
 * compares the function keys with FunctionKey. The second covers names in other letter cases and
 * the empty string both lookups return for input they do not know.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace kalviro::platform::keys {
namespace {

TEST(KeyNames, EveryScriptNameGivesItsKeyAndBack) {
  struct Case {
    const char* name;
    std::string key;
  };
  // An extended key is two bytes, the first a NUL, so its length is passed explicitly; built from
  // the bare literal, the string would stop at the NUL and be empty.
  const Case cases[] = {
      {"F1", std::string("\0;", 2)},  {"F10", std::string("\0D", 2)}, {"SHIFT+F10", std::string("\0]", 2)},
      {"ALT+F2", std::string("\0i", 2)}, {"ENTER", "\r"},  {"ESC", "\x1b"},  {"TAB", "\t"},
      {"BACKSPACE", "\b"}, {"HOME", std::string("\0G", 2)}, {"END", std::string("\0O", 2)},
      {"PGUP", std::string("\0I", 2)}, {"PGDN", std::string("\0Q", 2)}, {"UP", std::string("\0H", 2)},
      {"DOWN", std::string("\0P", 2)}, {"LEFT", std::string("\0K", 2)}, {"RIGHT", std::string("\0M", 2)},
      {"SPACE", " "},  {"CTRL+C", "\x03"}, {"A", "A"}, {"a", "a"}, {"+", "+"}, {"9", "9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(NameOfKey(c.key), c.name) << c.name;
  }
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(KeyFromName("F" + std::to_string(n)), FunctionKey(n));
  }
}

TEST(KeyNames, LongNamesIgnoreCaseAndUnknownsGiveNothing) {
  EXPECT_EQ(KeyFromName("enter"), kEnter);
  EXPECT_EQ(KeyFromName("Shift+F10"), kShiftF10);
  EXPECT_EQ(KeyFromName("pgdn"), kPgDn);
  for (const char* unknown : {"", "F11", "F0", "ENTERX", "CTRL+", "SHIFT+F1", "XYZ"}) {
    EXPECT_EQ(KeyFromName(unknown), "") << unknown;
  }
  EXPECT_EQ(NameOfKey(""), "");
  EXPECT_EQ(NameOfKey("\x07"), "");
  EXPECT_EQ(NameOfKey(Extended(1)), "");
  EXPECT_EQ(NameOfKey("AB"), "");
}

}  // namespace
}  // namespace kalviro::platform::keys
