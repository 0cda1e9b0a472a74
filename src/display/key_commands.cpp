#include "display/key_commands.h"

#include <cctype>

#include "display/display_state.h"
#include "display/frequency_keys.h"
#include "display/motion_map.h"
#include "display/panel.h"
#include "display/panel_memory.h"
#include "shell/number_text.h"
#include "shell/program_clock.h"
#include "display/zoom_steps.h"
#include "maps/choose_map.h"
#include "platform/keys.h"
#include "shell/console.h"
#include "shell/program.h"
#include "shell/settings.h"

namespace kalviro::display {

namespace {

using shell::Program;
namespace keys = platform::keys;

bool IsQuadrant(int mapMode) { return mapMode >= 1 && mapMode <= 12; }

// A quadrant key: automatic maps off; a redraw only for another quadrant.
KeyOutcome Quadrant(Program& program, int quadrant) {
  program.settings.autoMaps = -1;
  if (quadrant == program.display.modeAtKeyEntry) return KeyOutcome::Continue;
  program.settings.mapMode = quadrant;
  return KeyOutcome::Restart;
}

// Repeated zoom keys within half a second are collected into one redraw.
KeyOutcome RepeatedZoom(Program& program, const std::string& key, void (*step)(Program&)) {
  std::string next = key;
  while (next == key) {
    step(program);
    next = shell::KeyWithin(program);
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
  shell::Settings& s = program.settings;
  DisplayState& d = program.display;
  if (IsOrthographic(s.mapMode)) {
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
  shell::Settings& s = program.settings;
  DisplayState& d = program.display;
  if (IsOrthographic(s.mapMode)) {
    const int r = d.rememberedGlobeRadius;
    s.globeRadius = r >= 150 && r <= 4000 ? r : 150;
  } else {
    s.zoomHalfHeight = d.rememberedZoom != 0 ? d.rememberedZoom : 1125;
    d.zoomStepIndex = ZoomSetUp(s.zoomHalfHeight);
  }
  return KeyOutcome::Restart;
}

// The few keys of the motion map. Every key redraws, which the motion map
// does after each frame anyway.
KeyOutcome MotionMapKey(Program& program, const std::string& key) {
  if (key == keys::kEnter) return KeyOutcome::Leave;  // leaving ends the motion map
  if (key == "M") {
    EndMotionMap(program);
    return KeyOutcome::Restart;
  }
  if (key == keys::kPgUp) return RepeatedZoom(program, key, &ZoomOut);
  if (key == keys::kPgDn) return RepeatedZoom(program, key, &ZoomIn);
  if (key == keys::kHome) return HomeView(program);
  if (key == keys::kEnd) return RememberedView(program);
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

void ShowErrorCounts(Program& program) {
  const DisplayState& d = program.display;
  std::string text = "Errors: ";
  for (int n : {0, d.circleGeometryErrors, 0, 0, d.satelliteIconErrors, 0}) text += shell::FormatPicture("#### ", n);
  shell::PrintAt(program, 2, 2, 15, text);
}

}  // namespace

void TogglePrinterLog(Program& program) {
  shell::Settings& s = program.settings;
  s.printerLogging = shell::ToggleSwitch(s.printerLogging);
  if (s.printerLogging == 1) {
    program.display.nodeDataBeforeLog = s.features.nodeData;
    s.features.nodeData = 1;
  } else {
    s.features.nodeData = program.display.nodeDataBeforeLog;
    if (program.panel.printerLines > 0 || program.panel.printerPages > 0) program.platform.printer.Write("\f");
    program.panel.printerLines = 0;
    program.panel.printerPages = 0;
  }
  DrawLogIndicator(program);
}

void NextTimeStep(Program& program) {
  int& step = program.clock.timeStep;
  step = step == 1 ? 10 : step == 10 ? 60 : 1;
  DrawTimeStepNote(program);
  program.display.fastTime = !program.clock.paused && step >= 2;
}

void ZoomOut(Program& program) {
  shell::Settings& s = program.settings;
  DisplayState& d = program.display;
  if (IsOrthographic(s.mapMode)) {
    s.globeRadius = kGlobeRadiusSteps[std::max(0, GlobeStepIndex(s.globeRadius) - 1)];
    return;
  }
  if (s.mapMode == kZoomMap && s.zoomHalfHeight == 2700) {
    s.mapMode = kWorldMap;
    return;
  }
  d.zoomStepIndex = std::min(6, d.zoomStepIndex + 1);
  s.zoomHalfHeight = kZoomSteps[static_cast<std::size_t>(d.zoomStepIndex)];
}

void ZoomIn(Program& program) {
  shell::Settings& s = program.settings;
  DisplayState& d = program.display;
  if (IsOrthographic(s.mapMode)) {
    s.globeRadius = kGlobeRadiusSteps[std::min(6, GlobeStepIndex(s.globeRadius) + 1)];
    return;
  }
  if (s.mapMode == kWorldMap) {
    s.mapMode = kZoomMap;
    d.zoomStepIndex = 6;
    s.zoomHalfHeight = 2700;
    return;
  }
  d.zoomStepIndex = std::max(0, d.zoomStepIndex - 1);
  s.zoomHalfHeight = kZoomSteps[static_cast<std::size_t>(d.zoomStepIndex)];
}

KeyOutcome HandleKey(Program& program, const std::string& rawKey) {
  shell::Settings& s = program.settings;
  DisplayState& d = program.display;
  std::string key = rawKey;
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  d.modeAtKeyEntry = s.mapMode;
  if (d.motionMap) return MotionMapKey(program, key);
  if (const auto tuned = FrequencyKey(program, key)) return *tuned;
  const bool orthographic = IsOrthographic(s.mapMode);

  if (key == keys::kEnter) return KeyOutcome::Leave;
  if (key == keys::kTab) {
    if (s.mapMode >= kLocationMap) return KeyOutcome::Continue;
    s.autoMaps = shell::ToggleSwitch(s.autoMaps);
    return KeyOutcome::Restart;
  }
  if (key == "W" || key == "0") {
    if (s.mapMode > 0) {
      s.mapMode = kWorldMap;
      return KeyOutcome::Restart;
    }
    if (s.autoMaps == 1) return KeyOutcome::Continue;
    d.pacificCentred = !d.pacificCentred;
    return KeyOutcome::Restart;
  }
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return Quadrant(program, key[0] - '0');
  if (key == "!") return Quadrant(program, 10);
  if (key == "@") return Quadrant(program, 11);
  if (key == "#") return Quadrant(program, 12);
  if (key == "B") {
    s.features.iconBlink = shell::ToggleSwitch(s.features.iconBlink);
    return KeyOutcome::Continue;
  }
  if (key == "F" || key == keys::kF4) {
    NextTimeStep(program);
    return KeyOutcome::Continue;
  }
  if (key == "O") {
    s.mapMode = kGlobeOnSatellite;
    return KeyOutcome::Restart;
  }
  if (key == "Q") {
    if (IsQuadrant(s.mapMode)) return KeyOutcome::Continue;
    s.mapMode = 1;  // the rule reads the mode as a quadrant map
    s.mapMode = maps::ChooseMap(program, program.orbitState.latitude, program.orbitState.longitude);
    return KeyOutcome::Restart;
  }
  if (key == "L") {
    const bool onLocation = s.mapMode == kLocationMap || s.mapMode == kGlobeOnLocation;
    if (onLocation) {
      if (s.secondLocation.name.empty()) return KeyOutcome::Continue;
      d.secondLocationSelected = !d.secondLocationSelected;
    }
    s.mapMode = orthographic ? kGlobeOnLocation : kLocationMap;
    return KeyOutcome::Restart;
  }
  if (key == "M") {
    const int adapter = program.machine.adapter;
    return adapter == shell::kAdapterEga || adapter == shell::kAdapterVga ? KeyOutcome::MotionMap
                                                                          : KeyOutcome::Continue;
  }
  if (key == "T") {
    if (s.mapMode == kTrackingMap || s.mapMode == kGlobeOnStation) return KeyOutcome::Continue;
    s.mapMode = orthographic ? kGlobeOnStation : kTrackingMap;
    return KeyOutcome::Restart;
  }
  if (key == "Z") {
    if (s.mapMode == kZoomMap) return KeyOutcome::Continue;
    s.mapMode = kZoomMap;
    return KeyOutcome::Restart;
  }
  if (key == keys::kHome) {
    if (s.mapMode < kZoomMap) return KeyOutcome::Continue;
    return HomeView(program);
  }
  if (key == keys::kEnd) {
    if (s.mapMode < kZoomMap) return KeyOutcome::Continue;
    return RememberedView(program);
  }
  if (key == keys::kPgUp || key == keys::kPgDn) {
    if (IsQuadrant(s.mapMode)) return KeyOutcome::Continue;
    return RepeatedZoom(program, key, key == keys::kPgUp ? &ZoomOut : &ZoomIn);
  }
  if (key == keys::kF6 || key == "P") return KeyOutcome::Pause;
  if (key == keys::kF1) {
    d.helpShown = shell::ToggleSwitch(d.helpShown);
    return RedrawPanel(program);
  }
  if (key == keys::kF2) {
    s.clockSelect = (s.clockSelect + 1) % 4;
    ClearBigClockArea(program);
    // The lines a large clock covered come back when the selection returns to none.
    ForgetPanelLines(program.panel);
    DrawPanelStatic(program);
    return KeyOutcome::RefreshPanel;
  }
  if (key == keys::kF3) {
    TogglePrinterLog(program);
    return KeyOutcome::Continue;
  }
  if (key == keys::kF5) {
    if (program.mission.launchTime <= 0.0) return KeyOutcome::Continue;
    program.mission.metMode = program.mission.metMode == 1 ? 0 : 1;
    RestartRangeRateSampling(program.panel);
    shell::RefreshMissionTexts(program.mission, s.utcLabel, program.elementSet.epochJulianDate);
    ClearBigClockArea(program);
    ForgetPanelLines(program.panel);
    DrawPanelStatic(program);
    return KeyOutcome::RefreshPanel;
  }
  if (key == keys::kF7) {
    // The circle itself is drawn or erased by the loop at the next step.
    s.features.spacecraftCircle = shell::ToggleSwitch(s.features.spacecraftCircle);
    return KeyOutcome::RefreshPanel;
  }
  if (key == keys::kF8) {
    if (!orthographic) return KeyOutcome::Continue;
    s.frequencyMode = s.frequencyMode == 1 ? 0 : 1;
    return RedrawPanel(program);
  }
  if (key == keys::kF9) {
    s.unitsNm = shell::ToggleSwitch(s.unitsNm);
    RestartRangeRateSampling(program.panel);
    return KeyOutcome::RefreshPanel;
  }
  if (key == keys::kF10) {
    int& mode = s.features.coordinateMode;
    mode = (mode + 1) % 4;
    if (mode == 3 && s.targetCatalogueNumber <= 0) mode = 0;
    ForgetPanelLines(program.panel);
    DrawPanelStatic(program);
    return KeyOutcome::RefreshPanel;
  }
  if (key == keys::kShiftF10) {
    ShowErrorCounts(program);
    return KeyOutcome::Continue;
  }
  return KeyOutcome::Continue;
}

}  // namespace kalviro::display
