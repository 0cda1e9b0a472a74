#include "display/tracking_loop.h"

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "common/display_state.h"
#include "display/adapter.h"
#include "display/big_clock.h"
#include "display/display_setup.h"
#include "display/event_alarms.h"
#include "display/globe_screen.h"
#include "display/key_commands.h"
#include "display/map_features.h"
#include "display/motion_map.h"
#include "display/panel.h"
#include "core/panel_memory.h"
#include "display/radio_tick.h"
#include "display/roster_marks.h"
#include "display/site_marks.h"
#include "display/sky_view.h"
#include "elements/two_line_parser.h"
#include "maps/choose_map.h"
#include "maps/globe_map.h"
#include "maps/globe_projection.h"
#include "maps/ground_track.h"
#include "maps/map_window.h"
#include "maps/node_box.h"
#include "maps/rectangular_map.h"
#include "maps/saa_zone.h"
#include "maps/satellite_icon.h"
#include "maps/sun_marker.h"
#include "maps/terminator.h"
#include "maps/track_events.h"
#include "maps/visibility_circles.h"
#include "orbit/angles.h"
#include "orbit/frames.h"
#include "orbit/sun.h"
#include "orbit/visibility_events.h"
#include "output/data_output.h"
#include "platform/keys.h"
#include "roster/roster_tracking.h"
#include "core/console.h"
#include "display/frequency_selection.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::display {

namespace {

using core::Program;

constexpr double kRedrawDriftSeconds = 10800.0;  // three hours of display time
constexpr double kDecayAltitudeNm = 75.0;
constexpr std::string_view kDemonstrationKey = "M";  // the motion map

enum class Step { Restart, Await, Tick, Poll, Pause, Leave };

double SecondsSinceEpoch(const common::ProgramClock& clock, const elements::ElementSet& elementSet) {
  return (clock.utcJulianDate - elementSet.epochJulianDate) * 86400.0;
}

class TrackingLoop {
 public:
  explicit TrackingLoop(Program& program) : p_(program), d_(program.display) {}

  void Run() {
    Step step = Step::Restart;
    while (step != Step::Leave) {
      switch (step) {
        case Step::Restart: step = RestartDisplay(); break;
        case Step::Await: step = AwaitNextSecond(); break;
        case Step::Tick: step = TrackingTick(); break;
        case Step::Poll: step = KeyPoll(); break;
        case Step::Pause: step = PauseLoop(); break;
        case Step::Leave: break;
      }
    }
    LeaveTracking();
  }

 private:
  Step RestartDisplay() {
    if (d_.demonstrationMode != 0) p_.settings.mapMode = common::MapMode::kGlobeOnSatellite;
    maps::SatelliteIcon(p_, maps::kIconForget, {p_.satellite.elementSet.satelliteName});
    ForgetPanelLines(p_.panel);
    ResetBigClocks(p_.panel);
    if (common::IsGlobe(p_.settings.mapMode) && !d_.motionMap && !SetUpGlobeScreen(p_)) ShowAdapterFailure(p_.platform);
    maps::DrawTerminator(p_, maps::kSkyMarkReset);
    maps::DrawSunMarker(p_, maps::kSkyMarkReset);
    d_.tenSecondMark = common::kMarkReset;
    d_.minuteMark = common::kMarkReset;
    if (!p_.clock.paused) {
      core::ReadClock(p_.clock, p_.platform.clock());
      p_.clock.localSeconds = std::floor(p_.clock.localSeconds);
    }
    d_.displayTime = std::trunc(SecondsSinceEpoch(p_.clock, p_.satellite.elementSet));
    d_.setUpTime = d_.displayTime;
    if (!p_.clock.paused) PropagateRosterNow(true);
    if (d_.motionMap && !d_.tenSecondTick) return Step::Poll;
    d_.lookAhead = LookAhead(p_);
    if (!PropagateForDisplay(p_.satellite, p_.settings, d_.displayTime + d_.lookAhead)) {
      ShowDecayedScreen(p_);
      return Step::Leave;
    }
    if (p_.satellite.orbitState.altitudeNm < kDecayAltitudeNm) {
      ShowDecayedScreen(p_);
      return Step::Leave;
    }
    CentreMap();
    ChooseObserver(p_);
    return DrawFrame();
  }

