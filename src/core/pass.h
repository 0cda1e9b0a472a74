#pragma once
// One pass over an observer as the searches find it and the screens keep it.

namespace kalviro::core {

struct Pass {
  double aos_s = 0.0;  // seconds since the element epoch
  double los_s = 0.0;  // the last second in view
  double max_s = 0.0;
  double aosAzimuth_deg = 0.0;
  double losAzimuth_deg = 0.0;
  double maxElevation_deg = 0.0;
  double maxAzimuth_deg = 0.0;
  double Duration_s() const { return los_s - aos_s; }
};

}  // namespace kalviro::core
