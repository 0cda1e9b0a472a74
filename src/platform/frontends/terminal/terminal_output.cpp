#include "platform/frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
  } else {
    if (pictureShown_) {
      if (graphics_ == TerminalGraphics::Kitty) bytes += kKittyDeleteAll;
      painter_.Invalidate();
    }
    pictureShown_ = false;
    bytes += painter_.Update(FitFrameOfScreen(screen, size, fit_), size);
  }
  revision_ = screen.Revision();
  size_ = size;
  painted_ = true;
  WriteAll(fd_, bytes);
  return bytes.size();
}

// The graphics area as a picture, as large as whole multiples of its pixels
// allow in the cells the text panel leaves (smaller where even 1:1 does not
// fit), every other cell as text; after the first, only the text cells and
// the parts of the picture that changed are sent.
std::string TerminalPresenter::PictureUpdate(const Screen& screen, TerminalSize size) {
  fit_.Update(screen);
  const GraphicsArea area = fit_.Area();
  RenderedImage scaled;
  ShownArea cells;
  if (!area.Empty() && cell_.width > 0 && cell_.height > 0) {
    const ModeInfo& mode = screen.Mode();
    ShownArea room = RoomForArea(fit_, size);
    // A sixel image that reaches the last row makes some terminals scroll.
    if (graphics_ == TerminalGraphics::Sixel) room.rows = std::min(room.rows, std::max(1, size.rows - 1));
    const int width = std::min(area.columns * mode.cellWidthPx, mode.widthPx);
    const int height = std::min(area.rows * mode.cellHeightPx, mode.heightPx);
    const double fit = std::min(static_cast<double>(room.columns * cell_.width) / width,
                                static_cast<double>(room.rows * cell_.height) / height);
    const double scale = fit >= 1.0 ? std::floor(fit) : fit;
    scaled = ScalePicture(CropPicture(RenderScreen(screen, false), {0, 0, width, height}),
                          std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale)));
    cells = {(scaled.height_px + cell_.height - 1) / cell_.height, (scaled.width_px + cell_.width - 1) / cell_.width};
  }
  const bool full = !pictureShown_ || !(size == size_) || !(area == pictureArea_) || !(cells == pictureCells_) ||
                    picture_.width_px != scaled.width_px || picture_.height_px != scaled.height_px;
  std::string out;
  if (full) {
    if (graphics_ == TerminalGraphics::Kitty) out += kKittyDeleteAll;
    painter_.Invalidate();
  }
  out += painter_.Update(FitTextAroundPicture(fit_, size, cells), size);
  if (!area.Empty()) out += PictureParts(scaled, full);
  picture_ = std::move(scaled);
  pictureArea_ = area;
  pictureCells_ = cells;
  pictureShown_ = true;
  return out;
}

// The whole picture, or the parts of it that changed since the last one: for
// sixel the changed cells; for kitty the tiles they touch, each under an id of
// its own, so that a tile sent again replaces the one before and the terminal
// keeps no more than the picture and one set of tiles.
std::string TerminalPresenter::PictureParts(const RenderedImage& picture, bool whole) const {
  std::vector<PixelRect> parts;
  std::vector<int> ids;
  const int width = picture.width_px, height = picture.height_px;
  if (whole) {
    parts.push_back({0, 0, width, height});
    ids.push_back(kKittyPictureId);
  } else if (graphics_ == TerminalGraphics::Sixel) {
    for (const PixelRect& area : ChangedAreas(picture_.rgb, picture.rgb, width, height, cell_.height)) {
      parts.push_back(OnCells(area, cell_, width, height));
    }
  } else {
    const int tileWidth = kKittyTileColumns * cell_.width, tileHeight = kKittyTileRows * cell_.height;
    const int across = (width + tileWidth - 1) / tileWidth, down = (height + tileHeight - 1) / tileHeight;
    std::vector<bool> touched(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), false);
    for (const PixelRect& area : ChangedAreas(picture_.rgb, picture.rgb, width, height, cell_.height)) {
      for (int ty = area.y / tileHeight; ty <= (area.y + area.height - 1) / tileHeight; ++ty) {
        for (int tx = area.x / tileWidth; tx <= (area.x + area.width - 1) / tileWidth; ++tx) {
          touched[static_cast<std::size_t>(ty * across + tx)] = true;
        }
      }
    }
    for (int tile = 0; tile < across * down; ++tile) {
      if (!touched[static_cast<std::size_t>(tile)]) continue;
      const int x = tile % across * tileWidth, y = tile / across * tileHeight;
      parts.push_back({x, y, std::min(tileWidth, width - x), std::min(tileHeight, height - y)});
      ids.push_back(kKittyPictureId + 1 + tile);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PixelRect& part = parts[i];
    MoveTo(out, part.y / cell_.height + 1, part.x / cell_.width + 1);
    out += graphics_ == TerminalGraphics::Sixel ? SixelPicture(picture, part) : KittyPicture(picture, part, ids[i]);
  }
  return out;
}

}  // namespace kalviro::platform
