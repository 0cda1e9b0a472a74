#include "platform/frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/frontends/changed_areas.h"
#include "platform/frontends/terminal/terminal_fit.h"
#include "platform/frontends/terminal/terminal_pictures.h"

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

namespace {

void MoveTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// An area grown to whole character cells, within the picture.
PixelRect OnCells(const PixelRect& area, CellPixels cell, int width_px, int height_px) {
  const int x0 = area.x / cell.width * cell.width;
  const int y0 = area.y / cell.height * cell.height;
  const int x1 = std::min(width_px, (area.x + area.width + cell.width - 1) / cell.width * cell.width);
  const int y1 = std::min(height_px, (area.y + area.height + cell.height - 1) / cell.height * cell.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::size_t TerminalPresenter::Present(const Screen& screen, TerminalSize size) {
  if (painted_ && screen.Revision() == revision_ && size == size_) return 0;
  const bool picture = screen.Mode().graphics && graphics_ != TerminalGraphics::Braille;
  std::string bytes;
  if (picture) {
    bytes = PictureUpdate(screen, size);
    painter_.Invalidate();
  } else {
    if (pictureShown_ && graphics_ == TerminalGraphics::Kitty) bytes += kKittyDeleteAll;
    pictureShown_ = false;
    bytes += painter_.Update(FitFrameOfScreen(screen, size, fit_), size);
  }
  revision_ = screen.Revision();
  size_ = size;
  painted_ = true;
  WriteAll(fd_, bytes);
  return bytes.size();
}

// The whole screen as a picture, as large as whole multiples of its pixels
// allow in the terminal's text area (smaller where even 1:1 does not fit);
// after the first, only the cells whose pixels changed are sent.
std::string TerminalPresenter::PictureUpdate(const Screen& screen, TerminalSize size) {
  const RenderedImage image = RenderScreen(screen, false);
  if (image.width_px <= 0 || image.height_px <= 0 || cell_.width <= 0 || cell_.height <= 0) return "";
  // A sixel image that reaches the last row makes some terminals scroll.
  const int rows = graphics_ == TerminalGraphics::Sixel ? std::max(1, size.rows - 1) : size.rows;
  const double room = std::min(static_cast<double>(size.columns * cell_.width) / image.width_px,
                               static_cast<double>(rows * cell_.height) / image.height_px);
  const double scale = room >= 1.0 ? static_cast<double>(static_cast<int>(room)) : room;
  const int width = std::max(1, static_cast<int>(image.width_px * scale));
  const int height = std::max(1, static_cast<int>(image.height_px * scale));
  RenderedImage scaled = ScalePicture(image, width, height);

  std::string out = "\x1b[?25l";
  std::vector<PixelRect> areas;
  if (!pictureShown_ || !(size == size_) || picture_.width_px != width || picture_.height_px != height) {
    if (graphics_ == TerminalGraphics::Kitty) out += kKittyDeleteAll;
    out += "\x1b[0m\x1b[2J";
    areas.push_back({0, 0, width, height});
  } else {
    for (const PixelRect& area : ChangedAreas(picture_.rgb, scaled.rgb, width, height, cell_.height)) {
      areas.push_back(OnCells(area, cell_, width, height));
    }
    if (areas.empty()) return "";
  }
  for (const PixelRect& area : areas) {
    MoveTo(out, area.y / cell_.height + 1, area.x / cell_.width + 1);
    out += graphics_ == TerminalGraphics::Sixel ? SixelPicture(scaled, area) : KittyPicture(scaled, area);
  }
  picture_ = std::move(scaled);
  pictureShown_ = true;
  return out;
}

}  // namespace kalviro::platform
