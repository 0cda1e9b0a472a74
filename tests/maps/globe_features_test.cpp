/*
 * Checks where a named place lands on the globe and what is drawn for it. The position test needs
 * no screen: it takes the constants and the view from a fixture's settings and looks only at
 * whether a pixel comes back. The drawing test sets up the globe screen first, draws one place at
 * the centre and counts pixels by colour role, so that the mark and the name can be told apart.
 */
#include "maps/globe_features.h"

#include <gtest/gtest.h>

#include "maps/globe_test_support.h"

namespace kalviro::maps {
namespace {

using testing::GlobeProgram;

TEST(GlobeFeaturePixel, VisibleImportantEnoughAndInsideTheArea) {
  struct Case {
    const char* what;
    common::Adapter adapter;
    int radius;
    GlobeFeature feature;
    bool shown;
  };
  // The fourth value of a feature is the smallest radius that shows it: 200 is hidden at R 150 and
  // shown at R 200.
  const Case cases[] = {
      {"at the centre", common::Adapter::kVga, 100, {"A", 0.0, 0.0, 100, 4}, true},
      {"behind the globe", common::Adapter::kVga, 100, {"B", 0.0, 150.0, 100, 4}, false},
      {"just behind the limb", common::Adapter::kVga, 100, {"C", 0.0, 90.5, 100, 4}, false},
      {"more important than the radius shows", common::Adapter::kVga, 150, {"D", 0.0, 0.0, 200, 4}, false},
      {"just important enough", common::Adapter::kVga, 200, {"E", 0.0, 0.0, 200, 4}, true},
      // R 500: 20 degrees east is beyond column 479.
      {"off the area to the right", common::Adapter::kVga, 500, {"F", 0.0, 20.0, 100, 4}, false},
      // EGA: 20 degrees south at R 500 is below row 348 (row 438).
      {"below the EGA area", common::Adapter::kEga, 500, {"G", -20.0, 0.0, 100, 4}, false},
      {"inside the EGA area", common::Adapter::kEga, 500, {"H", -5.0, 5.0, 100, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobeProgram t(c.adapter, c.radius, 0.0, 0.0);
    const auto at = GlobeFeaturePixel(GlobeConstantsFor(t.program), GlobeViewFor(t.program), c.radius, c.feature);
    EXPECT_EQ(at.has_value(), c.shown);
  }
}

TEST(DrawGlobeFeature, MarkForPositiveCodesAndTheNameAboveIt) {
  // A negative code leaves out only the mark; the name is drawn either way.
  for (int code : {10, -10}) {
    SCOPED_TRACE(code);
    GlobeProgram t(common::Adapter::kVga, 500, 0.0, 0.0);
    ASSERT_TRUE(display::SetUpGlobeScreen(t.program));
    const GlobeConstants k = GlobeConstantsFor(t.program);
    DrawGlobeFeature(t.program, k, GlobeViewFor(t.program), {"PARIS", 0.0, 0.0, 100, code});
    const platform::PixelPoint at = GlobeToPixel(k, 0.0, 0.0);
    const int mark = t.Role(12);
    const int name = t.Role(10);
    // The circle of radius 1 unit (about 2 pixels) around the point.
    EXPECT_EQ(t.CountColour(mark, at.x_px - 4, at.y_px - 4, at.x_px + 4, at.y_px + 4) > 0, code > 0);
    // The name centred on the point, raised by the label offset with a mark.
    const int top = code > 0 ? at.y_px - k.labelOffset_px : at.y_px;
    EXPECT_GT(t.CountColour(name, at.x_px - 25, top, at.x_px + 25, top + 4), 20);
    // The name fills five rows, top to top + 4; its colour on a lower row would mean it was placed
    // too low.
    EXPECT_EQ(t.CountColour(name, 0, top + 5, 479, 479), 0);
  }
}

}  // namespace
}  // namespace kalviro::maps
