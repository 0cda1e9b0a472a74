#include "maps/drawing_errors.h"

#include "shell/number_text.h"

namespace kalviro::maps {

std::string DrawingErrorsText(const DrawingErrors& errors) {
  // The four zeros are counters of other drawings that this program never
  // fails in; the line keeps its six places so it reads as it always did.
  const double counts[] = {0.0, static_cast<double>(errors.circleGeometry), 0.0, 0.0,
                           static_cast<double>(errors.satelliteIcon), 0.0};
  std::string text = "Errors: ";
  for (double count : counts) text += shell::FormatPicture("#### ", count);
  return text;
}

}  // namespace kalviro::maps
