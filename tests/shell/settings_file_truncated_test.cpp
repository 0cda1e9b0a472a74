// A settings file that breaks off part way: what was read before the break
// stays (the defaults go on top of it), so every value read must still pass
// the checks that follow the defaults.

#include <gtest/gtest.h>

#include "shell/settings_file.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

TEST(SettingsFileTruncated, CyclesReadBeforeTheBreakAreChecked) {
  testing::TestProgram writer;
  writer.program.settings.utcOffsetHours = -7;
  writer.program.settings.features.coordinateMode = 7;  // a damaged value
  const std::string text = SettingsFileText(writer.program);
  // Cut after line 12: the coordinate mode (line 11) has been read.
  std::size_t cut = 0;
  for (int line = 0; line < 12; ++line) cut = text.find('\n', cut) + 1;
  testing::TestProgram reader;
  EXPECT_FALSE(ReadSettingsText(reader.program, text.substr(0, cut)));
  EXPECT_EQ(reader.program.settings.features.coordinateMode, 1);
  // The same value in a whole file is mended the same way.
  testing::TestProgram whole;
  EXPECT_TRUE(ReadSettingsText(whole.program, text));
  EXPECT_EQ(whole.program.settings.features.coordinateMode, 1);
}

}  // namespace
}  // namespace kalviro::shell