  void CentreMap() {
    common::Settings& s = p_.settings;
    const orbit::OrbitState& o = p_.satellite.orbitState;
    const common::MapMode mode = s.mapMode;
    if (mode == common::MapMode::kWorld) {
      if (IsOn(s.autoMaps)) d_.pacificCentred = std::fabs(o.longitude) > 90.0;
      SetMapCentre(p_.display, o.latitude, o.longitude);
    } else if (common::IsQuadrant(mode)) {
      const int quadrant = common::QuadrantNumber(mode);
      d_.pacificCentred = quadrant <= 3 || quadrant >= 10;
    } else if (mode == common::MapMode::kZoom || mode == common::MapMode::kGlobeOnSatellite) {
      d_.pacificCentred = std::fabs(o.longitude) > 90.0;
      SetMapCentre(p_.display, o.latitude, o.longitude);
      d_.globeCentreLatitude = o.latitude;
      d_.globeCentreLongitude = o.longitude;
    } else if (common::CentresOnLocation(mode) || common::CentresOnStation(mode)) {
      if (common::CentresOnStation(mode) && (!d_.nearestStationChosen || d_.nearestStation < 0)) {
        d_.nearestStation = NearestStation(p_.stations, p_.satellite.orbitState);
        d_.nearestStationChosen = d_.nearestStation >= 0;
      }
      // Without a station the tracking maps stand on the home location.
      const ObserverSite site = CurrentObserverSite(p_.settings, p_.display, p_.stations);
      UseCentreSite(p_.display, site.name, site.latitude, site.longitude, site.elevation);
      CentreOnSite();
    }
  }

  void CentreOnSite() {
    d_.pacificCentred = std::fabs(d_.centreSiteLongitude) > 90.0;
    SetMapCentre(p_.display, d_.centreSiteLatitude, d_.centreSiteLongitude);
    d_.globeCentreLatitude = d_.centreSiteLatitude;
    d_.globeCentreLongitude = d_.centreSiteLongitude;
  }

  // The automatic map rule: true when the map has to change.
  bool AutoMapChange() {
    common::Settings& s = p_.settings;
    if (!IsOn(s.autoMaps) || !common::FollowsAutomaticMaps(s.mapMode)) return false;
    const int choice = maps::ChooseMap(p_, p_.satellite.orbitState.latitude, p_.satellite.orbitState.longitude);
    if (s.mapMode == common::MapMode::kWorld || s.mapMode == common::MapMode::kZoom) return choice == 1;
    if (choice != common::QuadrantNumber(s.mapMode)) {
      s.mapMode = common::QuadrantMap(choice);
      return true;
    }
    return false;
  }

  Step DrawFrame() {
    common::DisplayFeatures& f = p_.settings.features;
    if (f.nodeData == 1) f.nodeData = 2;
    if (!PropagateForDisplay(p_.satellite, p_.settings, d_.displayTime)) return Decayed();
    if (AutoMapChange()) return Step::Restart;
    const double frameTime = d_.displayTime;
    if (d_.motionMap) BeginMotionFrame(p_.screen(), p_.geometry);
    LoadMapFeatures(p_);
    if (p_.sky.shown && !d_.motionMap) {
      DrawSkyFrame(p_);
      return FinishFrame();
    }
    if (common::IsGlobe(p_.settings.mapMode)) return DrawGlobeFrame(frameTime);
    if (!d_.motionMap) SetUpRectangularScreen(p_);
    maps::DrawRectangularMap(p_);
    if (d_.abortRequest) return AbortedDrawing();
    d_.displayTime = SecondsSinceEpoch(p_.clock, p_.satellite.elementSet);
    DrawRectangularOverlays();
    if (d_.abortRequest) return AbortedDrawing();
    if (d_.motionMap) return FinishMotionFrame(frameTime);
    d_.displayTime = std::floor(d_.displayTime / 10.0) * 10.0;
    return FinishFrame();
  }

