#pragma once
// The element update tests' HTTP(S) server on loopback
// (tests/elements/element_update_server.py), started on a free port and
// killed with the object.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kalviro::testing {

class ElementServer {
 public:
  ElementServer() = default;
  ~ElementServer() { Stop(); }
  ElementServer(const ElementServer&) = delete;
  ElementServer& operator=(const ElementServer&) = delete;

  // Serves setsFile; with a certificate and key, over TLS. The base address
  // ("http://127.0.0.1:PORT"), or "" when the server did not start.
  std::string Start(const std::string& setsFile, const std::string& certificate = "", const std::string& key = "") {
    std::vector<std::string> args = {"python3", std::string(KALVIRO_SOURCE_DIR) + "/tests/elements/element_update_server.py",
                                     setsFile};
    if (!certificate.empty()) {
      args.push_back(certificate);
      args.push_back(key);
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "";
    pid_ = ::fork();
    if (pid_ < 0) return "";
    if (pid_ == 0) {
      ::dup2(pipeFds[1], 1);
      ::close(pipeFds[0]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execvp("python3", argv.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* out = ::fdopen(pipeFds[0], "r");
    int port = 0;
    const bool started = std::fscanf(out, "PORT %d", &port) == 1;
    std::fclose(out);
    if (!started) return "";
    return std::string(certificate.empty() ? "http" : "https") + "://127.0.0.1:" + std::to_string(port);
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace kalviro::testing
