#pragma once
// What the data output keeps while the program runs (the settings file keeps
// only DataOutputSettings): the open channel, the last interval boundary, the
// output window and the node search's previous latitude; and the program
// clock's offset as it was before the predictions jumped to a pass.

#include <memory>
#include <string>

#include "core/output_channel.h"

namespace kalviro::core {

enum class OutputWindow { none, armed, finished };

struct DataOutputState {
  std::unique_ptr<OutputChannel> channel;  // open while not null
  // The last interval boundary, seconds counted on the program clock over
  // days (so boundaries run on across midnight).
  double lastSlot = 0.0;
  OutputWindow window = OutputWindow::none;
  double windowStart = 0.0;  // local seconds of day, 0 .. 86400
  double windowStop = 0.0;
  std::string windowZoneLabel = " LCL";
  double windowDisplayOffset = 0.0;  // the UTC offset when entered in UTC, else 0
  double previousLatitude = 0.0;     // sub-satellite latitude at the previous boundary
  // Why the tracking loop's writing stopped ("" while it did not).
  std::string stoppedReason;
  // A pass shown from the predictions: the clock offset to put back on the
  // return to the main menu.
  bool passClockTemporary = false;
  double savedOffsetDays = 0.0;
};

}  // namespace kalviro::core
