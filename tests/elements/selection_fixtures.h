#pragma once
// Shared by the element-file dialogue tests: a small element file made of real
// sets from the bundled file, and a frontend that hands the program one key
// each time it waits, keeping the screen it was waiting on.

#include <fstream>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/platform.h"

namespace kalviro::testing {

// Sets from data/TLE.TXT (epochs of January 2018), with a heading line, a
// blank line and a "Latest" note as real files have them.
inline constexpr const char* kIss0 = "ISS (ZARYA)";
inline constexpr const char* kIss1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
inline constexpr const char* kIss2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
inline constexpr const char* kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
inline constexpr const char* kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";

inline std::string SampleElementFile() {
  return std::string("-- Space stations --\r\n") + kIss0 + "\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n" +
         "\r\n"
         "-- Science --\r\n"
         "HST\r\n" +
         "Latest elements\r\n" + kHst1 + "\r\n" + kHst2 + "\r\n" +
         "TIANGONG 1\r\n"
         "1 37820U 11053A   18021.15481237  .00079790  10962-4  15137-3 0  9997\r\n"
         "2 37820  42.7520 288.0393 0018693 214.2663 294.8356 15.99974224362613\r\n"
         "TIANGONG-2\r\n"
         "1 41765U 16057A   18020.80803297  .00003596  00000-0  47554-4 0  9992\r\n"
         "2 41765  42.7825 141.2003 0004428 302.7739 193.5450 15.60156123 76957\r\n"
         "OSCAR 7 (AO-7)\r\n"
         "1 07530U 74089B   18020.92882759 -.00000031  00000-0  83259-4 0  9990\r\n"
         "2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.53630761975916\r\n";
}

inline void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Thrown when the program asks for a key after the last one.
struct KeysUsedUp {};

class ScriptedKeys final : public platform::Frontend {
 public:
  explicit ScriptedKeys(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  // Like the headless harness, it keeps the tunes for the test to look at.
  bool Has(platform::Feature feature) const override { return feature == platform::Feature::RecordsTunes; }
  void Pump(platform::Platform& platform, int waitMs) override {
    // Asked with a wait only when the key queue is empty; Present() asks without.
    if (waitMs <= 0) return;
    screens_.push_back(Text(platform));
    if (next_ >= keys_.size()) throw KeysUsedUp{};
    platform.PushKey(keys_[next_++]);
  }
  // The screen as it stood when key i was asked for (i == keys: after the last).
  const std::vector<std::string>& Screens() const { return screens_; }
  std::size_t KeysUsed() const { return next_; }

  static std::string Text(const platform::Platform& platform) {
    std::string text;
    for (const std::string& line : platform.screen.TextLines()) text += line + "\n";
    return text;
  }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::vector<std::string> screens_;
};

}  // namespace kalviro::testing
