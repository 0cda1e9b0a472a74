#include "display/key_commands.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "common/display_state.h"
#include "common/number_text.h"
#include "common/settings.h"
#include "display/frequency_keys.h"
#include "display/motion_map.h"
#include "display/next_passes.h"
#include "display/panel.h"
#include "core/panel_memory.h"
#include "display/sky_view.h"
#include "display/zoom_steps.h"
#include "maps/choose_map.h"
#include "maps/globe_projection.h"
#include "maps/satellite_icon.h"
#include "maps/visibility_circles.h"
#include "platform/keys.h"
#include "core/console.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {

namespace {

using core::Program;
namespace keys = platform::keys;


// A quadrant key: automatic maps off; a redraw only for another quadrant.
KeyOutcome Quadrant(Program& program, int quadrant) {
  program.settings.autoMaps = common::Switch::kOff;
  const common::MapMode mode = common::QuadrantMap(quadrant);
  if (mode == program.display.modeAtKeyEntry) return KeyOutcome::Continue;
  program.settings.mapMode = mode;
  return KeyOutcome::Restart;
}

// Repeated zoom keys within half a second are collected into one redraw.
KeyOutcome RepeatedZoom(Program& program, const std::string& key, void (*step)(Program&)) {
  std::string next = key;
  while (next == key) {
    step(program);
    next = core::KeyWithin(program);
  }
  return KeyOutcome::Restart;
}

int GlobeStepIndex(int radius) {
  for (int i = 0; i < 7; ++i)
    if (kGlobeRadiusSteps[i] == radius) return i;
  return 0;
}

// Home: the standard zoom or the whole globe, remembering the view.
KeyOutcome HomeView(Program& program) {
  common::Settings& s = program.settings;
  common::DisplayState& d = program.display;
  if (common::IsGlobe(s.mapMode)) {
    d.rememberedGlobeRadius = s.globeRadius;
    s.globeRadius = 100;
  } else {
    d.rememberedZoom = s.zoomHalfHeight;
    s.zoomHalfHeight = 1125;
    d.zoomStepIndex = ZoomSetUp(s.zoomHalfHeight);
  }
  return KeyOutcome::Restart;
}

// End: back to the view Home remembered.
KeyOutcome RememberedView(Program& program) {
  common::Settings& s = program.settings;
  common::DisplayState& d = program.display;
  if (common::IsGlobe(s.mapMode)) {
    const int r = d.rememberedGlobeRadius;
    s.globeRadius = r >= 150 && r <= maps::kMaxGlobeRadius ? r : 150;
  } else {
    s.zoomHalfHeight = d.rememberedZoom != 0 ? d.rememberedZoom : 1125;
    d.zoomStepIndex = ZoomSetUp(s.zoomHalfHeight);
  }
  return KeyOutcome::Restart;
}

// F1, F8: the panel changes what it shows; its rows are cleared and redrawn.
KeyOutcome RedrawPanel(Program& program) {
  ResetBigClocks(program.panel);
  ClearPanelArea(program);
  ForgetPanelLines(program.panel);
  DrawPanelStatic(program);
  return KeyOutcome::RefreshPanel;
}

// F7: the circle of visibility appears or goes at once. The icon lies on top
// of it, so it comes off first and goes back last: each mark then writes back
// exactly what it covered.
KeyOutcome ToggleSpacecraftCircle(Program& program) {
  common::Switch& circle = program.settings.features.spacecraftCircle;
  const bool iconShown = program.maps.icon.drawn;
  maps::SatelliteIcon(program, maps::kIconErase);
  if (common::IsOn(circle)) {
    maps::SpacecraftCircle(program, maps::kCircleErase, 0.0);
    circle = common::Switch::kOff;
  } else {
    circle = common::Switch::kOn;
    maps::SpacecraftCircle(program, maps::kCircleDraw, maps::SpacecraftCircleRadius(program));
  }
  if (iconShown) {
    const orbit::OrbitState& o = program.satellite.orbitState;
    const common::ColourRole role = maps::IconLightingRole(program.satellite.lightingState, IsOn(program.settings.features.terminator));
    maps::SatelliteIcon(program, maps::kIconDraw, {program.satellite.elementSet.satelliteName, o.latitude, o.longitude, role});
  }
  return KeyOutcome::RefreshPanel;
}

void ShowErrorCounts(Program& program) {
  const common::DisplayState& d = program.display;
  std::string text = "Errors: ";
  for (int n : {0, d.circleGeometryErrors, 0, 0, d.satelliteIconErrors, 0}) text += common::FormatPicture("#### ", n);
  core::PrintAt(program, 2, 2, common::ColourRole::kWhite, text);
}

// ----- what each key does (the tables below say which key) ---------------

KeyOutcome Leave(Program&, const std::string&) { return KeyOutcome::Leave; }

// TAB: automatic maps on or off, only where a map can follow the satellite.
KeyOutcome ToggleAutoMaps(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (s.mapMode >= common::MapMode::kLocation) return KeyOutcome::Continue;
  s.autoMaps = Toggled(s.autoMaps);
  return KeyOutcome::Restart;
}

// W or 0: the world map; on it, the other centring unless the automatic maps
// choose the centring themselves.
KeyOutcome WorldMap(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (s.mapMode > common::MapMode::kWorld) {
    s.mapMode = common::MapMode::kWorld;
    return KeyOutcome::Restart;
  }
  if (IsOn(s.autoMaps)) return KeyOutcome::Continue;
  program.display.pacificCentred = !program.display.pacificCentred;
  return KeyOutcome::Restart;
}

// 1..9, !, @, #: quadrant maps 1..12.
KeyOutcome QuadrantKey(Program& program, const std::string& key) {
  constexpr std::string_view kQuadrantKeys = "123456789!@#";
  return Quadrant(program, static_cast<int>(kQuadrantKeys.find(key[0])) + 1);
}

KeyOutcome ToggleIconBlink(Program& program, const std::string&) {
  common::Switch& blink = program.settings.features.iconBlink;
  blink = common::Toggled(blink);
  return KeyOutcome::Continue;
}

KeyOutcome TimeStepKey(Program& program, const std::string&) {
  NextTimeStep(program);
  return KeyOutcome::Continue;
}

KeyOutcome GlobeOnSatellite(Program& program, const std::string&) {
  program.settings.mapMode = common::MapMode::kGlobeOnSatellite;
  return KeyOutcome::Restart;
}

// Q: the quadrant the satellite is in.
KeyOutcome QuadrantOfSatellite(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (common::IsQuadrant(s.mapMode)) return KeyOutcome::Continue;
  s.mapMode = common::QuadrantMap(1);  // the rule reads the mode as a quadrant map
  s.mapMode = common::QuadrantMap(maps::ChooseMap(program, program.satellite.orbitState.latitude, program.satellite.orbitState.longitude));
  return KeyOutcome::Restart;
}

// L: the location map (or globe); on it, the other location when there is one.
KeyOutcome LocationMap(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (s.mapMode == common::MapMode::kLocation || s.mapMode == common::MapMode::kGlobeOnLocation) {
    if (s.secondLocation.name.empty()) return KeyOutcome::Continue;
    program.display.secondLocationSelected = !program.display.secondLocationSelected;
  }
  s.mapMode = common::IsGlobe(s.mapMode) ? common::MapMode::kGlobeOnLocation : common::MapMode::kLocation;
  return KeyOutcome::Restart;
}

// M: the motion map needs the two pages of EGA or VGA.
KeyOutcome MotionMapKey(Program& program, const std::string&) {
  return common::IsColourAdapter(program.machine.adapter) ? KeyOutcome::MotionMap : KeyOutcome::Continue;
}

// T: the map (or globe) on the tracking station nearest the satellite.
KeyOutcome TrackingMap(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (s.mapMode == common::MapMode::kTracking || s.mapMode == common::MapMode::kGlobeOnStation) return KeyOutcome::Continue;
  s.mapMode = common::IsGlobe(s.mapMode) ? common::MapMode::kGlobeOnStation : common::MapMode::kTracking;
  return KeyOutcome::Restart;
}

KeyOutcome ZoomMap(Program& program, const std::string&) {
  if (program.settings.mapMode == common::MapMode::kZoom) return KeyOutcome::Continue;
  program.settings.mapMode = common::MapMode::kZoom;
  return KeyOutcome::Restart;
}

// Home and End remember and restore a view only on centred maps and globes.
KeyOutcome HomeKey(Program& program, const std::string&) {
  if (program.settings.mapMode < common::MapMode::kZoom) return KeyOutcome::Continue;
  return HomeView(program);
}

KeyOutcome EndKey(Program& program, const std::string&) {
  if (program.settings.mapMode < common::MapMode::kZoom) return KeyOutcome::Continue;
  return RememberedView(program);
}

// PgUp (out) and PgDn (in); quadrant maps have no zoom.
KeyOutcome ZoomKey(Program& program, const std::string& key) {
  if (common::IsQuadrant(program.settings.mapMode)) return KeyOutcome::Continue;
  return RepeatedZoom(program, key, key == keys::kPgUp ? &ZoomOut : &ZoomIn);
}

KeyOutcome PauseKey(Program&, const std::string&) { return KeyOutcome::Pause; }

KeyOutcome HelpKey(Program& program, const std::string&) { return TogglePanelHelp(program); }

// F2, F5: the large clock goes and the static panel comes back; the lines a
// large clock covered return when the selection is none again.
KeyOutcome RedrawAroundLargeClock(Program& program) {
  ClearBigClockArea(program);
  ForgetPanelLines(program.panel);
  DrawPanelStatic(program);
  return KeyOutcome::RefreshPanel;
}

// F2: the large clock none, UTC, local, elapsed time.
KeyOutcome NextClock(Program& program, const std::string&) {
  program.settings.clockSelect = (program.settings.clockSelect + 1) % 4;
  return RedrawAroundLargeClock(program);
}

KeyOutcome PrinterLogKey(Program& program, const std::string&) {
  TogglePrinterLog(program);
  return KeyOutcome::Continue;
}

// F5: elapsed time from the launch or from the epoch, with a launch date only.
KeyOutcome ElapsedTimeMode(Program& program, const std::string&) {
  common::MissionRecord& mission = program.mission;
  if (mission.launchTime <= 0.0) return KeyOutcome::Continue;
  mission.metMode = mission.metMode == 1 ? 0 : 1;
  RestartRangeRateSampling(program.panel);
  core::RefreshMissionTexts(mission, program.settings.utcLabel, program.satellite.elementSet.epochJulianDate);
  return RedrawAroundLargeClock(program);
}

KeyOutcome CircleKey(Program& program, const std::string&) { return ToggleSpacecraftCircle(program); }

// F8: the frequency block beside the globe.
KeyOutcome FrequencyMode(Program& program, const std::string&) {
  common::Settings& s = program.settings;
  if (!common::IsGlobe(s.mapMode)) return KeyOutcome::Continue;
  s.frequencyMode = s.frequencyMode == 1 ? 0 : 1;
  return RedrawPanel(program);
}

KeyOutcome UnitsKey(Program& program, const std::string&) {
  program.settings.unitsNm = common::Toggled(program.settings.unitsNm);
  RestartRangeRateSampling(program.panel);
  return KeyOutcome::RefreshPanel;
}

// F10: R/D, A/A, XYZ, TGT (only with a target satellite), R/D.
KeyOutcome NextCoordinates(Program& program, const std::string&) {
  int& mode = program.settings.features.coordinateMode;
  mode = (mode + 1) % 4;
  if (mode == 3 && program.settings.targetCatalogueNumber <= 0) mode = 0;
  ForgetPanelLines(program.panel);
  DrawPanelStatic(program);
  return KeyOutcome::RefreshPanel;
}

// S: the sky view, or back to the map it replaced.
KeyOutcome SkyKey(Program& program, const std::string&) {
  if (program.sky.shown) {
    LeaveSkyView(program);
  } else {
    EnterSkyView(program);
  }
  return KeyOutcome::Restart;
}

KeyOutcome NextPassesKey(Program& program, const std::string&) { return ShowNextPasses(program); }

KeyOutcome ErrorCountsKey(Program& program, const std::string&) {
  ShowErrorCounts(program);
  return KeyOutcome::Continue;
}

// ----- the motion map's few keys; every key redraws, as each frame does ----

KeyOutcome EndMotionMapKey(Program& program, const std::string&) {
  EndMotionMap(program);
  return KeyOutcome::Restart;
}

KeyOutcome MotionMapZoom(Program& program, const std::string& key) {
  return RepeatedZoom(program, key, key == keys::kPgUp ? &ZoomOut : &ZoomIn);
}

KeyOutcome MotionMapHome(Program& program, const std::string&) { return HomeView(program); }
KeyOutcome MotionMapEnd(Program& program, const std::string&) { return RememberedView(program); }

struct KeyCommand {
  std::string key;  // upper-cased, or the extended form
  KeyOutcome (*action)(Program& program, const std::string& key);
};

const std::vector<KeyCommand>& DisplayKeys() {
  static const std::vector<KeyCommand> table = {
      {keys::kEnter, &Leave},
      {keys::kTab, &ToggleAutoMaps},
      {"W", &WorldMap}, {"0", &WorldMap},
      {"1", &QuadrantKey}, {"2", &QuadrantKey}, {"3", &QuadrantKey}, {"4", &QuadrantKey},
      {"5", &QuadrantKey}, {"6", &QuadrantKey}, {"7", &QuadrantKey}, {"8", &QuadrantKey},
      {"9", &QuadrantKey}, {"!", &QuadrantKey}, {"@", &QuadrantKey}, {"#", &QuadrantKey},
      {"B", &ToggleIconBlink},
      {"F", &TimeStepKey}, {keys::kF4, &TimeStepKey},
      {"O", &GlobeOnSatellite},
      {"Q", &QuadrantOfSatellite},
      {"L", &LocationMap},
      {"M", &MotionMapKey},
      {"T", &TrackingMap},
      {"Z", &ZoomMap},
      {keys::kHome, &HomeKey},
      {keys::kEnd, &EndKey},
      {keys::kPgUp, &ZoomKey}, {keys::kPgDn, &ZoomKey},
      {keys::kF6, &PauseKey}, {"P", &PauseKey},
      {keys::kF1, &HelpKey},
      {keys::kF2, &NextClock},
      {keys::kF3, &PrinterLogKey},
      {keys::kF5, &ElapsedTimeMode},
      {keys::kF7, &CircleKey},
      {keys::kF8, &FrequencyMode},
      {keys::kF9, &UnitsKey},
      {keys::kF10, &NextCoordinates},
      {keys::kShiftF10, &ErrorCountsKey},
      {"S", &SkyKey},
      {"N", &NextPassesKey},
  };
  return table;
}

// In the sky view a map key leaves it for that map (and always redraws); the
// keys that move or zoom a map, and the ones that draw on it, do nothing.
constexpr std::string_view kMapKeys = "W0123456789!@#OQLTZ";
bool SkyIgnores(const std::string& key) {
  return key == keys::kTab || key == keys::kHome || key == keys::kEnd || key == keys::kPgUp || key == keys::kPgDn ||
         key == "M" || key == keys::kF7;
}

const std::vector<KeyCommand>& MotionMapKeys() {
  static const std::vector<KeyCommand> table = {
      {keys::kEnter, &Leave},  // leaving ends the motion map
      {"M", &EndMotionMapKey},
      {keys::kPgUp, &MotionMapZoom}, {keys::kPgDn, &MotionMapZoom},
      {keys::kHome, &MotionMapHome},
      {keys::kEnd, &MotionMapEnd},
  };
  return table;
}

}  // namespace

