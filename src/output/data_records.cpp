/*
 * Turns one orbit state and its UTC instant into the text of a data output record. The units digit
 * of the data code chooses the layout in IntervalRecord, and the tens digit the length unit, which
 * scales the state vector only. The labelled block serves data set 7 through IntervalRecord, while
 * data set 4 asks for it directly at a node. Nothing is kept between calls and nothing is written
 * here: the text goes back to the caller.
 */
#include "output/data_records.h"

#include <array>
#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "orbit/earth_shape.h"
#include "output/record_fields.h"

namespace kalviro::output {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kLabelWidth = 20;
constexpr int kBlockDecimals = 11;
constexpr int kBlockWidth = 21;

// Right-aligns to 20 columns: "Rev @ Epoch:" has 12 characters and gets 8 blanks. The signed
// subtraction and the max leave a longer label unpadded instead of asking for a huge number of
// blanks.
std::string Label(const std::string& label) {
  return std::string(static_cast<std::size_t>(std::max(0, kLabelWidth - static_cast<int>(label.size()))), ' ') + label;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One factor fits both halves, because km and km/sec change to feet or nautical miles alike.
std::array<double, 6> StateVector(const orbit::OrbitState& orbit, double factor) {
  return {orbit.eciPosition.x * factor, orbit.eciPosition.y * factor, orbit.eciPosition.z * factor,
          orbit.eciVelocity.x * factor, orbit.eciVelocity.y * factor, orbit.eciVelocity.z * factor};
}

}  // namespace

// Code 25 gives data set 5 and tens digit 2.
int DataSetOf(int dataCode) { return dataCode == 0 ? 1 : dataCode % 10; }
int TensDigitOf(int dataCode) { return (dataCode / 10) % 10; }

double UnitFactor(int tensDigit) {
  if (tensDigit == 1) return orbit::kKmToFeet;
  if (tensDigit == 2) return orbit::kKmToNauticalMiles;
  return 1.0;
}

std::string IntervalRecord(int dataSet, const RecordInputs& in, const elements::ElementSet& set,
                           const orbit::OrbitState& orbit) {
  const std::string prefix = in.utcDateText + "  " + in.utcTimeText + "  " + set.noradText;
  const double factor = UnitFactor(in.tensDigit);
  // The epoch here is the instant of the record, not the epoch of the element set.
  const double epoch = EpochValue(in.year, in.dayOfYear, in.utcSeconds);
  switch (dataSet) {
    case 1:  // elevation before azimuth, whatever the menu line's order
      return prefix + NumberField(orbit.elevation, 3, 10) + NumberField(orbit.azimuth, 3, 10) +
             WholeField(orbit.rangeKm, 8) + kLineEnd;
    case 2:
      // Stays in km whatever the tens digit.
      return prefix + NumberField(orbit.latitude, 3, 10) + NumberField(orbit.longitude, 3, 10) +
             WholeField(orbit.altitudeNm * orbit::kNauticalMilesToKm, 8) + kLineEnd;
    case 3:
      return prefix + NumberField(orbit.topoRightAscension, 3, 10) + NumberField(orbit.topoDeclination, 3, 10) +
             kLineEnd;
    case 5: {
      const std::array<double, 6> v = StateVector(orbit, factor);
      return set.noradText + "  " + TwoLineEpochText(epoch) + " " + NumberField(v[0], 5, 15) + "    " +
             NumberField(v[1], 5, 15) + "    " + NumberField(v[2], 5, 15) + kLineEnd + std::string(23, ' ') +
             NumberField(v[3], 11, 18) + " " + NumberField(v[4], 11, 18) + " " + NumberField(v[5], 11, 18) + kLineEnd;
    }
    case 6: {
      std::string line = "0," + common::GeneralNumberText(in.tensDigit) + "," + common::GeneralNumberText(set.noradNumber) +
                         "," + common::GeneralNumberText(epoch);
      for (double value : StateVector(orbit, factor)) line += "," + common::GeneralNumberText(value);
      return line + kLineEnd;
    }
    case 7:
      // The orbit goes in unscaled, since LabelledBlock applies the unit factor itself.
      return LabelledBlock(in, set, orbit);
    // Data set 4 ends here too: it is written at nodes, not at interval boundaries.
    default:
      return "";
  }
}

std::string LabelledBlock(const RecordInputs& in, const elements::ElementSet& set, const orbit::OrbitState& orbit) {
  static constexpr std::array<const char*, 3> kUnits{" km", " ft", " nm"};
  static constexpr std::array<const char*, 3> kSpeeds{" km/sec", " ft/sec", " nm/sec"};
  // Falls back to km for other digits just as UnitFactor does, so a digit of 5 gives factor 1.0
  // and the km labels.
  const std::size_t unit = in.tensDigit >= 0 && in.tensDigit <= 2 ? static_cast<std::size_t>(in.tensDigit) : 0;
  const std::array<double, 6> v = StateVector(orbit, UnitFactor(in.tensDigit));
  auto value = [](double x) { return NumberField(x, kBlockDecimals, kBlockWidth); };
  std::string block;
  block += Label("Satellite Name:") + std::string(9, ' ') + Trimmed(set.satelliteName) + kLineEnd;
  block += Label("Catalog Number:") + std::string(9, ' ') + set.noradText + "  " + set.intlDesignator + kLineEnd;
  block += Label("Epoch Date/Time:") + value(EpochValue(in.year, in.dayOfYear, in.utcSeconds)) + kLineEnd;
  // The seconds can be fractional: for data set 4 they are the node's, found in steps of 5 ms.
  block += std::string(24, ' ') + in.utcDateText + "  " + common::TimeText(in.utcSeconds, 3) + in.utcLabel + kLineEnd;
  static constexpr std::array<const char*, 6> kAxes{"ECI X:", "    Y:", "    Z:", "    Xdot:", "    Ydot:", "    Zdot:"};
  for (std::size_t i = 0; i < 6; ++i) block += Label(kAxes[i]) + value(v[i]) + (i < 3 ? kUnits : kSpeeds)[unit] + kLineEnd;
  block += Label("Ndot/2 (Drag):") + value(set.ndot2) + kLineEnd;
  block += Label("Nndot/6:") + value(set.nddot6) + kLineEnd;
  block += Label("B-Star:") + value(set.bstar) + kLineEnd;
  block += Label("ElSet #:") + value(set.elementSetNumber) + kLineEnd;
  block += Label("Rev @ Epoch:") + value(set.revAtEpoch) + kLineEnd;
  block += kLineEnd;
  return block;
}

}  // namespace kalviro::output
