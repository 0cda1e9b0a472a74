#pragma once
// Sends the screen to a terminal's file descriptor: the revision is checked
// first, then only what changed goes out, in one write. Graphics screens go
// as pictures where the terminal has a graphics protocol.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frontends/terminal/terminal_fit.h"
#include "platform/frontends/terminal/terminal_graphics.h"
#include "platform/frontends/terminal/terminal_painter.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace kalviro::platform {

// Writes every byte unless the descriptor fails (a gone terminal cannot be helped).
void WriteAll(int fd, std::string_view bytes);

// A terminal character cell's size in pixels.
struct CellPixels {
  int width = 0;
  int height = 0;
  bool operator==(const CellPixels&) const = default;
};

class TerminalPresenter {
 public:
  explicit TerminalPresenter(int fd) : fd_(fd) {}
  // Brings the terminal up to date with the screen; returns the bytes written.
  std::size_t Present(const Screen& screen, TerminalSize size);
  // The terminal's picture was lost: repaint everything at the next present.
  void Invalidate() {
    painter_.Invalidate();
    painted_ = false;
    pictureShown_ = false;
  }
  void UseGraphics(TerminalGraphics graphics, CellPixels cell) {
    graphics_ = graphics;
    cell_ = cell;
    Invalidate();
  }
  TerminalGraphics Graphics() const { return graphics_; }

 private:
  std::string PictureUpdate(const Screen& screen, TerminalSize size);
  std::string PictureParts(const RenderedImage& picture, bool whole) const;

  // The kitty protocol's id of the whole picture; its tiles follow it.
  static constexpr int kKittyPictureId = 1;
  // A tile of the picture, in cells.
  static constexpr int kKittyTileColumns = 8;
  static constexpr int kKittyTileRows = 4;

  int fd_;
  TerminalPainter painter_;
  FitMemory fit_;
  std::uint64_t revision_ = 0;
  bool painted_ = false;
  TerminalSize size_;
  TerminalGraphics graphics_ = TerminalGraphics::Braille;
  CellPixels cell_{8, 16};
  bool pictureShown_ = false;
  RenderedImage picture_;  // the graphics area as the terminal shows it, scaled
  GraphicsArea pictureArea_;
  ShownArea pictureCells_;  // the cells the picture covers
};

}  // namespace kalviro::platform
