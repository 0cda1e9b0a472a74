// PNG files of rendered screens: 8-bit RGB, one IDAT chunk. The decoder reads
// what the encoder writes (and any non-interlaced 8-bit RGB or RGBA file) so
// that tests can compare pixels; anything else, or a damaged file, gives an
// empty image.

#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/render.h"

namespace kalviro::platform {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger images than any adapter's are refused rather than allocated.
constexpr std::uint32_t kMaxSide_px = 4096;  // at most 64 MiB of pixels from any file

void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

std::uint32_t GetU32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::string EncodePng(const RenderedImage& image) {
  const auto width = static_cast<std::size_t>(image.width_px);
  const auto height = static_cast<std::size_t>(image.height_px);
  if (image.width_px <= 0 || image.height_px <= 0 || image.rgb.size() < width * height) return {};
  std::string raw;
  raw.reserve(height * (1 + 3 * width));
  for (std::size_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter type None: screens compress well without one
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t c = image.rgb[y * width + x];
      raw.push_back(static_cast<char>(c >> 16));
      raw.push_back(static_cast<char>(c >> 8));
      raw.push_back(static_cast<char>(c));
    }
  }
  // The fastest level: shots are taken during scripted runs, and screens of a
  // few flat colours shrink well at any level.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  std::string out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(image.width_px));
  PutU32(header, static_cast<std::uint32_t>(image.height_px));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

RenderedImage DecodePng(const std::string& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < kSignature.size() || std::memcmp(data, kSignature.data(), kSignature.size()) != 0) return {};
  std::uint32_t width = 0, height = 0;
  int channels = 0;
  std::string packed;
  bool ended = false;
  for (std::size_t pos = kSignature.size(); !ended;) {
    if (size - pos < 12) return {};
    const std::uint32_t length = GetU32(data + pos);
    if (length > size - pos - 12) return {};
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    const auto crc = crc32(0L, type, static_cast<uInt>(length + 4));
    if (static_cast<std::uint32_t>(crc) != GetU32(body + length)) return {};
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return {};
      width = GetU32(body);
      height = GetU32(body + 4);
      const unsigned bitDepth = body[8], colourType = body[9];
      if (bitDepth != 8 || (colourType != 2 && colourType != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0) {
        return {};
      }
      if (width == 0 || height == 0 || width > kMaxSide_px || height > kMaxSide_px) return {};
      channels = colourType == 2 ? 3 : 4;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      if (channels == 0) return {};
      packed.append(reinterpret_cast<const char*>(body), length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += 12 + static_cast<std::size_t>(length);
  }
  if (channels == 0) return {};

  const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
  const std::size_t expected = static_cast<std::size_t>(height) * (stride + 1);
  std::string raw(expected, '\0');
  uLongf rawSize = static_cast<uLongf>(expected);
  uLong packedSize = static_cast<uLong>(packed.size());
  // uncompress2 stops at the end of the buffer, so a file that inflates to more
  // than its header promises cannot make it write past it.
  const int status = uncompress2(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                                 reinterpret_cast<const Bytef*>(packed.data()), &packedSize);
  if (status != Z_OK || rawSize != expected) return {};

  auto* rows = reinterpret_cast<unsigned char*>(raw.data());
  RenderedImage image;
  image.width_px = static_cast<int>(width);
  image.height_px = static_cast<int>(height);
  image.rgb.resize(static_cast<std::size_t>(width) * height);
  const std::size_t bpp = static_cast<std::size_t>(channels);
  for (std::size_t y = 0; y < height; ++y) {
    unsigned char* line = rows + y * (stride + 1);
    const unsigned filter = line[0];
    unsigned char* cur = line + 1;
    const unsigned char* prev = y > 0 ? rows + (y - 1) * (stride + 1) + 1 : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? cur[i - bpp] : 0;
      const int b = prev ? prev[i] : 0;
      const int c = (prev && i >= bpp) ? prev[i - bpp] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = Paeth(a, b, c); break;
        default: return {};
      }
      cur[i] = static_cast<unsigned char>(cur[i] + predictor);
    }
    for (std::size_t x = 0; x < width; ++x) {
      const unsigned char* px = cur + x * bpp;
      image.rgb[y * width + x] = (std::uint32_t{px[0]} << 16) | (std::uint32_t{px[1]} << 8) | px[2];
    }
  }
  return image;
}

}  // namespace kalviro::platform
