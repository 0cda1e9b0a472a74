#pragma once
// Turns the visible screen into RGB pixels, exactly as the adapter would show
// it: graphics modes pixel for pixel; text modes through the bitmap font of
// their cell height (25/30 rows 8x16, 43/50/60 rows 8x8) in 640 columns, with a
// visible cursor drawn as an underline. Used by the window frontend and by the
// headless PNG shots, so both show the same picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kalviro::platform {

struct RenderedImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row-major
};

RenderedImage RenderScreen(const Screen& screen, bool showCursor = true);

// The same picture as one colour number (0..15) per pixel and the colours the
// numbers stand for: a quarter of the RGB picture's memory, for a frontend that
// keeps the last picture it showed to find what changed.
struct IndexedImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> index;  // row-major
  std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB of each number
};

IndexedImage RenderScreenIndexed(const Screen& screen, bool showCursor = true);

// PNG file bytes of an image (8-bit RGB, zlib-compressed).
std::string EncodePng(const RenderedImage& image);

// Decodes a PNG written by EncodePng (for golden-image tests); empty on failure.
RenderedImage DecodePng(const std::string& bytes);

}  // namespace kalviro::platform
