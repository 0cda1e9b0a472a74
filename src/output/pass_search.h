#pragma once
// Passes of the loaded satellite over an observer: acquisition (AOS), maximum
// elevation and loss (LOS). A satellite is in view while the great-circle
// angle from the observer to the sub-satellite point is below the earth-central
// angle of the satellite's horizon on a sphere of 6378.135 km. Times lie on a
// grid of whole seconds from the search's start (in the precise mode: while the
// topocentric elevation from the WGS-84 observer is above 0); AOS is the first second in
// view, LOS the last, the maximum the highest elevation on the grid.
//
// The search is exact on that grid and still cheap. In view means
// f = cos(distance) - R / r > 0; each evaluation gives f and its rate, and with
// a bound on how fast the rate itself can change (from the orbit's size and
// shape) it knows how many seconds may be skipped without f changing sign. So
// no pass is jumped over, however short, and the steps shrink only where a
// pass begins or ends. Out of view, the observer's distance from the orbit's
// plane and the satellite's place in it skip further still (OutOfViewBound).
//
// Nothing after a decay of the orbit counts (see DecayWatch): a window that
// reaches it, or a pass that would end after it, ends the search as decayed.

#include <coroutine>
#include <functional>
#include <limits>
#include <vector>

#include "elements/element_set.h"
#include "orbit/decay_watch.h"
#include "orbit/earth_shape.h"
#include "orbit/frames.h"
#include "orbit/orbit_state.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4_batch.h"
#include "core/pass.h"
#include "output/pass_search_bounds.h"
#include "output/search_task.h"

namespace kalviro::output {

enum class PassSearchOutcome {
  found,         // pass holds the next pass
  windowEnded,   // no further AOS up to the window's end
  alwaysInView,  // in view for longer than the search may look: no AOS or LOS
  decayed,       // the orbit decays before the next LOS or the window's end (see Decay)
  modelFailed,   // the propagator could not compute the orbit (see failure)
  stopped,       // the caller's stop test said so
};

// Seconds the searches may look back before, and on after, the window.
inline constexpr double kPassSearchReach_s = 172800.0;

// Where a finder's propagations wait (view checks, the look angles and the
// elevation's rate at a pass's top, the decay watch's looks), to be computed
// together with those of other finders (SearchSideBySide): the time asked for,
// the set, and once computed the model's answer.
struct ViewRequest {
  bool waiting = false;
  double minutes = 0.0;
  const elements::ElementSet* set = nullptr;
  orbit::PropagatorState* state = nullptr;
  std::coroutine_handle<> resume;
  orbit::PropagateResult result = orbit::PropagateResult::ok;
  orbit::Vector3 position, velocity;
};

class PassFinder {
 public:
  // The observer's geodetic latitude is turned into a geocentric one here; its
  // elevation counts only for the look angles. A finder given a request is
  // driven through Search by whoever computes the request.
  PassFinder(const elements::ElementSet& set, orbit::PropagatorState& propagator,
             const orbit::ObserverGeometry& observer, ViewRequest* request = nullptr);

  // The first pass in view at or after `from` (a pass in view at `from` is
  // found whole, with its true, earlier AOS), provided its AOS is not later
  // than windowEnd. `from` fixes the grid of whole seconds. stop, when given,
  // is asked now and then during the search.
  PassSearchOutcome Next(double from_s, double windowEnd_s, core::Pass& pass, const std::function<bool()>& stop = {});
  // The same search as a task that waits at every view check in the request;
  // pass and stop must outlive it.
  SearchTask<PassSearchOutcome> Search(double from_s, double windowEnd_s, core::Pass& pass,
                                       const std::function<bool()>& stop);

  // Elevation and azimuth at t, as the displays compute them.
  bool LookAngles(double t_s, double& elevation_deg, double& azimuth_deg);

  orbit::PropagateResult Failure() const { return failure_; }
  // After decayed: when and why.
  const orbit::DecayWatch& Decay() const { return decay_; }
  long Evaluations() const { return evaluations_; }