void TogglePrinterLog(Program& program) {
  common::Settings& s = program.settings;
  s.printerLogging = Toggled(s.printerLogging);
  if (IsOn(s.printerLogging)) {
    program.display.nodeDataBeforeLog = s.features.nodeData;
    s.features.nodeData = 1;
  } else {
    s.features.nodeData = program.display.nodeDataBeforeLog;
    if (program.panel.printerLines > 0 || program.panel.printerPages > 0) program.platform.printer.Write("\f");
    program.panel.printerLines = 0;
    program.panel.printerPages = 0;
  }
  DrawLogIndicator(PenOf(program), program.geometry, program.settings);
}

KeyOutcome TogglePanelHelp(Program& program) {
  program.display.helpShown = Toggled(program.display.helpShown);
  return RedrawPanel(program);
}

void NextTimeStep(Program& program) {
  int& step = program.clock.timeStep;
  step = step == 1 ? 10 : step == 10 ? 60 : 1;
  DrawTimeStepNote(PenOf(program), program.clock);
  program.display.fastTime = !program.clock.paused && step >= 2;
}

void ZoomOut(Program& program) {
  common::Settings& s = program.settings;
  common::DisplayState& d = program.display;
  if (common::IsGlobe(s.mapMode)) {
    s.globeRadius = kGlobeRadiusSteps[std::max(0, GlobeStepIndex(s.globeRadius) - 1)];
    return;
  }
  if (s.mapMode == common::MapMode::kZoom && s.zoomHalfHeight == 2700) {
    s.mapMode = common::MapMode::kWorld;
    return;
  }
  // The index follows the half-height, whatever set it last: the settings of
  // an earlier run, Home or End.
  d.zoomStepIndex = std::min(6, ZoomSetUp(s.zoomHalfHeight) + 1);
  s.zoomHalfHeight = kZoomSteps[static_cast<std::size_t>(d.zoomStepIndex)];
}

