#pragma once
// Where the panel's texts sit: text rows and columns (from 1) of the
// rectangular layout under the map (relative to the first panel row p) and of
// the orthographic column beside the globe, and the colour roles they use.

#include <cstddef>

namespace kalviro::display {

// Colour roles.

// Screens of more text rows than this put the large clock at the bottom.
inline constexpr int kStandardTextRows = 30;

// The time-step note on both layouts.
inline constexpr int kTimeStepRow = 2;
inline constexpr int kTimeStepColumn = 2;

namespace rect {
inline constexpr int kNameColumn = 15;
inline constexpr int kDateColumn = 15;
inline constexpr int kTimeColumn = 27;
inline constexpr std::size_t kZoneLabelWidth = 7;  // after the time, up to "Location:"
inline constexpr int kZoneColumn = 35;
inline constexpr int kVisColumn = 10;
inline constexpr int kInclinationColumn = 17;
inline constexpr int kAltitudeColumn = 27;
inline constexpr int kRightLabelColumn = 42;
inline constexpr int kElapsedColumn = 50;
inline constexpr int kRightValueColumn = 52;
inline constexpr int kLightingColumn = 62;
inline constexpr int kCoordinateLabelColumn = 64;
inline constexpr int kCoordinateValueColumn = 68;
inline constexpr int kHomeMarkerColumn = 66;
inline constexpr int kHomeAcquisitionColumn = 67;
inline constexpr int kLossColumn = 74;
inline constexpr int kLocationNameWidth = 23;
inline constexpr int kSlowColumn = 77;
inline constexpr int kLogColumn = 80;
// Event timer lines over the lower map rows.
inline constexpr int kTimerMarkerColumn = 53;
inline constexpr int kTimerLabelColumn = 54;
// Large clock inside the panel (screens of up to 30 rows).
inline constexpr int kClockDateColumn = 2;
inline constexpr int kClockDigitsColumn = 14;
inline constexpr int kClockMetColumn = 2;
inline constexpr int kClockZoneColumn = 35;
inline constexpr int kClockMetLabelColumn = 36;
// Large clock on the bottom rows (screens of more rows).
inline constexpr int kBottomClockColumn = 15;
inline constexpr int kBottomMetColumn = 36;
inline constexpr int kBottomZoneColumn = 67;
inline constexpr int kBottomMetLabelColumn = 70;
// Countdown lines on the bottom rows with the large elapsed-time clock.
inline constexpr int kBottomMarkerColumn = 2;
inline constexpr int kBottomLabelColumn = 3;
inline constexpr int kBottomAcquisitionColumn = 19;
inline constexpr int kBottomLossColumn = 26;
// Help: the version note.
inline constexpr int kVersionRow = 1;
inline constexpr int kVersionColumn = 60;
}  // namespace rect

namespace ortho {
inline constexpr int kColumn = 62;
inline constexpr int kWidth = 19;
inline constexpr int kDateColumn = 67;
inline constexpr int kTimeColumn = 69;
inline constexpr std::size_t kZoneLabelWidth = 4;  // after the time, to the last column
inline constexpr int kValueColumn = 68;
inline constexpr int kNumberColumn = 69;  // orbit number, latitude, longitude
inline constexpr int kVisColumn = 78;
inline constexpr int kLightingColumn = 79;
inline constexpr int kMarkerColumn = 62;
inline constexpr int kCountdownLabelColumn = 63;
inline constexpr int kAcquisitionColumn = 68;
inline constexpr int kLossColumn = 75;
inline constexpr int kAosLosHeaderColumn = 71;
// Rows.
inline constexpr int kNameRow = 1;
inline constexpr int kNoradRow = 2;
inline constexpr int kFileRow = 3;
inline constexpr int kUtcDateRow = 4;
inline constexpr int kUtcTimeRow = 5;
inline constexpr int kLocalDateRow = 6;
inline constexpr int kLocalTimeRow = 7;
inline constexpr int kElapsedRow = 8;
inline constexpr int kInclinationRow = 9;
inline constexpr int kOrbitRow = 10;
inline constexpr int kAltitudeRow = 11;
inline constexpr int kLatitudeRow = 12;
inline constexpr int kLongitudeRow = 13;
inline constexpr int kCoordinateRow = 14;
inline constexpr int kLocationRow = 17;
inline constexpr int kFirstCountdownRow = 18;
inline constexpr int kRelayRow = 20;
inline constexpr int kSunRow = 22;
inline constexpr int kGridRow = 24;
inline constexpr int kDatabaseRow = 25;
// Large clock on a VGA screen.
inline constexpr int kClockRow = 28;
inline constexpr int kClockLabelRow = 29;
inline constexpr int kClockShortColumn = 64;  // "HH:MM" beside a large globe
inline constexpr int kClockLongColumn = 57;   // the whole time beside the small globe
inline constexpr int kClockMetLongColumn = 44;
inline constexpr int kClockLabelColumn = 77;
inline constexpr int kSmallGlobeRadius = 100;
}  // namespace ortho

}  // namespace kalviro::display
