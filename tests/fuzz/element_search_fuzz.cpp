// libFuzzer target: the satellite search, the automatic update and the
// mission-file reader take any element or mission file without crashing,
// hanging or reading out of bounds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "elements/automatic_update.h"
#include "elements/satellite_search.h"
#include "platform/files.h"
#include "shell/mission_file.h"

namespace {

// An element file in memory, read the way the file layer reads lines.
class MemoryFile final : public kalviro::platform::InputFile {
 public:
  explicit MemoryFile(std::string_view text) : text_(text) {}
  bool ReadLine(std::string& line, std::size_t maxLength) override {
    if (at_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view found = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
    line.assign(found.substr(0, maxLength));
    return true;
  }
  std::string ReadAt(std::uint64_t, std::size_t) override { return ""; }
  std::uint64_t Size() override { return text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* selector : {"*", "*3", "#25544", "#0", "ISS", ""}) {
    MemoryFile file(text);
    elements::SatelliteSearch search = elements::StartSatelliteSearch(selector);
    // Every set in turn, as when each offer is rejected; a search never offers
    // more sets than the file has lines.
    for (std::size_t offers = 0;; ++offers) {
      elements::ElementSet set;
      const int result = elements::NextMatchingSet(file, search, set, nullptr);
      if (result == elements::kSetNotFound || !elements::SetUsable(result)) break;
      if (offers > size) std::abort();
    }
  }
  std::array<common::ElementSetText, 4> slots{};
  slots[0].line1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
  MemoryFile updates(text);
  elements::UpdateSlotsFromFile(updates, slots, [](const std::string&) {});
  for (const auto& slot : slots) {
    if (slot.name.size() != 15 || slot.line1.size() != 69 || slot.line2.size() != 69) std::abort();
  }
  shell::LaunchTimeFor(text, 25544.0);
  shell::MissionFileWithRecord(text, "25544", 2451146.75);
  return 0;
}
