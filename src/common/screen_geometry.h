#pragma once
// The adapter class, its graphics mode, text rows and the map geometry.

#include "common/adapter_class.h"

namespace kalviro::common {

struct ScreenGeometry {
  Adapter adapterClass = Adapter::kVga;
  int screenMode = 12;     // 2, 9, 12 or 3
  int textRows = 30;
  int firstPanelRow = 26;
  int mapHalfHeight = 200;  // pixels
  int lastMapRow = 399;
  int activePage = 0;
  int visualPage = 0;
  int colourState = 1;
  bool moreRows = false;  // "/CLK"
};

}  // namespace kalviro::common
