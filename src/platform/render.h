#pragma once
// Turns the visible screen into RGB pixels, exactly as the adapter would show
// it: graphics modes pixel for pixel; text modes through the bitmap font of
// their cell height (25/30 rows 8x16, 43/50/60 rows 8x8) in 640 columns, with a
// visible cursor drawn as an underline. Used by the window frontend and by the
// headless PNG shots, so both show the same picture.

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

// PNG file bytes of an image (8-bit RGB, zlib-compressed).
std::string EncodePng(const RenderedImage& image);

// Decodes a PNG written by EncodePng (for golden-image tests); empty on failure.
RenderedImage DecodePng(const std::string& bytes);

}  // namespace kalviro::platform
