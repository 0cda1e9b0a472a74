#pragma once
// An X server of its own (Xvfb) on a free display number, gone with the test,
// for the tests that open the program's window.

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/command_output.h"

namespace kalviro::testing {

// What the X server shows, as 0xRRGGBB pixels, row-major.
struct ScreenPicture {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> rgb;
};

// It must not reset when its last client leaves (the check that it is up is
// such a client): a resetting server turns new connections away. Given a
// directory, the server keeps its screen there as a file (Xvfb's -fbdir),
// which Picture reads without asking the server anything.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& frameBufferDirectory = "") : frameBufferDirectory_(frameBufferDirectory) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp", "-noreset"};
      if (!frameBufferDirectory.empty()) argv.insert(argv.end(), {"-br", "-fbdir", frameBufferDirectory.c_str()});
      argv.push_back(nullptr);
      execvp("Xvfb", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(fds[1]);
    // The number and its line end come in two writes; closing the pipe
    // between them would end the server ("Cannot write display number").
    std::string number;
    for (char c = 0; pid_ > 0 && number.size() < 16;) {
      const ssize_t n = read(fds[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return;
    // Ready when its socket takes a connection.
    const std::string socketPath = "/tmp/.X11-unix/X" + number;
    for (int i = 0; i < 200; ++i) {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
      const bool up = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      close(fd);
      if (up) {
        display_ = ":" + number;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& Name() const { return display_; }

  // The screen from the frame buffer file: an XWD image of 32-bit pixels,
  // least significant byte first (blue). Empty when there is none.
  ScreenPicture Picture() const {
    ScreenPicture picture;
    if (frameBufferDirectory_.empty()) return picture;
    std::ifstream in(frameBufferDirectory_ + "/Xvfb_screen0", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto field = [&](std::size_t index) {
      std::uint32_t value = 0;
      for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(file[4 * index + k]);
      return value;
    };
    if (file.size() < 100 || field(11) != 32) return picture;
    const std::size_t start = field(0) + 12 * std::size_t{field(19)};
    const std::size_t width = field(4), height = field(5), bytesPerLine = field(12);
    if (file.size() < start + height * bytesPerLine) return picture;
    picture.width_px = static_cast<int>(width);
    picture.height_px = static_cast<int>(height);
    picture.rgb.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
      for (std::size_t x = 0; x < width; ++x) {
        const char* p = file.data() + start + y * bytesPerLine + 4 * x;
        picture.rgb[y * width + x] = static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16;
      }
    }
    return picture;
  }

 private:
  std::string frameBufferDirectory_;
  pid_t pid_ = -1;
  std::string display_;
};

inline bool XvfbInstalled() { return !CommandOutput("command -v Xvfb").empty(); }

}  // namespace kalviro::testing
