#include "platform/frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kalviro::platform {

void WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd watch{fd, POLLOUT, 0};
      poll(&watch, 1, 100);
    } else {
      return;
    }
  }
}

std::size_t TerminalPresenter::Present(const Screen& screen, TerminalSize size) {
  if (painted_ && screen.Revision() == revision_ && size == size_) return 0;
  const std::string bytes = painter_.Update(FrameOfScreen(screen), size);
  revision_ = screen.Revision();
  size_ = size;
  painted_ = true;
  WriteAll(fd_, bytes);
  return bytes.size();
}

}  // namespace kalviro::platform