  // The satellite at the frame's display time and the static panel; then the
  // display waits for the next second.
  Step FinishFrame() {
    if (!PropagateForDisplay(p_.satellite, p_.settings, d_.displayTime)) return Decayed();
    ForgetPanelLines(p_.panel);
    DrawPanelStatic(p_);
    DrawRadioStatus(PenOf(p_), p_.radio, p_.display);
    d_.modeAtKeyEntry = p_.settings.mapMode;
    return Step::Await;
  }

  // On the freshly drawn map, in this order: the SAA zone, stations,
  // locations and features, the ground track with the event scan, (the
  // roster), the node box.
  void DrawRectangularOverlays() {
    maps::SpacecraftCircle(p_, maps::kCircleForget, 0.0);
    maps::SelectMapWindow(p_);
    maps::DrawSaaZone(p_, p_.satellite.orbitState.altitudeNm);
    DrawStations(p_, p_.stations);
    DrawLocations(p_);
    maps::LeaveMapWindow(p_);
    DrawMapFeatures(p_);
    maps::DrawTrackRectangular(p_, d_.displayTime, maps::StartTrackEventScan(p_, d_.displayTime));
    RosterMarks(p_, kRosterFullDrawing);
    maps::DrawNodeBox(p_);
  }

  // The globe on the screen its set-up prepared; the time the drawing took is
  // kept for the panel.
  Step DrawGlobeFrame(double frameTime) {
    platform::Clock& computer = p_.platform.clock();
    const double started_s = computer.MonotonicSeconds();
    ClearGlobeArea(p_);
    maps::DrawGlobe(p_);
    if (d_.abortRequest) return AbortedDrawing();
    d_.displayTime = std::trunc(SecondsSinceEpoch(p_.clock, p_.satellite.elementSet));
    // Stations and locations, the ground track with the event scan, (the roster).
    DrawStations(p_, p_.stations);
    DrawLocations(p_);
    maps::SpacecraftCircle(p_, maps::kCircleForget, 0.0);
    maps::DrawTrackGlobe(p_, d_.displayTime, maps::StartTrackEventScan(p_, d_.displayTime));
    RosterMarks(p_, kRosterFullDrawing);
    d_.drawingSeconds = computer.MonotonicSeconds() - started_s;
    if (d_.motionMap) return FinishMotionFrame(frameTime);
    return FinishFrame();
  }

  // The model cannot reach the display time any more (the orbit has decayed
  // since the set-up): the decayed-satellite screen, then the main menu.
  Step Decayed() {
    ShowDecayedScreen(p_);
    return Step::Leave;
  }

  // ENTER stopped a drawing: back to the menu, or the end of a demonstration.
  Step AbortedDrawing() {
    if (d_.demonstrationMode == 2) throw platform::ExitRequest{0};
    return Step::Leave;
  }

  // The end of a motion-map frame: the moving marks at the frame's time and
  // the panel, then the finished page is shown and the next frame follows.
  Step FinishMotionFrame(double frameTime) {
    d_.displayTime = frameTime;
    if (!PropagateForDisplay(p_.satellite, p_.settings, d_.displayTime)) return Decayed();
    DrawTick();
    DrawPanelStatic(p_);
    RefreshPanelNow();
    ShowMotionFrame(p_.screen(), p_.geometry);
    d_.modeAtKeyEntry = p_.settings.mapMode;
    return Step::Poll;
  }

