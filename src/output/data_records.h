#pragma once
// The record layouts of data sets 1 to 7: what one interval boundary (or, for
// data set 4, one ascending node) writes. Every line ends with CR LF.

#include <string>

#include "elements/element_set.h"
#include "orbit/orbit_state.h"

namespace kalviro::output {

// The data set (units digit) and the tens digit of a data code; 0 counts as 1.
int DataSetOf(int dataCode);
int TensDigitOf(int dataCode);
// Feet or nautical miles per km by the tens digit (km otherwise).
double UnitFactor(int tensDigit);

struct RecordInputs {
  std::string utcDateText;  // "MM/DD/YYYY"
  std::string utcTimeText;  // "HH:MM:SS"
  double utcSeconds = 0.0;  // of the day; for data set 4 the node's
  int year = 2000;          // of the UTC date
  int dayOfYear = 1;
  std::string utcLabel = " UTC";
  int tensDigit = 0;  // units of data sets 4 to 7
};

// Data sets 1, 2, 3, 5, 6 and 7 at a boundary (orbit: the state with the
// observer's view derived); "" for the others.
std::string IntervalRecord(int dataSet, const RecordInputs& in, const elements::ElementSet& set,
                           const orbit::OrbitState& orbit);
// The labelled block of data sets 4 and 7.
std::string LabelledBlock(const RecordInputs& in, const elements::ElementSet& set, const orbit::OrbitState& orbit);

}  // namespace kalviro::output