 private:
  struct Sample {
    double t = 0.0;
    double f = 0.0;     // in view when above 0
    double rate = 0.0;  // df/dt, per second
    double outOfView_s = 0.0;  // out of view: seconds it stays so at least
    bool InView() const { return f > 0.0; }
  };
  enum class Walk { reached, failed, beyondReach, stopped };
  // A second of a pass (from its AOS) with the look angles there.
  struct Point {
    double t = 0.0, elevation = -91.0, azimuth = 0.0;
  };
  struct StateAwaiter;
  struct ViewAwaiter;
  struct DecayAwaiter;
  struct LookAwaiter;
  struct RateAwaiter;
  ViewAwaiter View(double t_s, Sample& sample);
  // The decay watch's look at at_s, on the way to knowing about t_s.
  DecayAwaiter DecayLook(double t_s, double at_s);
  // The look angles at aos_s + t into point, kept for the rest of the pass's
  // search when remember says so; false when the model failed.
  LookAwaiter Look(double aos_s, double t, Point& point, bool remember = true);
  // The sign of the elevation's rate at aos_s + t into rate (above 0: rising);
  // false when the model failed.
  RateAwaiter Rate(double aos_s, double t, double& rate);
  // The sidereal time t_s after the epoch, as the displays have it.
  double SiderealTime(double t_s) const;
  // Counts an evaluation; false (the failure kept) when the model failed.
  bool Counted(double t_s, orbit::PropagateResult result);
  bool LookFromState(double t_s, orbit::PropagateResult result, const orbit::Vector3& r, const orbit::Vector3& v,
                     Point& point);
  double RisingRate(double t_s, const orbit::Vector3& r, const orbit::Vector3& v) const;
  bool ViewFromState(double t_s, orbit::PropagateResult result, const orbit::Vector3& r, const orbit::Vector3& v,
                     Sample& sample);
  // From a sample, walks in direction dir (+1 or -1) to the first grid second
  // whose view differs, at most to limit_s or to where the orbit decays
  // before it (decayLimited then says so); at gets it.
  SearchTask<Walk> WalkToChange(Sample& at, int dir, double limit_s, bool& decayLimited,
                                const std::function<bool()>& stop);
  SearchTask<bool> FindMaximum(core::Pass& pass);
  // The highest second of [lo, hi] (from aos) where the elevation rises to
  // one maximum and falls again, into best when higher.
  SearchTask<bool> Golden(double aos_s, double lo, double hi, Point& best);
  // Narrows [lo, hi] (seconds from aos) around a single peak of the elevation
  // to the two seconds either side of it, by the sign of the elevation's
  // rate; false when the model failed at one of them.
  SearchTask<bool> NarrowToPeak(double aos_s, double& lo, double& hi);

  const elements::ElementSet& set_;
  orbit::PropagatorState& propagator_;
  orbit::ObserverGeometry observer_;
  orbit::OrbitState orbit_;
  orbit::LookLatitude lookLatitude_;
  double sinLat_ = 0.0, cosLat_ = 0.0, longitude_rad_ = 0.0;
  // The last sidereal time computed in full, and when.
  double siderealAt_s_ = std::numeric_limits<double>::quiet_NaN(), siderealThere_ = 0.0;
  // The orbit's bounds: turn rate of its direction (rad/s), perigee distance,
  // radial speed, eccentricity, and from them the bound on |d2f/dt2| (1/s^2).
  double turnRate_ = 0.0, rp_km_ = 0.0, radialRate_km_s_ = 0.0, e_ = 0.0;
  double curvature_ = 0.0;
  OutOfViewBound outOfView_;
  // The sphere's radius, or in the precise mode the horizon plane's distance
  // from the earth's centre.
  double horizon_km_ = orbit::kEarthRadius_km;
  orbit::PropagateResult failure_ = orbit::PropagateResult::ok;
  double failedAt_s_ = 0.0;
  orbit::DecayWatch decay_;
  long evaluations_ = 0;
  std::vector<Point> seen_;  // the look angles of the pass being searched
  ViewRequest* request_ = nullptr;
};

}  // namespace kalviro::output
