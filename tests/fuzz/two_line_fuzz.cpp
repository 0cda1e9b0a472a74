// Fuzz target for the element-set reader: any bytes as an element file, read
// by every kind of selector, and whatever decodes propagated. Nothing may
// crash, hang or produce a value that is not a number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "elements/set_search.h"
#include "elements/two_line_parser.h"
#include "elements/two_line_reader.h"
#include "orbit/frames.h"
#include "orbit/sgp4.h"
#include "platform/files.h"
#include "support/string_input_file.h"

namespace {

using namespace kalviro;


void Check(bool condition) {
  if (!condition) std::abort();
}

void PropagateAll(const elements::ElementSet& set, bool precise) {
  orbit::PropagatorState state;
  state.precise = precise;
  orbit::OrbitState result;
  const orbit::ObserverGeometry observer = orbit::ObserverGeometryFor(40.25, -105.5, 1650.0);
  for (double seconds : {0.0, -86400.0, 5400.0, 3.0 * 86400.0, 3e8}) {
    if (orbit::Propagate(set, state, seconds, result) != orbit::PropagateResult::ok) continue;
    orbit::DeriveObserverView(observer, result);
    for (double v : {result.eciPosition.x, result.eciPosition.y, result.eciPosition.z, result.eciVelocity.x,
                     result.latitude, result.longitude, result.altitudeNm, result.azimuth, result.elevation,
                     result.rangeKm, result.rangeRate_km_s, result.headingAngle}) {
      Check(std::isfinite(v));
    }
    Check(result.longitude > -180.0 && result.longitude <= 180.0);
  }
}

// Both modes: the precise one takes the deep-space terms for long periods.
void PropagateAll(const elements::ElementSet& set) {
  PropagateAll(set, false);
  PropagateAll(set, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  for (const char* selector : {"*", "#25544", "ISS", "*2"}) {
    testing::StringInputFile file(content);
    elements::ElementSet set;
    const auto found = elements::FindFirstSet(file, selector, set, [](std::string_view) {});
    if (elements::SetUsable(found.setResult)) PropagateAll(set);
  }
  // The reader on its own, from the first line on.
  testing::StringInputFile file(content);
  elements::ElementSet set;
  const int result = elements::ReadSetLines(file, set, elements::ReaderNote{});
  Check(result >= -6 && result <= 4);
  if (elements::SetUsable(result)) PropagateAll(set);
  elements::LineChecksum(content);
  return 0;
}
