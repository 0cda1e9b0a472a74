#pragma once
// The entry point the window module exports; the program finds it by this name.

#include <string>

#include "platform/frontend.h"

#define KALVIRO_WINDOW_ENTRY "kalviro_make_window_frontend"

extern "C" {
// A new window frontend (owned by the caller), or nullptr with the reason in *error.
kalviro::platform::Frontend* kalviro_make_window_frontend(std::string* error, int scale);
}