  Step AwaitNextSecond() {
    if (p_.clock.paused) return Step::Tick;
    if (std::fabs(d_.displayTime - d_.setUpTime) > kRedrawDriftSeconds) return Step::Restart;
    platform::Clock& computer = p_.platform.clock();
    if (d_.fastTime && p_.clock.timeStep > 1 && d_.tickDrawn) {
      const double second = std::floor(computer.Now().seconds);
      while (std::floor(computer.Now().seconds) == second) p_.platform.IdleUntil(platform::WakeUp::AtNextSecond(0.0));
      p_.clock.simulatedOffsetDays += (p_.clock.timeStep - 1) / 86400.0;
      core::SplitOffset(p_.clock);
      d_.tickDrawn = false;
    } else if (maps::IconBlinks(p_)) {
      const double t0 = computer.MonotonicSeconds();
      if (t0 - std::floor(t0) < 0.75) {
        while (computer.MonotonicSeconds() <= t0 + 0.5) {
          const std::string key = p_.platform.PollKeyUntil(platform::WakeUp::At(t0 + 0.5));
          if (!key.empty()) return HandleKey(key);
        }
        maps::SatelliteIcon(p_, maps::kIconErase);
      }
    }
    // A second that has already begun (fast time has just moved the clock on,
    // or the tick ran long) is not slept through: asleep until the program
    // clock's next second would make each of its seconds last two.
    bool secondBegun = false;
    if (!computer.IsVirtual()) {
      core::ReadClock(p_.clock, computer);
      secondBegun = p_.clock.localSeconds != d_.lastWholeSecond;
    }
    for (;;) {
      // Asleep until the program clock's next second unless a key comes first.
      const platform::WakeUp wake =
          secondBegun ? platform::WakeUp::Now() : platform::WakeUp::AtNextSecond(p_.clock.offsetSeconds);
      secondBegun = false;
      const std::string key = p_.platform.PollKeyUntil(wake);
      if (!key.empty()) return HandleKey(key);
      core::ReadClock(p_.clock, computer);
      if (p_.clock.localSeconds != d_.lastWholeSecond) break;
    }
    d_.lastWholeSecond = p_.clock.localSeconds;
    d_.displayTime = SecondsSinceEpoch(p_.clock, p_.satellite.elementSet);
    RaiseTicks(false);
    d_.displayDayCount = std::trunc(d_.displayTime / 86400.0);
    return Step::Tick;
  }

  Step TrackingTick() {
    // One propagation serves the whole step: the station search, the map rule
    // and the drawing all read this orbit state.
    if (!PropagateForDisplay(p_.satellite, p_.settings, d_.displayTime)) return Decayed();
    if (common::CentresOnStation(p_.settings.mapMode)) {
      const int nearest = NearestStation(p_.stations, p_.satellite.orbitState);
      if (nearest != d_.nearestStation) {
        d_.nearestStation = nearest;
        d_.nearestStationChosen = nearest >= 0;
        return Step::Restart;
      }
    }
    if (AutoMapChange()) return Step::Restart;
    PropagateRosterNow(false);
    DrawTick();
    if (p_.dataOutput.channel) {
      output::RunDataOutput(p_, output::kDataOutputWrite);
      if (!p_.dataOutput.channel) DrawDataOutputStopped(PenOf(p_), p_.geometry, p_.settings, p_.dataOutput.stoppedReason);
    }
    return p_.clock.paused ? Step::Pause : Step::Poll;
  }

  // The roster satellites at the display time; each has its own propagator,
  // so the current satellite's orbit state stays as it is.
  void PropagateRosterNow(bool horizonAngles) {
    const double julianDate = p_.satellite.elementSet.epochJulianDate + d_.displayTime / 86400.0;
    roster::PropagateRoster(p_.rosterTracking, p_.roster, p_.elementTexts, static_cast<long>(p_.satellite.elementSet.noradNumber),
                            p_.settings.targetCatalogueNumber, julianDate, horizonAngles);
  }

