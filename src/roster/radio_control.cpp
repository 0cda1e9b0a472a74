/*
 * Turns the display's targets into command lines for two network daemons, one for the rig and one
 * for the rotator. PushRadioControl decides what to send and hands it to a link's Send or Ask;
 * both go through Exchange, which talks to the daemon and sets the pause after a failure. A link's
 * health changes in Become, which writes the log line, and in SetAddress, which does not. The
 * caller passes the time as now, in seconds, and successive calls must use the same clock, since
 * the pauses and the last push are kept as times on it.
 */
#include "roster/radio_control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/printable_text.h"

namespace kalviro::roster {

namespace {

constexpr const char* kDone = "RPRT 0";
constexpr double kShortestPushInterval = 0.5;  // seconds

const char* HealthWord(LinkHealth health) {
  switch (health) {
    case LinkHealth::Ok: return "ok";
    case LinkHealth::Refused: return "err";
    case LinkHealth::Lost: return "lost";
    default: return "..";
  }
}

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

bool ControlLink::SetAddress(const std::string& address) {
  std::string host;
  int port = 0;
  // A text that does not split returns before any member changes, so the link keeps its former
  // address.
  if (!address.empty() && !platform::SplitHostPort(address, host, port)) return false;
  address_ = address;
  link_.SetTarget(host, port);
  health_ = address.empty() ? LinkHealth::NotUsed : LinkHealth::Unknown;
  // A pause earned by the former address must not hold back the new one.
  retryAt_ = 0.0;
  retryPause_ = kFirstRetrySeconds;
  return true;
}

void ControlLink::Become(LinkHealth health, const std::string& why,
                         const std::function<void(const std::string&)>& log) {
  // A daemon that stays lost or keeps refusing gives one line, not one per attempt, even when the
  // reason differs.
  if (health == health_) return;
  health_ = health;
  std::string line = label_ + " " + address_ + ": ";
  if (health == LinkHealth::Ok) line += "answering";
  if (health == LinkHealth::Refused) line += why;
  if (health == LinkHealth::Lost) line += why + "; retrying";
  // A daemon's answer is quoted in the line as it came: whatever bytes it
  // sent must not reach the terminal of whoever reads the log.
  if (log) log(common::PrintableText(line));
}

bool ControlLink::Exchange(const std::string& command, int replyLines, double now, platform::DaemonReply& reply,
                           const std::function<void(const std::string&)>& log) {
  reply = link_.Exchange(command, replyLines, kConnectWaitSeconds, kReplyWaitSeconds);
  if (!reply.ok) {
    // Not answering: pause before the next attempt, a little longer each time.
    Become(LinkHealth::Lost, reply.error, log);
    // The pause is used before it is doubled: failures in a row wait 1, 2, 4, 8 and then 8 seconds
    // again.
    retryAt_ = now + retryPause_;
    retryPause_ = std::min(kLongestRetrySeconds, retryPause_ * 2.0);
    return false;
  }
  retryPause_ = kFirstRetrySeconds;
  return true;
}

void ControlLink::Send(const std::vector<std::string>& commands, double now,
                       const std::function<void(const std::string&)>& log) {
  if (!Used() || now < retryAt_) return;
  for (const std::string& command : commands) {
    platform::DaemonReply reply;
    if (!Exchange(command, 1, now, reply, log)) return;
    // Anything but exactly "RPRT 0" is a refusal. It drops the remaining commands but sets no
    // pause, so the next push tries again.
    if (reply.lines.front() != kDone) {
      Become(LinkHealth::Refused, "\"" + command + "\" answered \"" + reply.lines.front() + "\"", log);
      return;
    }
  }
  Become(LinkHealth::Ok, "", log);
}

void PushRadioControl(RadioControl& control, const RadioTargets& targets, double now,
                      const std::function<void(const std::string&)>& log) {
  // Once a display second: the motion map's frames come faster, and a second
  // that arrives a little early or late is still a second of its own.
  if (now < control.lastPush + kShortestPushInterval && now >= control.lastPush) return;
  // After a push at 10.0 a call at 10.3 is skipped and one at 10.5 goes through. A clock set back,
  // say to 9.0, also goes through, so pushes do not stall until 10.5 comes round again.
  control.lastPush = now;
  if (control.rig.Used() && targets.tuneRig && targets.downlinkHz > 0) {
    std::vector<std::string> commands{"F " + std::to_string(targets.downlinkHz)};
    if (targets.uplinkHz > 0) commands.push_back("I " + std::to_string(targets.uplinkHz));
    control.rig.Send(commands, now, log);
  }
  if (control.rotator.Used()) {
    // Where it points before it is told anew: a rotator that is still turning
    // reports how far it got.
    if (targets.askRotatorPosition) AskRotatorPosition(control, now, log);
    // If the question above got no answer, the link is already pausing and the Send below returns
    // at once, so a dead rotator costs one wait per push, not two.
    if (targets.elevation >= 0.0) {
      control.rotator.Send({"P " + Degrees(targets.azimuth) + " " + Degrees(targets.elevation)}, now, log);
      control.rotatorParked = false;
    } else if (!control.rotatorParked) {
      control.rotator.Send({"K"}, now, log);
      // A "K" that is refused or unanswered leaves the flag false, so parking is tried again at a
      // later push.
      control.rotatorParked = control.rotator.Health() == LinkHealth::Ok;
    }
  }
}

// A good answer leaves the health as it is, since it proves no set command; a failed exchange
// marks the link lost. The caller's lines change only on success.
bool ControlLink::Ask(const std::string& command, int replyLines, double now, std::vector<std::string>& lines,
                      const std::function<void(const std::string&)>& log) {
  if (!Used() || now < retryAt_) return false;
  platform::DaemonReply reply;
  if (!Exchange(command, replyLines, now, reply, log)) return false;
  lines = reply.lines;
  return true;
}

void AskRotatorPosition(RadioControl& control, double now, const std::function<void(const std::string&)>& log) {
  RotatorPosition& p = control.rotatorReported;
  std::vector<std::string> lines;
  if (!control.rotator.Ask("p", 2, now, lines, log)) {
    p.known = false;
    return;
  }
  // The whole text must be a number: "RPRT -1" fails at its first letter, and the "inf" or "nan"
  // that strtod accepts is turned away by isfinite.
  auto number = [](const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
  };
  // The angles may be overwritten even when the answer is rejected, so they mean something only
  // while known is true.
  p.known = lines.size() == 2 && number(lines[0], p.azimuth) && number(lines[1], p.elevation) &&
            std::fabs(p.elevation) <= 180.0 && std::fabs(p.azimuth) <= 720.0;
}

std::string RadioStatusText(const RadioControl& control) {
  std::string text;
  if (control.rig.Used()) text += std::string("RIG ") + HealthWord(control.rig.Health());
  if (control.rotator.Used()) {
    if (!text.empty()) text += "  ";
    text += std::string("ROT ") + HealthWord(control.rotator.Health());
  }
  return text;
}

// A link not in use counts as fine, so with no daemon set the result is true; a link not yet tried
// does not.
bool RadioStatusOk(const RadioControl& control) {
  auto fine = [](const ControlLink& link) { return !link.Used() || link.Health() == LinkHealth::Ok; };
  return fine(control.rig) && fine(control.rotator);
}

}  // namespace kalviro::roster
