#include "maps/track_events.h"

#include <memory>

#include "shell/program.h"

namespace kalviro::maps {

TrackEventMinute StartTrackEventScan(shell::Program& program, double displayTime) {
  auto scan = std::make_shared<orbit::EventScan>();
  orbit::BeginEventScan(program.elementSet, program.propagator, orbit::EventScanSetupFor(program, displayTime), *scan,
                        program.events);
  return [&program, scan](int minute, double) {
    orbit::EvaluateEventMinute(program.elementSet, program.propagator, *scan, program.events, minute,
                               program.orbitState);
  };
}

}  // namespace kalviro::maps
