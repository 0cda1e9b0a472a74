/*
 * Compares two pictures row by row and gathers the differing rows into rectangles, top to bottom.
 * Both overloads share one template, so 32-bit pixels and colour numbers follow the same rules.
 * Each changed row widens the open run, which becomes a rectangle when the gap grows too large or
 * the picture ends.
 */
#include "platform/frontends/changed_areas.h"

#include <algorithm>
#include <cstring>

namespace kalviro::platform {
namespace {

template <typename Pixel>
std::vector<PixelRect> AreasWhereDifferent(std::span<const Pixel> before, std::span<const Pixel> after, int width,
                                           int height, int mergeGap) {
  std::vector<PixelRect> areas;
  if (width <= 0 || height <= 0) return areas;
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Without matching sizes nothing is compared: the whole picture counts as changed if after can
  // fill it, otherwise the result is empty.
  if (before.size() != size || after.size() != size) {
    if (after.size() >= size) areas.push_back({0, 0, width, height});
    return areas;
  }
  const auto stride = static_cast<std::size_t>(width);
  int runStart = -1, lastChanged = -1, left = width, right = -1;
  auto close = [&] {
    if (runStart >= 0) areas.push_back({left, runStart, right - left + 1, lastChanged - runStart + 1});
    runStart = -1;
    left = width;
    right = -1;
  };
  for (int y = 0; y < height; ++y) {
    const Pixel* a = before.data() + static_cast<std::size_t>(y) * stride;
    const Pixel* b = after.data() + static_cast<std::size_t>(y) * stride;
    // A difference found here is also what stops the two unbounded scans below.
    if (std::memcmp(a, b, stride * sizeof *a) == 0) continue;
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = width - 1;
    while (a[last] == b[last]) --last;
    // With mergeGap 1, changes in rows 3 and 5 join (5 - 3 is not above 2), while rows 3 and 6
    // give two areas.
    if (runStart >= 0 && y - lastChanged > mergeGap + 1) close();
    if (runStart < 0) runStart = y;
    lastChanged = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  close();
  return areas;
}

}  // namespace

std::vector<PixelRect> ChangedAreas(std::span<const std::uint32_t> before, std::span<const std::uint32_t> after,
                                    int width, int height, int mergeGap) {
  return AreasWhereDifferent(before, after, width, height, mergeGap);
}

std::vector<PixelRect> ChangedAreas(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                                    int width, int height, int mergeGap) {
  return AreasWhereDifferent(before, after, width, height, mergeGap);
}

}  // namespace kalviro::platform
