#pragma once
// What `tmux capture-pane -p -e` says a pane shows, cell by cell: each
// character with its colours as the 16 adapter colours (the SGR numbers the
// terminal frontend writes), and the same drawn as a picture, 8 x 16 pixels
// a cell, braille as its dots, for looking at what a terminal user sees.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "platform/frontends/terminal/terminal_painter.h"
#include "platform/render.h"
#include "platform/screen.h"

namespace kalviro::testing {

struct PaneCell {
  char32_t glyph = U' ';
  int foreground = 7;  // adapter colour 0..15
  int background = 0;
};

using PaneRows = std::vector<std::vector<PaneCell>>;

inline bool IsBraille(char32_t c) { return c >= 0x2800 && c <= 0x28FF; }

// SGR's ANSI colour order to the adapter's.
inline int AdapterColourOfAnsi(int ansi) {
  constexpr std::array<int, 8> kAdapterOfAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAdapterOfAnsi[static_cast<std::size_t>(ansi & 7)] + (ansi >= 8 ? 8 : 0);
}

inline void ApplySgr(std::string_view parameters, PaneCell& pen) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  numbers.push_back(any ? value : 0);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0) {
      pen.foreground = 7;
      pen.background = 0;
    } else if (n >= 30 && n <= 37) {
      pen.foreground = AdapterColourOfAnsi(n - 30);
    } else if (n >= 90 && n <= 97) {
      pen.foreground = AdapterColourOfAnsi(n - 90 + 8);
    } else if (n == 39) {
      pen.foreground = 7;
    } else if (n >= 40 && n <= 47) {
      pen.background = AdapterColourOfAnsi(n - 40);
    } else if (n >= 100 && n <= 107) {
      pen.background = AdapterColourOfAnsi(n - 100 + 8);
    } else if (n == 49) {
      pen.background = 0;
    } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
      // 256-colour form of the first 16 colours.
      const int colour = numbers[i + 2] < 16 ? AdapterColourOfAnsi(numbers[i + 2]) : 7;
      (n == 38 ? pen.foreground : pen.background) = colour;
      i += 2;
    }
  }
}

// The rows of a capture; rows are as long as their last character.
inline PaneRows ParsePane(std::string_view capture) {
  PaneRows rows(1);
  PaneCell pen;
  for (std::size_t i = 0; i < capture.size();) {
    const auto byte = static_cast<unsigned char>(capture[i]);
    if (byte == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') ApplySgr(capture.substr(i + 2, end - i - 2), pen);
      i = end + 1;
      continue;
    }
    if (byte == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < capture.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(capture[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    PaneCell cell = pen;
    cell.glyph = c;
    rows.back().push_back(cell);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The pane as a picture of columns x rows cells of 8 x 16 pixels.
inline platform::RenderedImage RenderPane(const PaneRows& pane, int columns, int rows) {
  constexpr int kCellWidth = 8, kCellHeight = 16;
  platform::RenderedImage image;
  image.width_px = columns * kCellWidth;
  image.height_px = rows * kCellHeight;
  image.rgb.assign(static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px), 0);
  // Braille dots: two columns of four, each a 2 x 2 square in its quarter.
  constexpr std::array<std::array<int, 4>, 2> kDotBit = {{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
  for (int r = 0; r < rows && r < static_cast<int>(pane.size()); ++r) {
    for (int c = 0; c < columns; ++c) {
      const PaneCell cell = c < static_cast<int>(pane[static_cast<std::size_t>(r)].size())
                                ? pane[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
                                : PaneCell{};
      const std::uint32_t fg = platform::PaletteRgb(cell.foreground), bg = platform::PaletteRgb(cell.background);
      auto put = [&](int x, int y, std::uint32_t rgb) {
        image.rgb[static_cast<std::size_t>(r * kCellHeight + y) * static_cast<std::size_t>(image.width_px) +
                  static_cast<std::size_t>(c * kCellWidth + x)] = rgb;
      };
      if (IsBraille(cell.glyph)) {
        const int bits = static_cast<int>(cell.glyph - 0x2800);
        for (int y = 0; y < kCellHeight; ++y) {
          for (int x = 0; x < kCellWidth; ++x) {
            const int dx = x / 4, dy = y / 4;
            const bool dot = (bits & kDotBit[static_cast<std::size_t>(dx)][static_cast<std::size_t>(dy)]) != 0 &&
                             x % 4 >= 1 && x % 4 <= 2 && y % 4 >= 1 && y % 4 <= 2;
            put(x, y, dot ? fg : bg);
          }
        }
        continue;
      }
      std::string utf8;
      platform::AppendUtf8(utf8, cell.glyph);
      const std::string cp437 = platform::Utf8ToCp437(utf8);
      const auto glyph = platform::Glyph(kCellHeight, cp437.empty() ? std::uint8_t{'?'} : static_cast<std::uint8_t>(cp437[0]));
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) put(x, y, (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) ? fg : bg);
      }
    }
  }
  return image;
}

}  // namespace kalviro::testing
