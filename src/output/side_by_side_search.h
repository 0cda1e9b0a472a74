#pragma once
// The pass searches of several sets side by side: each lane runs one task at
// a time, whose finder's view checks wait in the lane's request; when every
// lane waits (or has no task left), one batch propagation answers them all and
// the tasks go on. Each task's results are those it would have alone.

#include <functional>
#include <optional>

#include "output/pass_search.h"
#include "output/search_task.h"

namespace kalviro::output {

// next gives a lane its next task, built on finders given that lane's
// request, or nothing when no task is left. Returns when every task has ended.
void SearchSideBySide(const std::function<std::optional<SearchTask<bool>>(ViewRequest&)>& next);

}  // namespace kalviro::output
