#pragma once
// Half-heights of the zoom maps in arc-minutes.

#include <array>

namespace kalviro::display {

inline constexpr std::array<int, 7> kZoomSteps{450, 675, 900, 1125, 1350, 1800, 2700};
inline constexpr int kDefaultZoomIndex = 3;

// Index of a half-height in the steps, or -1 when it is not one of them.
inline int ZoomStepIndex(int halfHeight) {
  for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
    if (kZoomSteps[i] == halfHeight) return static_cast<int>(i);
  return -1;
}

// A stored half-height that is not a step gives the default step.
inline int ZoomSetUp(int& zoomHalfHeight) {
  int index = ZoomStepIndex(zoomHalfHeight);
  if (index < 0) {
    index = kDefaultZoomIndex;
    zoomHalfHeight = kZoomSteps[kDefaultZoomIndex];
  }
  return index;
}

}  // namespace kalviro::display
