// The sky view in the running display (key S), checked in its pixels: the
// satellite's mark where an independent propagation sees the ISS, the pass's
// AOS and LOS marks on the horizon circle at the azimuths "kalviro passes"
// gives, and the rotator's cross where a real rotator daemon says it points.
// The polar projection is written out here again from the globe constants of
// VGA, so a fault in the program's own projection shows.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "display/tracking_run.h"
#include "output/passes_command.h"
#include "output/passes_run.h"
#include "output/test_sets.h"
#include "platform/screen.h"
#include "core/program.h"
#include "support/control_daemons.h"

namespace kalviro::display {
namespace {

// 21 January 2018, 19:45 MST (02:45 UTC): the ISS rising over the home.
constexpr platform::LocalInstant kInPass{{2018, 1, 21}, 19 * 3600 + 45 * 60.0};
constexpr double kDisplayUp_s = 8.0;  // the title screen waits 5 s with "/R"

// VGA's globe constants: x and y pixels per window unit, the row origin; the
// horizon is the whole globe's circle of 100 units round (240.3, 240.1).
constexpr double kPixelsPerUnit = 2.1628959;
constexpr double kColumnOrigin = 111.0;
constexpr double kRowOrigin = 111.0;
constexpr double kHorizonUnits = 100.0;
constexpr double kOnePixel = 1.0;

struct Pixel {
  double x = 0.0, y = 0.0;
};

// Zenith in the middle, the horizon on the circle, north up, east right.
Pixel Projected(double elevation_deg, double azimuth_deg) {
  const double r = kHorizonUnits * (90.0 - elevation_deg) / 90.0;
  const double a = azimuth_deg * M_PI / 180.0;
  return {(r * std::sin(a) + kColumnOrigin) * kPixelsPerUnit, (kRowOrigin - r * std::cos(a)) * kPixelsPerUnit};
}

struct Picture {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
};

Picture Take(const platform::Screen& screen) {
  return {screen.Pixels(screen.VisualPage()), screen.Mode().widthPx, screen.Mode().heightPx};
}

// The centre of the pixels of one colour within a square around a point.
std::optional<Pixel> Centre(const Picture& picture, int colour, Pixel around, int half) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = static_cast<int>(around.y) - half; y <= static_cast<int>(around.y) + half; ++y)
    for (int x = static_cast<int>(around.x) - half; x <= static_cast<int>(around.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != colour) continue;
      sx += x;
      sy += y;
      ++n;
    }
  if (n == 0) return std::nullopt;
  return Pixel{sx / n, sy / n};
}

void ExpectWithinOnePixel(const std::optional<Pixel>& found, Pixel expected, const std::string& what) {
  ASSERT_TRUE(found.has_value()) << what << ": no mark near " << expected.x << "," << expected.y;
  // The mark's pixel is the projection rounded: within half a pixel of it,
  // and the reference a fraction of a pixel from the program's direction.
  EXPECT_NEAR(found->x, expected.x, kOnePixel) << what;
  EXPECT_NEAR(found->y, expected.y, kOnePixel) << what;
}

// tools/references/make_sky_view_reference.py (python3-sgp4 2.15, WGS-72,
// IAU-82 sidereal time, geodetic vertical on the WGS-72 ellipsoid): the ISS
// of the bundled set from 40.25 N, 105.5 W, 1650 m. The program's elevations
// stand on the geocentric vertical, up to 0.19 degrees (half a pixel) away.
struct Reference {
  const char* utcTime;  // on 2018-01-22
  double elevation_deg, azimuth_deg;
};
constexpr Reference kIss[] = {
    {"02:46:00", 20.4068, 182.7194},
    {"02:48:00", 29.5057, 116.6413},
    {"02:50:00", 12.8875, 75.0998},
};

constexpr int kWhite = 15;         // the satellite's outline
constexpr int kLightGreen = 10;    // AOS
constexpr int kLightRed = 12;      // LOS
constexpr int kLightMagenta = 13;  // the rotator

