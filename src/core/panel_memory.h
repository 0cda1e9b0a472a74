#pragma once
// What the panel remembers between refreshes: the dates it last printed, the
// large-clock writers, the node lines shown, the range-rate sample and the
// printer log's page and line counts.

#include <array>
#include <optional>
#include <string>

#include "common/colour_role.h"

namespace kalviro::core {

// A panel clock's writer: the text last drawn (empty after a reset), so the
// next drawing redraws only the characters that changed.
struct LargeTextWriter {
  std::string shown;
};

inline void ResetLargeText(LargeTextWriter& writer) { writer.shown.clear(); }

inline constexpr int kUtcClockWriter = 0;  // also the local-time clock
inline constexpr int kMetClockWriter = 1;

struct PanelMemory {
  // Dates as last printed; empty means "print at the next refresh".
  std::string shownUtcDate;
  std::string shownLocalDate;
  std::string shownBigClockDate;
  std::array<LargeTextWriter, 2> largeText{};
  std::optional<common::ColourRole> bigClockRole;  // colour the large clock was drawn in
  // Node times the node lines show (valid while the matching flag is set).
  bool ascendingShown = false;
  bool descendingShown = false;
  double shownAscendingTime = 0.0;
  double shownDescendingTime = 0.0;
  // Range-rate sample of the target satellite; a range of 0 means no sample.
  double previousTargetRange_km = 0.0;
  double previousTargetJulianDate = 0.0;
  // Printer node log: pages finished and lines on the current page since the
  // log was switched on, and the node times last logged (0: none yet).
  int printerPages = 0;
  int printerLines = 0;
  double loggedAscendingTime = 0.0;
  double loggedDescendingTime = 0.0;
};

// Both large clocks draw every character next time.
inline void ResetBigClocks(PanelMemory& memory) {
  for (LargeTextWriter& writer : memory.largeText) ResetLargeText(writer);
  memory.shownBigClockDate.clear();
  memory.bigClockRole.reset();
}

// After a full redraw or a cleared panel: every cached line is printed again.
inline void ForgetPanelLines(PanelMemory& memory) {
  memory.shownUtcDate.clear();
  memory.shownLocalDate.clear();
  memory.ascendingShown = false;
  memory.descendingShown = false;
  ResetBigClocks(memory);
}

// F5 and F9 start the range-rate sampling again.
inline void RestartRangeRateSampling(PanelMemory& memory) {
  memory.previousTargetRange_km = 0.0;
  memory.previousTargetJulianDate = 0.0;
}

}  // namespace kalviro::core
