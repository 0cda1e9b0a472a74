#pragma once
// The prediction table: every pass of the loaded satellite over the home
// location in 48-hour windows, on the screen and to the open output channel,
// and the choice of a pass to watch.

namespace kalviro::core {
struct Program;
}

namespace kalviro::output {

// Returns showPass: 1 when the user chose a pass to display.
int PredictPasses(core::Program& program);

}  // namespace kalviro::output
