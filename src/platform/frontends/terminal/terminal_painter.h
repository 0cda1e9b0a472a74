#pragma once
// Keeps what the terminal shows and produces the bytes that bring it to a new
// frame: only the cells that changed, the colours only when they change, the
// cursor last. A frame the terminal cannot hold is cut at its right and bottom.

#include <optional>
#include <string>

#include "platform/frontends/terminal/terminal_frame.h"

namespace kalviro::platform {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
  bool operator==(const TerminalSize&) const = default;
};

class TerminalPainter {
 public:
  // The escape sequences and text that turn the terminal's picture into next
  // ("" when nothing changed).
  std::string Update(const TerminalFrame& next, TerminalSize size);
  // The terminal's picture is unknown (resized, handed to another program):
  // the next update repaints everything.
  void Invalidate() { shown_.reset(); }

 private:
  std::optional<TerminalFrame> shown_;
  TerminalSize shownSize_;
};

// SGR parameters of an adapter colour (0..15) as foreground or background.
int ForegroundSgr(int colour);
int BackgroundSgr(int colour);

// Appends the UTF-8 form of a character.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace kalviro::platform
