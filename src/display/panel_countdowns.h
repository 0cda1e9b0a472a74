#pragma once
// The acquisition/loss countdown lines of both layouts: which targets have a
// line, where its label, marker and two countdowns sit, and their drawing.

#include <array>
#include <string>

#include "core/panel_inputs.h"
#include "display/panel_text.h"

namespace kalviro::common {
struct Settings;
}

namespace kalviro::core {
struct Program;
}

namespace kalviro::display {

enum class EventTarget { kHome, kSecond, kRelay1, kRelay2, kSun };

struct CountdownLine {
  EventTarget target = EventTarget::kHome;
  int row = 0;
  int labelColumn = 0;  // 0: no label
  std::string label;
  int markerColumn = 0;
  int acquisitionColumn = 0;
  int lossColumn = 0;
};

struct CountdownLines {
  std::array<CountdownLine, 5> lines{};
  int count = 0;
};

// The large elapsed-time clock on a tall screen takes the countdowns to the
// bottom rows of a rectangular map.
bool CountdownsAtBottom(const common::Settings& settings, const platform::Screen& screen);
CountdownLines PanelCountdownLines(const core::Program& program);
void DrawCountdownLabels(const PanelPen& pen, const CountdownLines& lines);
void DrawCountdownValues(const PanelPen& pen, const CountdownLines& lines, const core::PanelInputs& inputs);
// A marker and the two countdowns of one pair, in the pair's colours.
void DrawCountdownPair(const PanelPen& pen, int row, int markerColumn, int acquisitionColumn, int lossColumn,
                       const core::EventCountdowns& countdowns);

}  // namespace kalviro::display
