// Rig and rotator control against the real daemons (their dummy rig and
// rotator on loopback): what they are told, a daemon that refuses, dies, hangs
// and comes back, and what that costs the display's second.
#include "roster/radio_control.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "support/control_daemons.h"

namespace kalviro::roster {
namespace {

using testing::ControlDaemon;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Log {
  std::vector<std::string> lines;
  std::function<void(const std::string&)> sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

// A rig and a rotator daemon, and the control of both.
struct BothDaemons {
  void Start() {
    KALVIRO_START_DAEMON(rig);
    KALVIRO_START_DAEMON(rotator);
    ASSERT_TRUE(control.rig.SetAddress(rig.Address()));
    ASSERT_TRUE(control.rotator.SetAddress(rotator.Address()));
  }
  ControlDaemon rig{"rigctld"};
  ControlDaemon rotator{"rotctld"};
  RadioControl control;
};

TEST(DaemonAddress, HostAndPort) {
  std::string host;
  int port = 0;
  EXPECT_TRUE(platform::SplitHostPort("localhost:4532", host, port));
  EXPECT_EQ(host, "localhost");
  EXPECT_EQ(port, 4532);
  EXPECT_TRUE(platform::SplitHostPort("[::1]:4533", host, port));
  EXPECT_EQ(host, "::1");
  for (const char* bad : {"", "localhost", ":4532", "host:", "host:0", "host:65536", "host:12a", "::1:4532", "h:p:1"})
    EXPECT_FALSE(platform::SplitHostPort(bad, host, port)) << bad;
  ControlLink link("rig");
  EXPECT_FALSE(link.SetAddress("no port"));
  EXPECT_FALSE(link.Used());
}

TEST(RadioControl, RigAndRotatorAreToldTheTargets) {
  BothDaemons both;
  ASSERT_NO_FATAL_FAILURE(both.Start());
  ControlDaemon& rig = both.rig;
    RadioControl& control = both.control;
  Log log;
  RadioTargets targets{true, 435852345, 145947566, 12.34, 0.5};
  PushRadioControl(control, targets, 100.0, log.sink());
  EXPECT_EQ(rig.Ask("f", 1).lines, std::vector<std::string>{"435852345"});
  EXPECT_EQ(rig.Ask("i", 1).lines, std::vector<std::string>{"145947566"});
  EXPECT_EQ(control.rig.Health(), LinkHealth::Ok);
  EXPECT_EQ(control.rotator.Health(), LinkHealth::Ok);
  EXPECT_EQ(RadioStatusText(control), "RIG ok  ROT ok");
  EXPECT_EQ(log.lines.size(), 2u);  // each link: "answering", once

  targets.downlinkHz = 435852000;
  PushRadioControl(control, targets, 100.4, log.sink());  // within the same second: nothing
  EXPECT_EQ(rig.Ask("f", 1).lines, std::vector<std::string>{"435852345"});
  PushRadioControl(control, targets, 101.0, log.sink());
  EXPECT_EQ(rig.Ask("f", 1).lines, std::vector<std::string>{"435852000"});

  // Below the horizon the rotator parks, once; no frequency without a preset.
  targets.elevation = -3.0;
  targets.tuneRig = false;
  targets.downlinkHz = 1000000;
  PushRadioControl(control, targets, 102.0, log.sink());
  EXPECT_TRUE(control.rotatorParked);
  EXPECT_EQ(rig.Ask("f", 1).lines, std::vector<std::string>{"435852000"});
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(RadioControl, ARefusalIsShownAndLoggedOnce) {
  ControlDaemon rotator("rotctld");
  KALVIRO_START_DAEMON(rotator);
  RadioControl control;
  ASSERT_TRUE(control.rotator.SetAddress(rotator.Address()));
  Log log;
  for (int second = 0; second < 3; ++second)
    PushRadioControl(control, {false, 0, 0, 10.0, 95.0}, second, log.sink());  // elevation beyond its limit
  EXPECT_EQ(control.rotator.Health(), LinkHealth::Refused);
  EXPECT_EQ(RadioStatusText(control), "ROT err");
  EXPECT_FALSE(RadioStatusOk(control));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("\"P 10.00 95.00\" answered \"RPRT -"), std::string::npos) << log.lines[0];
  PushRadioControl(control, {false, 0, 0, 10.0, 45.0}, 3.0, log.sink());
  EXPECT_EQ(control.rotator.Health(), LinkHealth::Ok);
  EXPECT_EQ(log.Count("answering"), 1);
}

// A daemon no real one is like: it answers every command line with the given
// bytes (the real daemons cannot be made to send escape sequences).
class AnsweringDaemon {
 public:
  explicit AnsweringDaemon(std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~AnsweringDaemon() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  bool Wait(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  void Serve() {
    while (Wait(listener_)) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      char byte = 0;
      while (Wait(fd) && ::read(fd, &byte, 1) == 1) {
        if (byte == '\n') (void)!::write(fd, answer_.data(), answer_.size());
      }
      ::close(fd);
    }
  }
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(RadioControl, ADaemonsBytesReachTheLogOnlyAsPrintableText) {
  AnsweringDaemon daemon("RPRT \x1b]0;owned\x07\x1b[2J\x9b""31m\r\n");
  RadioControl control;
  ASSERT_TRUE(control.rotator.SetAddress(daemon.Address()));
  Log log;
  PushRadioControl(control, {false, 0, 0, 10.0, 45.0}, 0.0, log.sink());
  EXPECT_EQ(control.rotator.Health(), LinkHealth::Refused);
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& line = log.lines[0];
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "byte " << static_cast<int>(byte) << " in the log line";
  }
  EXPECT_NE(line.find("answered \"RPRT \\x1B]0;owned\\x07\\x1B[2J\\x9B31m\""), std::string::npos) << line;
}

TEST(RadioControl, NoDaemonListeningCostsNoTime) {
  RadioControl control;
  ASSERT_TRUE(control.rig.SetAddress("127.0.0.1:" + std::to_string(testing::FreeLoopbackPort())));
  Log log;
  const double started = SteadySeconds();
  for (int second = 0; second < 20; ++second) PushRadioControl(control, {true, 145800000, 0, 0, 10}, second, log.sink());
  EXPECT_LT(SteadySeconds() - started, 0.5);
  EXPECT_EQ(control.rig.Health(), LinkHealth::Lost);
  EXPECT_EQ(RadioStatusText(control), "RIG lost");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Connection refused; retrying"), std::string::npos) << log.lines[0];

  // A name that cannot be looked up: told once, and no tick waits for a name server.
  ASSERT_TRUE(control.rig.SetAddress("no-such-host.invalid:4532"));
  const double again = SteadySeconds();
  for (int second = 20; second < 40; ++second) PushRadioControl(control, {true, 145800000, 0, 0, 10}, second, log.sink());
  EXPECT_LT(SteadySeconds() - again, 0.1);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("unknown host"), std::string::npos) << log.lines[1];
}

// The display's second, on the real clock: the rig daemon killed and started
// again, the rotator daemon stopped (hanging with its connection open) and
// continued. Every push stays a small part of the second, the ticks keep their
// pace, and both daemons are in control again at the end.
TEST(RadioControl, TheSecondHoldsWhileDaemonsDieHangAndComeBack) {
  BothDaemons both;
  ASSERT_NO_FATAL_FAILURE(both.Start());
  ControlDaemon& rig = both.rig;
  ControlDaemon& rotator = both.rotator;
  RadioControl& control = both.control;
  Log log;
  const double start = SteadySeconds();
  double longestPush = 0.0;
  double longestGap = 0.0;
  double previousTick = start;
  long long lastHz = 0;
  for (int second = 1; second <= 20; ++second) {
    const double tick = start + second;
    while (SteadySeconds() < tick) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (second == 4) rig.Kill();
    if (second == 4) rotator.Pause();
    if (second == 8) {
      ASSERT_TRUE(rig.Start());
    }
    if (second == 9) rotator.Continue();
    const double before = SteadySeconds();
    longestGap = std::max(longestGap, before - previousTick);
    previousTick = before;
    lastHz = 145800000 + second;
    PushRadioControl(control, {true, lastHz, 0, 100.0 + second, 10.0}, before - start, log.sink());
    longestPush = std::max(longestPush, SteadySeconds() - before);
  }
  RecordProperty("longest_push_ms", std::to_string(longestPush * 1000.0));
  RecordProperty("longest_tick_gap_ms", std::to_string(longestGap * 1000.0));
  EXPECT_LT(longestPush, 0.25);
  EXPECT_LT(longestGap, 1.3);
  EXPECT_EQ(control.rig.Health(), LinkHealth::Ok);
  EXPECT_EQ(control.rotator.Health(), LinkHealth::Ok);
  EXPECT_EQ(rig.Ask("f", 1).lines, std::vector<std::string>{std::to_string(lastHz)});
  EXPECT_EQ(log.Count("rig " + rig.Address() + ": connection closed; retrying") +
                log.Count("rig " + rig.Address() + ": Connection refused; retrying"),
            1);
  EXPECT_EQ(log.Count("rotator " + rotator.Address() + ": no answer; retrying"), 1);
  EXPECT_EQ(log.Count("answering"), 4);  // each daemon at the start and again after its trouble
}

}  // namespace
}  // namespace kalviro::roster
