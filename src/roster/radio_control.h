#pragma once
// Rig and rotator control through the network daemons of the radio-control
// library (rigctld, rotctld): once a display second the Doppler-corrected
// downlink (and uplink) to the rig, azimuth and elevation to the rotator while
// the satellite is up, the park position after it set. A daemon that refuses,
// goes away or hangs is never waited on for more than a fraction of a second:
// it is retried with a growing pause, its state is shown on the display and
// each change of state is one line in the log.

#include <functional>
#include <string>
#include <vector>

#include "platform/daemon_link.h"

namespace kalviro::roster {

inline constexpr const char* kRadioLogFile = "RADIO.LOG";
inline constexpr double kConnectWaitSeconds = 0.05;
inline constexpr double kReplyWaitSeconds = 0.15;
inline constexpr double kFirstRetrySeconds = 1.0;
inline constexpr double kLongestRetrySeconds = 8.0;

enum class LinkHealth { NotUsed, Unknown, Ok, Refused, Lost };

// One daemon: set commands, each answered by "RPRT n" (0 for done).
class ControlLink {
 public:
  explicit ControlLink(std::string label) : label_(std::move(label)) {}
  // "HOST:PORT", or "" for none; false (nothing set) for a text of another form.
  bool SetAddress(const std::string& address);
  const std::string& Address() const { return address_; }
  bool Used() const { return !address_.empty(); }
  LinkHealth Health() const { return health_; }

  // Sends the commands in order, unless the link is pausing before its next
  // attempt; stops at the first that fails. `log` receives one line for each
  // change of health, in printable characters only (see PrintableText).
  void Send(const std::vector<std::string>& commands, double now, const std::function<void(const std::string&)>& log);
  // Sends a question answered by replyLines lines of values (not by "RPRT"),
  // under the same pauses; false when no answer came.
  bool Ask(const std::string& command, int replyLines, double now, std::vector<std::string>& reply,
           const std::function<void(const std::string&)>& log);

 private:
  void Become(LinkHealth health, const std::string& why, const std::function<void(const std::string&)>& log);
  // An exchange under the pauses: no reply (and a longer pause) or its lines.
  bool Exchange(const std::string& command, int replyLines, double now, platform::DaemonReply& reply,
                const std::function<void(const std::string&)>& log);
  std::string label_;
  std::string address_;
  platform::DaemonLink link_;
  LinkHealth health_ = LinkHealth::NotUsed;
  double retryAt_ = 0.0;
  double retryPause_ = kFirstRetrySeconds;
};

// What the display hands over once a second.
struct RadioTargets {
  bool tuneRig = false;        // a preset from the preset file is in use
  long long downlinkHz = 0;    // as received here
  long long uplinkHz = 0;      // to transmit; 0 for none
  double azimuth = 0.0;        // degrees
  double elevation = 0.0;      // degrees
  bool askRotatorPosition = false;  // the sky view shows where the rotator is
};

// Where the rotator said it points, at its last answer to "p".
struct RotatorPosition {
  bool known = false;
  double azimuth = 0.0;    // degrees
  double elevation = 0.0;  // degrees
};

struct RadioControl {
  ControlLink rig{"rig"};
  ControlLink rotator{"rotator"};
  bool rotatorParked = false;
  RotatorPosition rotatorReported;
  double lastPush = -1e300;
  bool Used() const { return rig.Used() || rotator.Used(); }
};

// The commands for the targets: "F" and "I" (split transmit frequency) to the
// rig, "P az el" to the rotator above the horizon and "K" (park) once below it.
void PushRadioControl(RadioControl& control, const RadioTargets& targets, double now,
                      const std::function<void(const std::string&)>& log);

// Asks the rotator where it points ("p": azimuth and elevation on two lines);
// an answer that is not two numbers leaves the position unknown.
void AskRotatorPosition(RadioControl& control, double now, const std::function<void(const std::string&)>& log);

// "RIG ok  ROT lost": the state of the links in use ("" when none is).
std::string RadioStatusText(const RadioControl& control);
bool RadioStatusOk(const RadioControl& control);

}  // namespace kalviro::roster
