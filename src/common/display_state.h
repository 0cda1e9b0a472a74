#pragma once
// What the live display keeps from one tick to the next (and across returns
// to the main menu: every field lives for the whole run).

#include <optional>
#include <string>

#include "common/map_mode.h"
#include "common/signed_switch.h"

namespace kalviro::common {

inline constexpr double kMarkReset = -100000000.0;


struct DisplayState {
  std::optional<common::MapMode> modeAtKeyEntry;  // none before the first key
  bool pacificCentred = false;
  int zoomStepIndex = 3;
  int rememberedZoom = 0;
  int rememberedGlobeRadius = 150;
  bool secondLocationSelected = false;
  Switch helpShown = Switch::kOff;
  bool fastTime = false;
  bool tickDrawn = false;
  double pausedAtInstant = 0.0;  // Julian date
  double displayTime = 0.0;      // seconds since the element epoch
  double setUpTime = 0.0;
  double lastWholeSecond = -1.0;
  double tenSecondMark = kMarkReset;
  double minuteMark = kMarkReset;
  bool tenSecondTick = false;
  bool minuteTick = false;
  bool redrawRequest = false;
  bool abortRequest = false;
  bool quitOnMainMenu = false;  // CTRL-C left the display: the menu quits
  int nearestStation = -1;  // index into the station table
  bool nearestStationChosen = false;
  double lookAhead = 0.0;  // seconds
  bool motionMap = false;
  int savedTextRows = 0;
  int savedPanelRow = 0;
  int demonstrationMode = 0;  // 0 off, 1 started with /SS, 2 running
  bool frequencyPresetOffered = false;

  // Centre of zoom, location and tracking maps, whole arc-minutes (x Pacific-
  // adjusted when the map is Pacific-centred), and of the globe in degrees.
  int centreX = 0;
  int centreY = 0;
  double globeCentreLatitude = 0.0;
  double globeCentreLongitude = 0.0;
  // The site a location or station map centres on.
  std::string centreSiteName;
  double centreSiteLatitude = 0.0;
  double centreSiteLongitude = 0.0;
  double centreSiteElevation = 0.0;
  double displayDayCount = 0.0;
  double drawingSeconds = 0.0;  // time the last globe took, for the panel
  double gridSpacingMinutes = 0.0;  // grid spacing of the last globe, for the panel (0: none yet)
  std::string mapFileSet;       // "EARTH2"... of the last rectangular drawing
  // Numerical errors trapped and skipped while drawing (Shift+F10 shows them).
  int circleGeometryErrors = 0;
  int satelliteIconErrors = 0;
  // nodeData as it was when printer logging was switched on.
  int nodeDataBeforeLog = 0;
};

}  // namespace kalviro::common
