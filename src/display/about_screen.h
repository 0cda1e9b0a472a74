#pragma once
// The about screen of the options menu: what this program is, its licence and
// where fresh element sets come from.

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

// Shows the screen and waits for a key with the header's clock running.
void ShowAboutScreen(core::Program& program);

}  // namespace kalviro::display
