#pragma once

#include "common/settings.h"

namespace kalviro::shell {

// Recomputes a location's geocentric latitude and its distance from the earth's
// centre; called whenever the location changes.
void DeriveLocation(common::ObserverLocation& location);

}  // namespace kalviro::shell
