#pragma once
// Sends the screen to a terminal's file descriptor: the revision is checked
// first, then only what changed goes out, in one write.

#include <cstdint>
#include <string_view>

#include "platform/frontends/terminal/terminal_painter.h"
#include "platform/screen.h"

namespace kalviro::platform {

// Writes every byte unless the descriptor fails (a gone terminal cannot be helped).
void WriteAll(int fd, std::string_view bytes);

class TerminalPresenter {
 public:
  explicit TerminalPresenter(int fd) : fd_(fd) {}
  // Brings the terminal up to date with the screen; returns the bytes written.
  std::size_t Present(const Screen& screen, TerminalSize size);
  // The terminal's picture was lost: repaint everything at the next present.
  void Invalidate() {
    painter_.Invalidate();
    painted_ = false;
  }

 private:
  int fd_;
  TerminalPainter painter_;
  std::uint64_t revision_ = 0;
  bool painted_ = false;
  TerminalSize size_;
};

}  // namespace kalviro::platform
