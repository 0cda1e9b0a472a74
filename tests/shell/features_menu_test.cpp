/*
 * Runs the features menu on queued keys, once per adapter, and checks both the switches it leaves
 * in the settings and the text left on the screen.
 */
#include "shell/features_menu.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

namespace keys = platform::keys;

TEST(FeaturesMenu, TrackingStationsAreNotOfferedOnCga) {
  for (const common::Adapter adapter : {common::Adapter::kCga, common::Adapter::kVga}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    // A fresh program for each adapter, so no switch, queued key or screen text carries over.
    testing::TestProgram t;
    core::Program& p = t.program;
    p.machine.adapter = adapter;
    p.settings.features.trackingStations = common::Switch::kOff;
    p.settings.features.localCircles = common::SwitchFromCode(0);  // a damaged stored value toggles on
    for (const auto& key : {keys::kF4, keys::kF1}) t.platform.PushKey(key);
    t.platform.PushKey("x");  // any ordinary key leaves
    FeaturesMenu(p);
    // Starting from off, the switch must end on for VGA and stay off for CGA, though both get the
    // same keys.
    EXPECT_EQ(p.settings.features.trackingStations, common::SwitchOf(adapter != common::Adapter::kCga));
    EXPECT_EQ(p.settings.features.localCircles, common::Switch::kOn);
    // The lines count from 0, so index 12 is row 13.
    const std::string row13 = p.screen().TextLines().at(12);
    EXPECT_EQ(row13.find("Display Tracking Stations") != std::string::npos, adapter != common::Adapter::kCga) << row13;
  }
}

}  // namespace
}  // namespace kalviro::shell