void ZoomIn(Program& program) {
  common::Settings& s = program.settings;
  common::DisplayState& d = program.display;
  if (common::IsGlobe(s.mapMode)) {
    s.globeRadius = kGlobeRadiusSteps[std::min(6, GlobeStepIndex(s.globeRadius) + 1)];
    return;
  }
  if (s.mapMode == common::MapMode::kWorld) {
    s.mapMode = common::MapMode::kZoom;
    d.zoomStepIndex = 6;
    s.zoomHalfHeight = 2700;
    return;
  }
  d.zoomStepIndex = std::max(0, ZoomSetUp(s.zoomHalfHeight) - 1);
  s.zoomHalfHeight = kZoomSteps[static_cast<std::size_t>(d.zoomStepIndex)];
}

KeyOutcome HandleKey(Program& program, const std::string& rawKey) {
  std::string key = rawKey;
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  program.display.modeAtKeyEntry = program.settings.mapMode;
  if (!program.display.motionMap)
    if (const auto tuned = FrequencyKey(program, key)) return *tuned;
  const bool sky = program.sky.shown && !program.display.motionMap;
  if (sky && SkyIgnores(key)) return KeyOutcome::Continue;
  const bool leavesSky = sky && key.size() == 1 && kMapKeys.find(key[0]) != std::string_view::npos;
  if (leavesSky) {
    LeaveSkyView(program);
    program.display.modeAtKeyEntry = program.settings.mapMode;
  }
  const std::vector<KeyCommand>& table = program.display.motionMap ? MotionMapKeys() : DisplayKeys();
  for (const KeyCommand& command : table) {
    if (command.key != key) continue;
    const KeyOutcome outcome = command.action(program, key);
    return leavesSky && outcome == KeyOutcome::Continue ? KeyOutcome::Restart : outcome;
  }
  // A key that means nothing here is ignored without a message.
  return program.display.motionMap ? KeyOutcome::Restart : KeyOutcome::Continue;
}

}  // namespace kalviro::display
