/*
 * Paints the whole screen in one colour, has the node box drawn over it and reads pixels back, so
 * that what the box clears, what it frames and what it leaves alone can be told apart. The map
 * window is selected and left again before the painting, so the box is drawn from outside it.
 */
#include "maps/node_box.h"

#include <gtest/gtest.h>

#include "maps/map_test_support.h"
#include "maps/map_window.h"

namespace kalviro::maps {
namespace {

using testing::MapProgram;

constexpr int kLightBlue = 9;
constexpr int kFill = 6;

TEST(NodeBox, ClearedAndFramedAboveTheMapsLastRow) {
  struct Case {
    common::Adapter adapterClass;
    int lastRow_px, height_px;
  };
  // The last map row is 2 x map half-height - 1 (VGA 200, EGA 140, CGA 80).
  const Case cases[] = {{common::Adapter::kVga, 399, 31}, {common::Adapter::kEga, 279, 27}, {common::Adapter::kCga, 159, 15}};
  for (const Case& c : cases) {
    MapProgram t(c.adapterClass);
    t.program.settings.features.nodeData = 1;
    const int width = t.screen().Mode().widthPx;
    const int height = t.screen().Mode().heightPx;
    SelectMapWindow(t.program);
    LeaveMapWindow(t.program);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) t.screen().SetPixel(x, y, kFill);
    DrawNodeBox(t.program);
    const int frame = c.adapterClass == common::Adapter::kCga ? 1 : kLightBlue;  // two colours on CGA
    // CGA reads back 1 for a set pixel whatever colour was asked for, so frame and fill look alike
    // there and just the cleared rows stand out.
    const int fill = c.adapterClass == common::Adapter::kCga ? 1 : kFill;
    // On VGA 399 - 31 = 368: rows 368 to 399 must be black, row 367 the frame and row 366 still
    // the fill.
    const int top = c.lastRow_px - c.height_px;
    for (int x : {0, 150, 318}) {
      EXPECT_EQ(t.Pixel(x, top - 2), fill) << static_cast<int>(c.adapterClass);
      EXPECT_EQ(t.Pixel(x, top - 1), frame) << static_cast<int>(c.adapterClass);
      for (int y = top; y <= c.lastRow_px; ++y)
        EXPECT_EQ(t.Pixel(x, y), 0) << static_cast<int>(c.adapterClass) << " " << y;
    }
    for (int y = top - 1; y <= c.lastRow_px; ++y) EXPECT_EQ(t.Pixel(319, y), frame) << static_cast<int>(c.adapterClass);
    EXPECT_EQ(t.Pixel(320, c.lastRow_px), fill);
    EXPECT_EQ(t.Pixel(319, c.lastRow_px + 1), fill);
  }
}

TEST(NodeBox, NothingWithoutNodeData) {
  MapProgram t;
  t.program.settings.features.nodeData = 0;
  DrawNodeBox(t.program);
  EXPECT_EQ(t.CountColour(kLightBlue), 0);
}

}  // namespace
}  // namespace kalviro::maps