  // Needs the satellite propagated to the display time.
  void DrawTick() {
    d_.tickDrawn = true;
    if (p_.sky.shown && !d_.motionMap) {
      // The rotator is asked where it points as the targets go out: the cross
      // then shows this second's answer.
      PushRadioTargets(p_);
      DrawSkyTick(p_);
      RefreshPanelNow();
      return;
    }
    common::DisplayFeatures& f = p_.settings.features;
    if (f.nodeData > 0 && !common::IsGlobe(p_.settings.mapMode)) {
      const double launchOffset = p_.mission.launchTime > 0.0
                                      ? (p_.satellite.elementSet.epochJulianDate - p_.mission.launchTime) * 86400.0
                                      : 0.0;
      orbit::CheckNodeCrossing(p_.satellite.nodes, d_.displayTime, p_.satellite.orbitState.latitude, p_.satellite.orbitState.longitude,
                               CurrentOrbitNumber(), launchOffset);
    }
    if (!d_.motionMap) maps::SatelliteIcon(p_, maps::kIconErase);
    const bool circleMoves = d_.tenSecondTick && !d_.motionMap;
    const bool rosterMoves = !d_.motionMap && RosterMovesThisTick(p_.display, p_.machine);
    if (rosterMoves) RosterMarks(p_, kRosterErase);
    if (circleMoves) maps::SpacecraftCircle(p_, maps::kCircleErase, 0.0);
    maps::RecolourPassedTrack(p_, d_.displayTime);
    const common::ColourRole role = RefreshSky();
    if (circleMoves) maps::SpacecraftCircle(p_, maps::kCircleDraw, maps::SpacecraftCircleRadius(p_));
    if (rosterMoves) RosterMarks(p_, kRosterDrawAgain);
    if (d_.motionMap && d_.tenSecondTick && common::IsOn(p_.settings.features.spacecraftCircle))
      maps::DrawMotionMapCircle(p_, maps::SpacecraftCircleRadius(p_));
    maps::SatelliteIcon(p_, maps::kIconDraw, {p_.satellite.elementSet.satelliteName, p_.satellite.orbitState.latitude, p_.satellite.orbitState.longitude, role});
    if (!d_.motionMap) RefreshPanelNow();
    PushRadioTargets(p_);
  }

  // The panel's values, with the countdowns of the alarm check.
  void RefreshPanelNow() {
    core::PanelInputs inputs;
    inputs.orbitNumber = CurrentOrbitNumber();
    if (p_.settings.features.nodeData > 0) inputs.nodes = &p_.satellite.nodes;
    PutCountdowns(CheckEventAlarms(p_, d_.displayTime), inputs);
    inputs.lightingState = p_.satellite.lightingState;
    inputs.targetPosition_km = p_.rosterTracking.targetPosition_km;
    roster::RecordSatellitePosition(p_.roster, p_.elementTexts, static_cast<long>(p_.satellite.elementSet.noradNumber),
                                    p_.satellite.orbitState.latitude, p_.satellite.orbitState.longitude, true);
    inputs.observerDark =
        orbit::ObserverDark(p_.satellite.sun, p_.satellite.observer.geocentricLatitude_deg, p_.satellite.observer.longitude_deg);
    RefreshPanel(p_, inputs);
    DrawBigClock(p_);
  }

  // The sun's step of a tick: the sub-solar point (every tick with a
  // coprocessor, else on ten-second ticks), the terminator and sun marker on
  // ten-second ticks, and the lighting state that colours the icon.
  common::ColourRole RefreshSky() {
    if (!IsOn(p_.settings.features.terminator)) {
      p_.satellite.lightingState = orbit::kInShadow;  // not computed
      return maps::IconLightingRole(0, false);
    }
    const bool coprocessor = p_.machine.noCoprocessor == 0;
    const bool refresh = d_.tenSecondTick || d_.motionMap;
    const orbit::OrbitState& o = p_.satellite.orbitState;
    if (refresh || coprocessor) orbit::ComputeSun(o.julianDate, p_.satellite.sun);
    if (refresh) maps::RefreshTerminatorAndSunMarker(p_);
    p_.satellite.lightingState = coprocessor && p_.machine.adapter != common::Adapter::kCga
                           ? orbit::EclipseState(o, p_.satellite.sun)
                           : orbit::SimpleLit(p_.satellite.sun, o.latitude, o.longitude, o.radiusKm);
    return maps::IconLightingRole(p_.satellite.lightingState, true);
  }

