#pragma once
// Pictures in the terminal's own graphics protocols: a part of an RGB picture
// as a sixel image (through libsixel, with the picture's own palette so that
// every pixel keeps its exact colour) or as a kitty graphics image (PNG).

#include <string>
#include <string_view>

#include "platform/frontends/changed_areas.h"
#include "platform/render.h"

namespace kalviro::platform {

// The area of the picture as one sixel device control string.
std::string SixelPicture(const RenderedImage& picture, const PixelRect& area);

// The area of the picture as kitty graphics commands that show it at the
// cursor under the given image id (replacing an earlier image of that id) and
// leave the cursor where it was.
std::string KittyPicture(const RenderedImage& picture, const PixelRect& area, int id);

// A base64 payload as the kitty commands that carry it: chunks of 4096 bytes,
// every one but the last marked as followed by more ("m=1"), the first with
// the transmission's keys.
std::string KittyChunks(std::string_view payload, std::string_view firstKeys);

// The area of a picture as a picture of its own.
RenderedImage CropPicture(const RenderedImage& picture, const PixelRect& area);

// Removes every picture the kitty protocol has shown.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";

// The picture resampled (nearest pixel) to width x height.
RenderedImage ScalePicture(const RenderedImage& picture, int width_px, int height_px);

// Standard base64 of bytes.
std::string Base64(std::string_view bytes);

}  // namespace kalviro::platform
