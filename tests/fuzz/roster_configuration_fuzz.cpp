// libFuzzer target: the satellite configuration file (".SCF") reader takes any
// bytes without crashing or undefined behaviour. A refused file leaves the
// roster and the element texts as they were; an accepted one gives slots and
// texts of the widths the maps and menus use, and what is written from them
// reads back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "roster/roster_lines.h"
#include "roster/roster_slot.h"

namespace {

using namespace kalviro::roster;

void Check(bool condition) {
  if (!condition) std::abort();
}

ElementTexts StartingTexts() {
  ElementTexts texts{};
  for (std::size_t t = 0; t < texts.size(); ++t) {
    texts[t].name = FixedText("SLOT " + std::to_string(t), 15);
    texts[t].line1 = FixedText("1 25544U", 69);
    texts[t].line2 = FixedText("2 25544", 69);
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Roster roster;
  SetDefaultRoster(roster);
  const Roster rosterBefore = roster;
  ElementTexts texts = StartingTexts();
  const ElementTexts textsBefore = texts;
  if (!ReadConfigurationFile(text, roster, texts)) {
    Check(roster == rosterBefore);
    for (std::size_t t = 0; t < texts.size(); ++t) {
      Check(texts[t].name == textsBefore[t].name && texts[t].line1 == textsBefore[t].line1 &&
            texts[t].line2 == textsBefore[t].line2);
    }
    return 0;
  }
  for (const RosterSlot& slot : roster) {
    Check(slot.noradNumber >= 0 && slot.noradNumber <= 99999);
    Check(std::isfinite(slot.subLatitude) && std::fabs(slot.subLatitude) <= 90.0);
    Check(std::isfinite(slot.subLongitude) && std::fabs(slot.subLongitude) <= 360.0);
    Check(slot.attributes >= 0 && slot.attributes <= 32767);
    const SlotAttributes parts = DecodeAttributes(slot.attributes);
    Check(parts.colour >= 1 && parts.colour <= 15 && parts.iconSize >= 3 && parts.iconSize <= 6);
  }
  for (int t = 0; t < 2; ++t) {
    const auto i = static_cast<std::size_t>(t);
    Check(texts[i].name == textsBefore[i].name && texts[i].line1 == textsBefore[i].line1);
  }
  for (const auto& slot : texts) Check(slot.name.size() == 15 && slot.line1.size() == 69 && slot.line2.size() == 69);

  // Saved and read again, the roster gives the same file.
  const std::string written = ConfigurationFileText(roster, texts);
  Roster again;
  ElementTexts againTexts = texts;
  Check(ReadConfigurationFile(written, again, againTexts));
  Check(ConfigurationFileText(again, againTexts) == written);
  return 0;
}
