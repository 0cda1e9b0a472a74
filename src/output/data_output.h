#pragma once
// Main-menu F3: the data output dialogue, whose data set 9 runs the pass
// predictions, and the tracking loop's entries to the record writer.

namespace kalviro::common {
struct ProgramClock;
}

namespace kalviro::core {
struct Program;
struct DataOutputState;
}

namespace kalviro::output {

inline constexpr int kDataOutputResync = -1;  // the tracking display starts
inline constexpr int kDataOutputSetup = 0;    // the dialogue, from the main menu
inline constexpr int kDataOutputWrite = 1;    // a step of the tracking loop

// Returns the predictions' showPass: 1 when a pass was chosen to be shown
// (the program clock then reads 30 s before its maximum), else 0.
int RunDataOutput(core::Program& program, int mode);

// The main menu's side of a shown pass: the clock offset in force before the
// jump is put back.
void RestoreClockAfterPass(core::DataOutputState& out, common::ProgramClock& clock);

}  // namespace kalviro::output
