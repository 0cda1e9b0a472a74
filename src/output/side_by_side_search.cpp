#include "output/side_by_side_search.h"

#include <array>

#include "orbit/sgp4_batch.h"

namespace kalviro::output {

namespace {

struct Lane {
  ViewRequest request;
  std::optional<SearchTask<bool>> task;
  const orbit::PropagatorState* loaded = nullptr;  // whose constants the batch holds in this lane
};

// Starts tasks in the lane until one waits for a view check; false when none
// is left.
bool StartNext(Lane& lane, const std::function<std::optional<SearchTask<bool>>(ViewRequest&)>& next) {
  for (;;) {
    lane.task.reset();
    lane.request.waiting = false;
    // A new task's state may sit where the last one's did: load it again.
    lane.loaded = nullptr;
    lane.task = next(lane.request);
    if (!lane.task) return false;
    lane.task->Start();
    if (lane.request.waiting) return true;
  }
}

}  // namespace

void SearchSideBySide(const std::function<std::optional<SearchTask<bool>>(ViewRequest&)>& next) {
  std::array<Lane, orbit::kBatchLanes> lanes;
  orbit::PropagatorBatch batch;
  for (std::size_t k = 0; k < lanes.size(); ++k) {
    if (!StartNext(lanes[k], next)) break;
  }
  orbit::BatchLanes minutes{};
  orbit::BatchPositions out;
  std::array<orbit::PropagateResult, orbit::kBatchLanes> results{};
  for (;;) {
    bool waiting = false;
    for (std::size_t k = 0; k < lanes.size(); ++k) {
      ViewRequest& request = lanes[k].request;
      if (!request.waiting) {
        orbit::ClearBatchLane(batch, k);
        continue;
      }
      waiting = true;
      if (lanes[k].loaded != request.state) {
        orbit::SetBatchLane(batch, k, *request.set, *request.state);
        lanes[k].loaded = request.state;
      }
      minutes[k] = request.minutes;
    }
    if (!waiting) return;
    orbit::PropagateBatch(batch, minutes, out, results);
    for (std::size_t k = 0; k < lanes.size(); ++k) {
      ViewRequest& request = lanes[k].request;
      if (!request.waiting) continue;
      request.waiting = false;
      request.result = results[k];
      request.position = {out.x[k], out.y[k], out.z[k]};
      request.velocity = {out.vx[k], out.vy[k], out.vz[k]};
      request.resume.resume();
      if (!request.waiting) StartNext(lanes[k], next);
    }
  }
}

}  // namespace kalviro::output
