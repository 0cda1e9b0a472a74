#pragma once
// Numerical errors met while drawing the satellite's marks. A failing step is
// skipped and counted, and the drawing goes on; Shift+F10 shows the counts.

#include <string>

namespace kalviro::maps {

struct DrawingErrors {
  int circleGeometry = 0;  // circle points and the spacecraft circle
  int satelliteIcon = 0;
};

// "Errors: " and the six counts of the diagnostic line, each as "#### ": 0,
// circle geometry, 0, 0, satellite icon, 0.
std::string DrawingErrorsText(const DrawingErrors& errors);

}  // namespace kalviro::maps