  double CurrentOrbitNumber() const {
    return orbit::OrbitNumber(p_.satellite.orbitCount, p_.satellite.elementSet.revAtEpoch, d_.displayTime);
  }

  Step KeyPoll() {
    if (d_.demonstrationMode == 1) {
      // A demonstration goes straight into the motion map, whatever was typed.
      while (!p_.platform.PollKeyNoWait().empty()) {
      }
      d_.demonstrationMode = 2;
      return HandleKey(kDemonstrationKey);
    }
    // Between ticks the wait for the next second follows at once; the motion
    // map's frames keep the short poll that paces them.
    const std::string key =
        d_.motionMap ? p_.platform.PollKey() : p_.platform.PollKeyUntil(platform::WakeUp::Now());
    if (!key.empty()) return HandleKey(key);
    if (!d_.motionMap && !d_.redrawRequest) return Step::Await;
    // The motion map draws one frame after the other.
    d_.redrawRequest = false;
    return Step::Restart;
  }

  Step HandleKey(std::string_view keyView) {
    // CTRL-C leaves as ENTER does, and the main menu then quits as on ESC.
    const bool interrupt = keyView == platform::keys::kCtrlC;
    const std::string key(interrupt ? std::string_view(platform::keys::kEnter) : keyView);
    if (d_.demonstrationMode == 2 && (key == platform::keys::kEnter || key == platform::keys::kEscape)) {
      throw platform::ExitRequest{0};
    }
    const bool motionMap = d_.motionMap;
    const KeyOutcome outcome = display::HandleKey(p_, key);
    if (motionMap) RaiseTicks(false);
    switch (outcome) {
      case KeyOutcome::Leave:
        if (interrupt && !motionMap) d_.quitOnMainMenu = true;
        return Step::Leave;
      case KeyOutcome::Restart: return Step::Restart;
      case KeyOutcome::Pause: return EnterPause();
      case KeyOutcome::RefreshPanel:
        RefreshPanelNow();
        break;
      case KeyOutcome::MotionMap: StartMotionMap(p_); return Step::Restart;
      case KeyOutcome::Continue: break;
    }
    return Step::Await;
  }

  // Pause: the clock stands at the paused instant; "+", "=" and "-" step it by
  // the time step; ENTER goes on from the stepped instant.
  Step EnterPause() {
    common::ProgramClock& c = p_.clock;
    c.paused = true;
    pausedTimeStep_ = c.timeStep;
    pausedAlarms_ = p_.settings.features.alarms;
    p_.settings.features.alarms = common::Switch::kOff;
    d_.pausedAtInstant = c.localDate + c.localSeconds / 86400.0;
    DrawPauseNote(PenOf(p_), p_.geometry, p_.settings);
    if (d_.redrawRequest) {
      d_.redrawRequest = false;
      return Step::Restart;
    }
    return Step::Pause;
  }


