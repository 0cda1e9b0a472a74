#pragma once
// The program in a window of its own: the adapter's pixels exactly, scaled to
// the window; the keyboard; the speaker's tunes as square waves.

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace kalviro::platform {

// A window at the given whole-number scale of the adapter's pixels (2 when 0 or
// less), or nullptr with the reason in *error when there is no display or the
// window cannot be made.
std::unique_ptr<Frontend> MakeWindowFrontend(std::string* error, int scale);

}  // namespace kalviro::platform
