/*
 * Writes the roster and its element sets as quoted, fixed-width text records and reads them back.
 * ConfigurationFileText and ReadConfigurationFile share one record order, built on RosterSlotLine
 * and ReadRosterSlot, so a change to a writer needs the same change in its reader. Roster slot s
 * goes with text slot s + 1, because text slots 0 and 1 stand before the roster's own.
 */
#include "roster/roster_lines.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace kalviro::roster {

namespace {

// Infinities and NaN are refused here because NaN would pass through std::clamp unchanged and then
// reach std::lround.
bool ReadFiniteNumber(common::RecordReader& in, double& value) { return in.ReadNumber(value) && std::isfinite(value); }

bool ReadText(common::RecordReader& in, std::size_t width, std::string& text) {
  if (!in.ReadText(text)) return false;
  text = FixedText(text, width);
  return true;
}

}  // namespace

// "TDRW" at width 5 becomes "TDRW "; a longer text loses its end. Width counts bytes.
std::string FixedText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string RosterSlotLine(const RosterSlot& slot) {
  return std::to_string(slot.noradNumber) + "," + common::QuotedText(FixedText(slot.abbreviation, kAbbreviationWidth)) +
         "," + common::FormatPicture(kSubLatitudePicture, slot.subLatitude) + "," +
         common::FormatPicture(kSubLongitudePicture, slot.subLongitude) + "," +
         common::FormatPicture(kAttributesPicture, slot.attributes);
}

// The slot is written after all five fields are read, so a short record leaves it unchanged.
// Numbers out of range are clamped, not refused.
bool ReadRosterSlot(common::RecordReader& in, RosterSlot& slot) {
  double number = 0.0, latitude = 0.0, longitude = 0.0, attributes = 0.0;
  std::string abbreviation;
  if (!ReadFiniteNumber(in, number) || !in.ReadText(abbreviation) || !ReadFiniteNumber(in, latitude) ||
      !ReadFiniteNumber(in, longitude) || !ReadFiniteNumber(in, attributes))
    return false;
  // Clamping comes before rounding so that a huge number cannot overflow the integer.
  slot.noradNumber = std::lround(std::clamp(number, 0.0, 99999.0));
  slot.abbreviation = FixedText(abbreviation, kAbbreviationWidth);
  slot.subLatitude = std::clamp(latitude, -90.0, 90.0);
  slot.subLongitude = std::clamp(longitude, -360.0, 360.0);
  slot.attributes = static_cast<int>(std::lround(std::clamp(attributes, 0.0, 32767.0)));
  return true;
}

std::string ConfigurationFileText(const Roster& roster, const ElementTexts& texts) {
  const int count = RosterCount(roster);
  std::string out = std::to_string(count) + "\r\n";
  for (int s = 1; s <= count; ++s) out += RosterSlotLine(SlotAt(roster, s)) + "\r\n";
  // With a count of 5 this writes text slots 0 to 6, 21 lines after the count and the five slot
  // lines.
  for (int t = 0; t <= count + 1; ++t) {
    const common::ElementSetText& text = texts[static_cast<std::size_t>(t)];
    out += common::QuotedText(FixedText(text.name, kElementNameWidth)) + "\r\n";
    out += common::QuotedText(FixedText(text.line1, kElementLineWidth)) + "\r\n";
    out += common::QuotedText(FixedText(text.line2, kElementLineWidth)) + "\r\n";
  }
  return out;
}

bool ReadConfigurationFile(std::string_view text, Roster& roster, ElementTexts& texts) {
  common::RecordReader in(text);
  double countValue = 0.0;
  // The count sizes the loops below, so a fraction such as 2.5 is refused, not rounded.
  if (!in.ReadExactNumber(countValue) || countValue < 0.0 || countValue > kRosterSlots ||
      countValue != std::floor(countValue))
    return false;
  const int count = static_cast<int>(countValue);
  Roster read{};
  for (int s = count + 1; s <= kRosterSlots; ++s) SlotAt(read, s).abbreviation = "    ";
  for (int s = 1; s <= count; ++s)
    if (!ReadRosterSlot(in, SlotAt(read, s))) return false;
  // Starting from the present texts keeps text slots 0 and 1, and those above count + 1, as they
  // were.
  ElementTexts readTexts = texts;
  std::string skipped;
  // Two text slots of three lines each.
  for (int k = 0; k < 6; ++k)
    if (!in.ReadText(skipped)) return false;
  for (int t = 2; t <= count + 1; ++t) {
    common::ElementSetText& slot = readTexts[static_cast<std::size_t>(t)];
    if (!ReadText(in, kElementNameWidth, slot.name) || !ReadText(in, kElementLineWidth, slot.line1) ||
        !ReadText(in, kElementLineWidth, slot.line2))
      return false;
  }
  // The caller's data is replaced here, after the last read that can fail.
  roster = read;
  texts = readTexts;
  return true;
}

}  // namespace kalviro::roster
