// The data output on a real serial line: a pseudo-terminal pair stands in for
// COM1 and the cable, the far end read by the test.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "orbit/earth_shape.h"
#include "output/data_output_writer.h"
#include "core/output_channel.h"
#include "output/test_sets.h"
#include "core/program_clock.h"
#include "support/test_program.h"

namespace kalviro::output {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    name_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  bool Ok() const { return master_ >= 0; }
  const std::string& Name() const { return name_; }
  // Everything the line has delivered so far.
  std::string ReadAll() {
    std::string data;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) break;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string name_;
};

// A program writing data set `dataCode` to the device, COM1 being the pty.
struct SerialRun {
  explicit SerialRun(const PseudoTerminal& line, int device, int dataCode) {
    ::setenv("KALVIRO_COM1", line.Name().c_str(), 1);
    core::Program& p = t.program;
    p.settings.utcOffsetHours = 0.0;
    core::ApplyTimeZone(p.clock, p.settings);
    p.satellite.elementSet = testing::BundledSet("ISS (ZARYA)");
    p.satellite.observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
    p.settings.dataOutput = {device, 9600, 1, dataCode};
    std::string reason;
    p.dataOutput.channel = core::OutputChannel::Open(p.platform, p.settings.dataOutput, &reason);
    EXPECT_TRUE(p.dataOutput.channel) << reason;
    core::ReadClock(p.clock, t.platform.clock());
    ResyncDataOutput(p);
  }
  ~SerialRun() { ::unsetenv("KALVIRO_COM1"); }
  // One tracking step; the longest a step took, seconds of wall time.
  double Step() {
    t.clock().Advance(1.0);
    core::ReadClock(t.program.clock, t.platform.clock());
    const auto began = std::chrono::steady_clock::now();
    WriteDataOutput(t.program);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  kalviro::testing::TestProgram t{platform::LocalInstant{{2018, 1, 21}, 43200.0}};
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SerialOutput, DataSetOneAt9600ArrivesByteExact) {
  PseudoTerminal line;
  ASSERT_TRUE(line.Ok());
  SerialRun serial(line, core::kDeviceCom1, 1);
  ASSERT_TRUE(serial.t.program.dataOutput.channel);
  serial.t.program.dataOutput.channel->Write("MERIDANE PLUS Data Output to COM1: 9600,N,8,1, Data = 1 \r\n\r\n");
  std::string received;
  for (int i = 0; i < 30; ++i) {
    serial.Step();
    received += line.ReadAll();
  }
  received += line.ReadAll();

  // The same run written to the log file is what the line must have carried.
  PseudoTerminal unused;
  SerialRun file(unused, core::kDeviceFile, 1);
  for (int i = 0; i < 30; ++i) file.Step();
  file.t.program.dataOutput.channel.reset();
  // Records only, compared byte for byte.
  const auto records = [](const std::string& text) { return text.substr(text.find("01/21/2018")); };
  EXPECT_EQ(records(received), records(FileText(file.t.directory.File(core::kLogFileName))));
  EXPECT_EQ(received.rfind("MERIDANE PLUS Data Output to COM1: 9600,N,8,1, Data = 1 \r\n\r\n", 0), 0u);
  EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), 2 + 30);
}

TEST(SerialOutput, LineThatNeverDrainsDoesNotStopTheDisplay) {
  PseudoTerminal line;  // nobody reads the far end
  ASSERT_TRUE(line.Ok());
  SerialRun serial(line, core::kDeviceCom1, 17);  // the labelled block, 16 lines a second
  double longest = 0.0;
  int steps = 0;
  while (serial.t.program.dataOutput.channel && steps < 1000) {
    longest = std::max(longest, serial.Step());
    ++steps;
  }
  EXPECT_FALSE(serial.t.program.dataOutput.channel) << "the stalled line is given up";
  EXPECT_FALSE(serial.t.program.dataOutput.stoppedReason.empty());
  EXPECT_LT(longest, 0.05) << "no step waits for the line";
  EXPECT_LT(steps, 1000);
}

TEST(SerialOutput, MissingDeviceIsReportedAtOpening) {
  ::setenv("KALVIRO_COM2", "/nonexistent/tty", 1);
  kalviro::testing::TestProgram t;
  std::string reason;
  const auto channel = core::OutputChannel::Open(t.platform, {core::kDeviceCom2, 2400, 10, 1}, &reason);
  ::unsetenv("KALVIRO_COM2");
  EXPECT_FALSE(channel);
  EXPECT_NE(reason.find("/nonexistent/tty"), std::string::npos) << reason;
}

}  // namespace
}  // namespace kalviro::output
