#include "shell/features_menu.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

namespace keys = platform::keys;

TEST(FeaturesMenu, TrackingStationsAreNotOfferedOnCga) {
  for (const int adapter : {kAdapterCga, kAdapterVga}) {
    SCOPED_TRACE(adapter);
    testing::TestProgram t;
    Program& p = t.program;
    p.machine.adapter = adapter;
    p.settings.features.trackingStations = -1;
    p.settings.features.localCircles = 0;  // a damaged value toggles on
    for (const auto& key : {keys::kF4, keys::kF1}) t.platform.PushKey(key);
    t.platform.PushKey("x");  // any ordinary key leaves
    FeaturesMenu(p);
    EXPECT_EQ(p.settings.features.trackingStations, adapter == kAdapterCga ? -1 : 1);
    EXPECT_EQ(p.settings.features.localCircles, 1);
    const std::string row13 = p.screen().TextLines().at(12);
    EXPECT_EQ(row13.find("Display Tracking Stations") != std::string::npos, adapter != kAdapterCga) << row13;
  }
}

}  // namespace
}  // namespace kalviro::shell
