/*
 * Turns a rectangle of an RGB picture into escape sequences that a terminal draws itself, and
 * holds the crop, scaling and base64 helpers for that. The sixel path numbers the rectangle's
 * colours and lets libsixel write the string. The kitty path crops, encodes as PNG, then base64,
 * then splits into chunks. A rectangle that fails the bounds check gives an empty result on both
 * paths. The functions share no state, so they can be called in any order.
 */
#include "platform/frontends/terminal/terminal_pictures.h"

#include <sixel/sixel.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kalviro::platform {

namespace {

// The kitty protocol takes its payload in pieces of at most this many bytes.
constexpr std::size_t kKittyChunk = 4096;
// The most colours a sixel palette holds.
constexpr std::size_t kSixelColours = 256;

// Called by libsixel with output in pieces, so each piece is appended; the length comes from size,
// not from a terminating zero.
int CollectSixel(char* data, int size, void* into) {
  static_cast<std::string*>(into)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// The pixel loops index rgb without checks of their own and rely on this one. It also rejects an
// rgb buffer shorter than width times height.
bool Inside(const RenderedImage& picture, const PixelRect& area) {
  return area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
         area.x + area.width <= picture.width_px && area.y + area.height <= picture.height_px &&
         picture.rgb.size() >= static_cast<std::size_t>(picture.width_px) * static_cast<std::size_t>(picture.height_px);
}

}  // namespace

std::string SixelPicture(const RenderedImage& picture, const PixelRect& area) {
  if (!Inside(picture, area)) return "";
  // The adapters show 16 colours at most: a palette of the colours present
  // keeps them exact, with no dithering.
  std::vector<unsigned char> indices(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  std::vector<unsigned char> palette;
  std::unordered_map<std::uint32_t, unsigned char> known;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // The top byte is masked off, so pixels that differ only there share one palette entry.
      const std::uint32_t rgb =
          picture.rgb[static_cast<std::size_t>((area.y + y) * picture.width_px + area.x + x)] & 0xFFFFFF;
      auto found = known.find(rgb);
      if (found == known.end()) {
        // Indices are single bytes, so 255 is the last one; a 257th distinct colour gives up with
        // an empty string.
        if (known.size() >= kSixelColours) return "";
        // The index is the map's size before insertion: the first colour gets 0, the second 1,
        // matching the order of the palette's RGB triples.
        found = known.emplace(rgb, static_cast<unsigned char>(known.size())).first;
        palette.push_back(static_cast<unsigned char>(rgb >> 16));
        palette.push_back(static_cast<unsigned char>(rgb >> 8));
        palette.push_back(static_cast<unsigned char>(rgb));
      }
      indices[static_cast<std::size_t>(y * area.width + x)] = found->second;
    }
  }
  std::string out;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, static_cast<int>(known.size()), nullptr)) &&
      SIXEL_SUCCEEDED(sixel_output_new(&output, CollectSixel, &out, nullptr))) {
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // A failed encode may already have appended some output, so the partial string is dropped.
    if (SIXEL_FAILED(sixel_encode(indices.data(), area.width, area.height, 8, dither, output))) out.clear();
  }
  if (output) sixel_output_unref(output);
  if (dither) sixel_dither_unref(dither);
  return out;
}

RenderedImage CropPicture(const RenderedImage& picture, const PixelRect& area) {
  RenderedImage part;
  if (!Inside(picture, area)) return part;
  part.width_px = area.width;
  part.height_px = area.height;
  part.rgb.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  for (int y = 0; y < area.height; ++y) {
    const auto from = picture.rgb.begin() +
                      static_cast<std::ptrdiff_t>((area.y + y) * picture.width_px + area.x);
    std::copy(from, from + area.width, part.rgb.begin() + static_cast<std::ptrdiff_t>(y * area.width));
  }
  return part;
}

std::string KittyChunks(std::string_view payload, std::string_view firstKeys) {
  std::string out;
  // 10000 bytes go out as 4096, 4096 and 1808, with m=1, m=1 and m=0. An empty payload yields no
  // command at all, not even the keys.
  for (std::size_t at = 0; at < payload.size(); at += kKittyChunk) {
    // A payload of whole chunks ends with its last one: no empty chunk follows.
    const bool more = payload.size() - at > kKittyChunk;
    out += "\x1b_G";
    if (at == 0) {
      out += firstKeys;
      out += ',';
    }
    out += more ? "m=1;" : "m=0;";
    out += payload.substr(at, kKittyChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string KittyPicture(const RenderedImage& picture, const PixelRect& area, int id) {
  if (!Inside(picture, area)) return "";
  // q=2 keeps the terminal from sending replies, which would arrive among the typed keys.
  return KittyChunks(Base64(EncodePng(CropPicture(picture, area))), "a=T,f=100,q=2,C=1,i=" + std::to_string(id));
}

RenderedImage ScalePicture(const RenderedImage& picture, int width_px, int height_px) {
  if (width_px == picture.width_px && height_px == picture.height_px) return picture;
  RenderedImage scaled;
  scaled.width_px = std::max(width_px, 0);
  scaled.height_px = std::max(height_px, 0);
  scaled.rgb.resize(static_cast<std::size_t>(scaled.width_px) * static_cast<std::size_t>(scaled.height_px));
  // With no source pixels to sample, the result keeps the requested size and stays zero-filled.
  if (picture.width_px <= 0 || picture.height_px <= 0) return scaled;
  // Source columns are worked out once and reused for every row. Rounding down keeps them below
  // the source width: from 2 to 4 pixels wide they are 0, 0, 1, 1.
  std::vector<int> columns(static_cast<std::size_t>(scaled.width_px));
  for (int x = 0; x < scaled.width_px; ++x) {
    columns[static_cast<std::size_t>(x)] =
        static_cast<int>(static_cast<long long>(x) * picture.width_px / scaled.width_px);
  }
  for (int y = 0; y < scaled.height_px; ++y) {
    const int from = static_cast<int>(static_cast<long long>(y) * picture.height_px / scaled.height_px);
    const std::uint32_t* row = picture.rgb.data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(picture.width_px);
    std::uint32_t* to = scaled.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.width_px);
    for (int x = 0; x < scaled.width_px; ++x) to[x] = row[columns[static_cast<std::size_t>(x)]];
  }
  return scaled;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The unsigned char casts stop bytes from 0x80 up from sign-extending into their neighbours'
    // bits. "Man" packs to 0x4D616E and comes out as "TWFu".
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes remain, padded with zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace kalviro::platform