TEST(SkyView, MarksAtTheirDirections) {
  testing::TrackingRun run(kInPass, testing::IssSettings(0, 100), "/R");
  core::Program& p = run.t.program;
  std::vector<std::optional<Picture>> shots(std::size(kIss));
  std::string kind;
  run.keys.At(kDisplayUp_s, "S");
  run.keys.onPresent = [&](platform::Platform& platform) {
    if (!p.sky.shown) return;
    for (std::size_t i = 0; i < std::size(kIss); ++i)
      if (!shots[i] && p.clock.utcTimeText == kIss[i].utcTime && p.display.tickDrawn) shots[i] = Take(platform.screen);
  };
  run.keys.StopAt(kDisplayUp_s + 310.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);

  // The pass the plot shows is the one "kalviro passes" lists from the
  // display's start.
  const output::testing::CommandRun passes = output::testing::Passes(
      {"--tle", output::testing::BundledElementFile(), "--sat", "ISS (ZARYA)", "--observer", "40.25,-105.5,1650",
       "--start", "2018-01-22 02:45:00", "--hours", "1"});
  ASSERT_EQ(passes.status, 0) << passes.err;
  ASSERT_GE(passes.lines.size(), 2u);
  const std::vector<std::string> row = output::testing::Fields(passes.lines[1]);
  ASSERT_EQ(row[0], "2018-01-22 02:42:27");
  const double aosAzimuth = std::stod(row[1]), losAzimuth = std::stod(row[6]);

  for (std::size_t i = 0; i < std::size(kIss); ++i) {
    SCOPED_TRACE(kIss[i].utcTime);
    ASSERT_TRUE(shots[i].has_value()) << "no sky view at " << kIss[i].utcTime;
    const Pixel expected = Projected(kIss[i].elevation_deg, kIss[i].azimuth_deg);
    ExpectWithinOnePixel(Centre(*shots[i], kWhite, expected, 5), expected, "satellite");
    const Pixel aos = Projected(0.0, aosAzimuth), los = Projected(0.0, losAzimuth);
    ExpectWithinOnePixel(Centre(*shots[i], kLightGreen, aos, 5), aos, "AOS");
    ExpectWithinOnePixel(Centre(*shots[i], kLightRed, los, 5), los, "LOS");
  }
}

TEST(SkyView, RotatorCrossWhereTheDaemonSaysItPoints) {
  testing::ControlDaemon rotator("rotctld");
  KALVIRO_START_DAEMON(rotator);
  testing::TrackingRun run(kInPass, testing::IssSettings(0, 100), "/R");
  core::Program& p = run.t.program;
  ASSERT_TRUE(p.radio.rotator.SetAddress(rotator.Address()));
  run.keys.At(kDisplayUp_s, "S");
  int checked = 0;
  double lastPush = -1.0;
  run.keys.onPresent = [&](platform::Platform& platform) {
    if (!p.sky.shown || p.radio.lastPush == lastPush || p.radio.lastPush < 0.0) return;
    lastPush = p.radio.lastPush;
    // Asked on the test's own connection just after the display asked: the
    // dummy rotator turns a few degrees a second, a few milliseconds apart.
    const platform::DaemonReply reply = rotator.Ask("p", 2);
    // The virtual seconds fly: real time for the rotator to turn before the next.
    struct Later {
      ~Later() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
    } later;
    if (!reply.ok) return;
    const double az = std::stod(reply.lines.at(0)), el = std::stod(reply.lines.at(1));
    const Pixel cross = Projected(el, az);
    const Pixel satellite = Projected(p.satellite.orbitState.elevation, p.satellite.orbitState.azimuth);
    // Where the satellite's mark lies over the cross the cross is not whole.
    if (el < 1.0 || std::hypot(cross.x - satellite.x, cross.y - satellite.y) < 15.0) return;
    ExpectWithinOnePixel(Centre(Take(platform.screen), kLightMagenta, cross, 7), cross, "rotator at " + reply.lines[0] + " " + reply.lines[1]);
    ++checked;
  };
  run.keys.StopAt(kDisplayUp_s + 30.0);
  EXPECT_EQ(run.Run(), testing::TimedKeys::kStoppedStatus);
  EXPECT_GE(checked, 5);
}

}  // namespace
}  // namespace kalviro::display
