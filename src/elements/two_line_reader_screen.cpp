// The reader's messages on the screen, kept apart so that the reader itself
// can run without one.
#include "elements/two_line_reader.h"
#include "platform/screen.h"

namespace kalviro::elements {

int ReadSetLines(platform::InputFile& file, ElementSet& set, platform::Screen& screen,
                 const SetLinesOptions& options) {
  return ReadSetLines(
      file, set,
      [&screen](std::string_view text) {
        screen.Print(text);
        screen.NewLine();
      },
      options);
}

}  // namespace kalviro::elements
