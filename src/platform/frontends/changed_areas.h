#pragma once
// Where two pictures of the same size differ, as a few rectangles: runs of
// changed rows (with short unchanged gaps inside a run), each as wide as its
// changes. A frontend that keeps its last picture sends only these.

#include <cstdint>
#include <span>
#include <vector>

namespace kalviro::platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The changed areas between two row-major pictures of width x height pixels;
// rows up to mergeGap apart join one area. Pictures of different sizes
// differ everywhere.
std::vector<PixelRect> ChangedAreas(std::span<const std::uint32_t> before, std::span<const std::uint32_t> after,
                                    int width, int height, int mergeGap);
// The same for pictures of colour numbers.
std::vector<PixelRect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                    int width, int height, int mergeGap);

}  // namespace kalviro::platform
