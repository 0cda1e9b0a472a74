#pragma once
// The tracking loop's side of the data output: the interval boundaries, the
// window, and the records of data sets 1 to 7.

namespace kalviro::core {
struct Program;
}

namespace kalviro::output {

// The current interval boundary becomes the last one (the display starts).
void ResyncDataOutput(core::Program& program);
// Called at every step of the tracking loop while the channel is open: writes
// the record when an interval boundary has been passed, and more of what the
// device has not taken yet. A channel that fails is closed and its reason
// kept in stoppedReason; the display goes on.
void WriteDataOutput(core::Program& program);

}  // namespace kalviro::output
