#pragma once
// The automatic update ("&"): every stored element set (slot 0 and the roster
// slots) is replaced by a newer set of the same catalogue number from an
// element file. The file is read loosely: any line not beginning with a blank
// or "-" is a name line and the next two are taken as line 1 and line 2.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/settings.h"

namespace kalviro::platform {
class InputFile;
}

namespace kalviro::elements {

// One line of the report, as printed: "Satellite P:  Norad# 25544 ISS (ZARYA)     @ 18021.5 (new)".
using UpdateReport = std::function<void(const std::string&)>;

// Slot labels of the report: "P" for slot 0, "S" for slot 1, else k - 1.
std::string SlotLabel(int slot);

// The epoch of a stored or new line 1 for the comparison (year in four digits,
// day of year), and whether the stored year columns were blank (" (new)").
struct LineEpoch {
  int year = 0;
  double day = 0.0;
  bool yearBlank = false;
};
LineEpoch StoredLineEpoch(std::string_view line1);
LineEpoch NewLineEpoch(std::string_view line1);

// Puts one set from the file into every slot that holds an older set of its
// catalogue number, reporting each; returns how many slots changed.
int UpdateSlotsFromSet(std::span<common::ElementSetText> slots, std::string_view nameLine, const std::string& line1,
                       const std::string& line2, const UpdateReport& report);

// Reads the whole file and updates the slots; returns how many changed.
int UpdateSlotsFromFile(platform::InputFile& file, std::span<common::ElementSetText> slots, const UpdateReport& report);

}  // namespace kalviro::elements
