// libFuzzer target: the check a downloaded element file must pass before it
// replaces the user's file takes any bytes without crashing or undefined
// behaviour, and every text it lets through is one the element reader offers
// set by set, as many sets as the check counted, each with good checksums.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "elements/element_body_check.h"
#include "elements/satellite_search.h"
#include "elements/two_line_reader.h"
#include "support/string_input_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro;
  const std::string body(reinterpret_cast<const char*>(data), size);
  const elements::ElementBodyCheck check = elements::CheckElementBody(body);
  if (!check.fault.empty()) return 0;
  Check(check.sets >= 1);
  testing::StringInputFile file(body);
  elements::SatelliteSearch search = elements::StartSatelliteSearch("*");
  int offered = 0;
  for (;;) {
    elements::ElementSet set;
    const int result = elements::NextMatchingSet(file, search, set, [](std::string_view) {});
    if (result == elements::kSetNotFound) break;
    Check(result == elements::kSetRead);
    Check(++offered <= check.sets);
  }
  Check(offered == check.sets);
  return 0;
}
