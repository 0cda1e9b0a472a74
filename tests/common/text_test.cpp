#include "common/text.h"

#include "common/printable_text.h"

#include <gtest/gtest.h>

namespace kalviro {
namespace {

TEST(Text, UpperAndTrimRight) {
  EXPECT_EQ(common::Upper("sts-1 Zarya"), "STS-1 ZARYA");
  EXPECT_EQ(common::Upper(""), "");
  EXPECT_EQ(common::Upper("M\x81nchen"), "M\x81NCHEN");  // bytes above 127 stay as they are
  struct Case {
    const char* text;
    const char* trimmed;
  };
  for (const Case& c : {Case{"ISS (ZARYA)    ", "ISS (ZARYA)"}, Case{"   ", ""}, Case{"", ""}, Case{" A ", " A"},
                        Case{"A\t ", "A\t"}})
    EXPECT_EQ(common::TrimRight(c.text), c.trimmed) << c.text;
}

TEST(Text, PrintableTextKeepsNoControlByte) {
  struct Case {
    std::string text;
    const char* printable;
  };
  const Case cases[] = {
      {"RPRT -1", "RPRT -1"},
      {"", ""},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x7f\x9b""31m", "\\x7F\\x9B31m"},        // DEL and the eight-bit CSI
      {"S\xc3\xbc""d", "S\\xC3\\xBCd"},           // UTF-8 too: bytes, not characters
      {"C:\\x41", "C:\\\\x41"},                     // a backslash cannot fake an escape
  };
  for (const Case& c : cases) EXPECT_EQ(common::PrintableText(c.text), c.printable) << c.printable;
}

}  // namespace
}  // namespace kalviro