  Step PauseLoop() {
    common::ProgramClock& c = p_.clock;
    for (;;) {
      if (d_.redrawRequest) {
        d_.redrawRequest = false;
        return Step::Restart;
      }
      // Nothing moves in a pause but what a key does.
      std::string key = p_.platform.PollKeyUntil({});
      if (key.empty()) continue;
      if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      if (key == platform::keys::kEnter) return LeavePause();
      if (key == platform::keys::kCtrlC) {
        // Out of the pause and out of the display, and the menu quits.
        LeavePause();
        d_.quitOnMainMenu = true;
        return Step::Leave;
      }
      // The help beside the globe has no room for the pause note: F1 waits there.
      if (key == platform::keys::kF1 && !common::IsGlobe(p_.settings.mapMode)) {
        TogglePanelHelp(p_);
        RefreshPanelNow();
        continue;
      }
      double step = 0.0;
      if (key == "+" || key == "=") step = c.timeStep;
      if (key == "-") step = -c.timeStep;
      if (key == "F" || key == platform::keys::kF4) NextTimeStep(p_);
      if (step == 0.0) continue;
      d_.displayTime += step;
      core::StepPausedClock(c, step);
      RaiseTicks(true);
      d_.pausedAtInstant = c.localDate + c.localSeconds / 86400.0;
      return Step::Tick;
    }
  }

  Step LeavePause() {
    common::ProgramClock& c = p_.clock;
    c.timeStep = pausedTimeStep_;
    p_.settings.features.alarms = pausedAlarms_;
    if (!common::IsGlobe(p_.settings.mapMode)) DrawLocationLine(p_);
    DrawTimeStepNote(PenOf(p_), p_.clock);
    c.paused = false;
    d_.fastTime = c.timeStep >= 2;
    // Steps in the pause may have crossed a change of summer time: the clock
    // goes on from the paused instant in UTC, not an hour beside it.
    const double pausedZoneOffset_s = c.zoneOffsetSeconds;
    core::ReadClock(c, p_.platform.clock());
    c.simulatedOffsetDays += d_.pausedAtInstant - (c.localDate + c.localSeconds / 86400.0) -
                             (pausedZoneOffset_s - c.zoneOffsetSeconds) / 86400.0;
    core::SplitOffset(c);
    DrawPanelStatic(p_);
    return Step::Await;
  }

  // The ten-second and minute ticks; stepping back in pause raises them too.
  void RaiseTicks(bool absolute) {
    auto since = [&](double mark) {
      const double dt = d_.displayTime - mark;
      return absolute ? std::fabs(dt) : dt;
    };
    if (since(d_.tenSecondMark) + 0.1 >= 10.0) {
      d_.tenSecondTick = true;
      d_.tenSecondMark = d_.displayTime;
      d_.minuteTick = since(d_.minuteMark) + 0.1 >= 60.0;
      if (d_.minuteTick) d_.minuteMark = d_.displayTime;
    } else {
      d_.tenSecondTick = false;
    }
  }

  int pausedTimeStep_ = 1;
  common::Switch pausedAlarms_ = common::Switch::kOn;

  void LeaveTracking() {
    d_.fastTime = false;
    if (p_.clock.paused) LeavePause();
    if (common::IsOn(p_.settings.printerLogging)) TogglePrinterLog(p_);
    EndMotionMap(p_);
    LeaveSkyView(p_);
    d_.abortRequest = false;
  }

  Program& p_;
  common::DisplayState& d_;
};

}  // namespace

void ResumeTracking(Program& program) {
  common::DisplayState& d = program.display;
  if (!program.frequencies.presetsLoaded) {
    // In text mode, before the display's screen is set up: a satellite with
    // several presets gets the list to choose from.
    display::LoadFrequencyPresets(program, std::lround(program.satellite.elementSet.noradNumber));
    d.frequencyPresetOffered = true;
  }
  SetUpRectangularScreen(program);
  core::PrintAt(program, 2, 2, common::ColourRole::kWhite, "Recalculating Map and Position data ...");
  core::ReadClock(program.clock, program.platform.clock());
  d.rememberedGlobeRadius = 150;
  program.satellite.nodes = orbit::NodeCrossings{};
  d.motionMap = false;
  d.pacificCentred = false;
  if (program.demonstrationRequested && d.demonstrationMode == 0) d.demonstrationMode = 1;
  output::RunDataOutput(program, output::kDataOutputResync);
  TrackingLoop(program).Run();
}

}  // namespace kalviro::display
