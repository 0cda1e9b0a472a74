// libFuzzer target: the features label file (".LOC") reader takes any bytes
// without crashing or undefined behaviour and keeps only points on the earth,
// at most the 20,000 records the maps are sized for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "display/map_features.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsMonochromeCode(int code) { return code == 0 || code == 7 || code == -7 || code == 15 || code == -15; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool monochrome : {false, true}) {
    const kalviro::maps::MapFeatureList features = kalviro::display::ParseMapFeatures(text, monochrome);
    Check(features.size() <= 20000);
    for (const kalviro::maps::MapFeature& f : features) {
      Check(std::isfinite(f.latitude_deg) && std::fabs(f.latitude_deg) <= 90.0);
      Check(std::isfinite(f.longitude_deg) && std::fabs(f.longitude_deg) <= 360.0);
      Check(!monochrome || IsMonochromeCode(f.code));
    }
  }
  return 0;
}
