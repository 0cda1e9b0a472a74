#pragma once
// Where each field of the two-line format sits: columns count from 1 and both
// ends are inclusive, as the format's own documents number them.

namespace kalviro::elements {

struct Columns {
  int first = 1;
  int last = 1;
};

struct TwoLineColumns {
  static constexpr int kLineLength = 69;
  static constexpr int kChecksumColumn = 69;

  // Line 1.
  static constexpr Columns lineNumber{1, 1};
  static constexpr Columns noradNumber{3, 7};
  static constexpr Columns intlDesignator{10, 17};
  static constexpr Columns launchYear{10, 11};
  static constexpr Columns launchNumber{12, 14};
  static constexpr Columns launchPiece{15, 17};
  static constexpr Columns epochYear{19, 20};
  static constexpr Columns epochDay{21, 32};
  static constexpr Columns ndot2{34, 43};
  static constexpr Columns ndot2Sign{34, 34};
  static constexpr Columns ndot2Digits{36, 43};  // "********" when the field overflowed
  static constexpr Columns nddot6{45, 52};       // sign, 5 digits with assumed point, exponent
  static constexpr Columns bstar{54, 61};        // sign, 5 digits with assumed point, exponent
  static constexpr Columns ephemerisType{63, 63};
  static constexpr Columns elementSetNumber{65, 68};

  // Line 2.
  static constexpr Columns inclination{9, 16};
  static constexpr Columns raAscendNode{18, 25};
  static constexpr Columns eccentricity{27, 33};  // 7 digits with assumed point
  static constexpr Columns argPerigee{35, 42};
  static constexpr Columns meanAnomaly{44, 51};
  static constexpr Columns meanMotion{53, 63};
  static constexpr Columns revAtEpoch{64, 68};
};

}  // namespace kalviro::elements
