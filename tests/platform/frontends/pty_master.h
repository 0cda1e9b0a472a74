#pragma once
// The terminal's side of a pseudo-terminal: opened with its size, read on a
// thread of its own that keeps everything the program wrote and types back
// what a responder answers to the bytes just read (a terminal's answers to
// queries).

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kalviro::platform::testing {

class PtyMaster {
 public:
  // Given the bytes just read, the bytes to type back ("" for none).
  using Responder = std::function<std::string(std::string_view)>;

  PtyMaster() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slaveName_ = ptsname(master_);
  }
  ~PtyMaster() {
    StopReading();
    if (master_ >= 0) close(master_);
  }
  PtyMaster(const PtyMaster&) = delete;
  PtyMaster& operator=(const PtyMaster&) = delete;

  bool Opened() const { return !slaveName_.empty(); }
  const std::string& SlaveName() const { return slaveName_; }

  // A new size; the window's pixels are columns x cellWidth by rows x
  // cellHeight (0: not kept).
  void Resize(int columns, int rows, int cellWidth = 8, int cellHeight = 16) const {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(std::min(columns * cellWidth, 65535));
    size.ws_ypixel = static_cast<unsigned short>(std::min(rows * cellHeight, 65535));
    ioctl(master_, TIOCSWINSZ, &size);
  }

  void StartReading(Responder responder) {
    responder_ = std::move(responder);
    reader_ = std::thread([this] { Read(); });
  }
  void StopReading() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
  }

  void Type(std::string_view bytes) const {
    if (write(master_, bytes.data(), bytes.size()) < 0) std::perror("type");
  }
  // Everything read so far.
  std::string Output() {
    std::lock_guard lock(mutex_);
    return output_;
  }
  // What was read since the last call.
  std::string Take() {
    std::lock_guard lock(mutex_);
    std::string out;
    out.swap(output_);
    return out;
  }

 private:
  void Read() {
    char buffer[65536];
    while (!stop_) {
      pollfd watch{master_, POLLIN, 0};
      if (poll(&watch, 1, 10) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) {
        // The other side closed (EIO): wait for it to be opened again or for the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      const std::string_view chunk(buffer, static_cast<std::size_t>(n));
      {
        std::lock_guard lock(mutex_);
        output_.append(chunk);
      }
      if (responder_) {
        const std::string answer = responder_(chunk);
        if (!answer.empty()) Type(answer);
      }
    }
  }

  int master_ = -1;
  std::string slaveName_;
  Responder responder_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
};

}  // namespace kalviro::platform::testing
