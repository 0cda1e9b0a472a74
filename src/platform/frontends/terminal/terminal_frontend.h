#pragma once
// The program on the terminal it was started from: raw keyboard, the alternate
// screen, text screens exactly and graphics screens in braille cells.

#include <memory>
#include <optional>
#include <string>

#include "platform/frontend.h"
#include "platform/frontends/terminal/terminal_graphics.h"

namespace kalviro::platform {

// The frontend on standard input and output, or nullptr with the reason in
// *error when they are not a terminal (or it cannot be put in raw mode).
// Graphics screens as asked, else as KALVIRO_GRAPHICS says, else as the
// terminal's answers allow.
std::unique_ptr<Frontend> MakeTerminalFrontend(std::string* error, std::optional<GraphicsChoice> graphics = {});

// The same on a given terminal device: keys read from inFd, the screen written
// to outFd (both must be the same terminal; tests pass a pseudo-terminal).
std::unique_ptr<Frontend> MakeTerminalFrontendOn(int inFd, int outFd, std::string* error,
                                                 GraphicsChoice graphics = GraphicsChoice::Braille);

}  // namespace kalviro::platform
