#pragma once
// What the globe drawing keeps between drawings.

namespace kalviro::maps {

struct GlobeState {
  // The busy mark of the motion map blinks: each call that asks for the mark
  // shows it when this is set (and clears it), else blanks it (and sets it).
  bool busyMarkToggle = true;
  // Coastline segments left out because their records could not be read or
  // made no sense, over the run.
  int coastlineErrors = 0;
};

}  // namespace kalviro::maps
