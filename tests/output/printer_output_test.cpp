// The data output on the printer port: the spool file named by
// KALVIRO_PRINTER, and a print command that goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/output_channel.h"
#include "support/test_program.h"

namespace kalviro::output {
namespace {

class PrinterSetting {
 public:
  explicit PrinterSetting(const std::string& value) { ::setenv("KALVIRO_PRINTER", value.c_str(), 1); }
  ~PrinterSetting() { ::unsetenv("KALVIRO_PRINTER"); }
};

TEST(PrinterOutput, SpoolFileGetsEveryByte) {
  kalviro::testing::TempDirectory spool;
  const std::string path = spool.File("printer.out");
  PrinterSetting setting(path);
  kalviro::testing::TestProgram t;
  std::string reason;
  auto channel = core::OutputChannel::Open(t.platform, {core::kDevicePrinter, 9600, 10, 1}, &reason);
  ASSERT_TRUE(channel) << reason;
  const std::string text = "MERIDANE PLUS Data Output to LPT1:BIN, Data = 1 \r\n\r\n01/21/2018  12:00:10  25544\r\n";
  EXPECT_TRUE(channel->Write(text));
  EXPECT_TRUE(channel->Drain(5.0));
  channel.reset();
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), text);
}

TEST(PrinterOutput, PrintCommandThatEndsFailsTheChannelNotTheProgram) {
  PrinterSetting setting("|/bin/true");
  kalviro::testing::TestProgram t;
  std::string reason;
  auto channel = core::OutputChannel::Open(t.platform, {core::kDevicePrinter, 9600, 10, 1}, &reason);
  ASSERT_TRUE(channel) << reason;
  // Writes until the pipe breaks (the command has ended) or, at the latest,
  // the patience for a printer runs out on the virtual clock.
  const std::string line(100, 'x');
  const auto began = std::chrono::steady_clock::now();
  while (!channel->Failed() && std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
    channel->Write(line);
    channel->Pump();
    t.clock().Advance(0.01);
  }
  EXPECT_TRUE(channel->Failed());
  EXPECT_FALSE(channel->Failure().empty());
}

}  // namespace
}  // namespace kalviro::output
