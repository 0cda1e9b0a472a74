#pragma once
// The current satellite's decoded two-line element set. There is one current
// set; the roster keeps further sets only as their line texts.

#include <string>

namespace kalviro::elements {

struct ElementSet {
  std::string satelliteName = std::string(15, ' ');  // 15 characters
  std::string matchName;                             // up to 22, trailing blanks removed
  double noradNumber = 0.0;
  std::string noradText = "00000";                   // 5 characters
  std::string intlDesignator = std::string(8, ' ');  // 8 characters
  double launchYear = 0.0;                           // 4 digits, 0 when not given
  double launchNumber = 0.0;
  std::string launchPiece = std::string(3, ' ');     // 3 characters
  double epochYear = 0.0;                            // 4 digits
  double epochDay = 0.0;                             // 1.0 = 0 h UT on 1 January
  double epochJulianDate = 0.0;
  double epochHours = 0.0;                           // time of day of the epoch
  double ndot2 = 0.0;                                // rev/day^2
  double nddot6 = 0.0;                               // rev/day^3
  double bstar = 0.0;                                // per earth radius
  double ephemerisType = 0.0;
  double elementSetNumber = 0.0;
  double inclination = 0.0;                          // degrees
  double raAscendNode = 0.0;                         // degrees
  double eccentricity = 1e-07;                       // never exactly 0
  double argPerigee = 0.0;                           // degrees
  double meanAnomaly = 0.0;                          // degrees
  double meanMotion = 0.0;                           // rev/day
  double revAtEpoch = 0.0;
  std::string line1Text;
  std::string line2Text;

  bool operator==(const ElementSet&) const = default;
};

}  // namespace kalviro::elements
