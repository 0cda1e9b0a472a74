#pragma once
// A line-by-line conversation with a control daemon over TCP (the network
// protocol of the rig and rotator daemons: one command a line, answered by a
// line or a few). Every wait is bounded, so a daemon that hangs, refuses or
// goes away can never hold the caller longer than the time given.

#include <string>
#include <utility>
#include <vector>

namespace kalviro::platform {

// "HOST:PORT" (a name or an address; an IPv6 address in brackets) split, or
// false with nothing set when the text is not of that form.
bool SplitHostPort(const std::string& text, std::string& host, int& port);

struct DaemonReply {
  bool ok = false;
  std::vector<std::string> lines;  // without their line ends
  std::string error;               // why not ok
};

class DaemonLink {
 public:
  DaemonLink() = default;
  DaemonLink(std::string host, int port) { SetTarget(std::move(host), port); }
  ~DaemonLink() { Close(); }
  DaemonLink(const DaemonLink&) = delete;
  DaemonLink& operator=(const DaemonLink&) = delete;

  // Another daemon to talk to (any connection to the old one is closed). The
  // name is looked up here, once, so that no later exchange waits for a name
  // server.
  void SetTarget(std::string host, int port);
  bool Connected() const { return fd_ >= 0; }
  // Connects when not connected (waiting at most connectWait seconds), sends
  // the command line and waits at most replyWait seconds for replyLines lines.
  // A failure closes the connection, so the next exchange starts afresh.
  DaemonReply Exchange(const std::string& command, int replyLines, double connectWait, double replyWait);
  void Close();

 private:
  bool Connect(double wait, std::string& error);
  struct Address {
    int family = 0;
    int protocol = 0;
    std::vector<unsigned char> bytes;  // the sockaddr
  };
  std::vector<Address> addresses_;
  std::string lookupError_;
  int fd_ = -1;
  std::string pending_;  // received bytes not yet a whole line
};

}  // namespace kalviro::platform
