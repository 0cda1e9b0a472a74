#pragma once
// ISS and HST as the bundled element file holds them (epochs 20 January
// 2018), in the form the roster keeps element sets: name, line 1, line 2.

#include "common/settings.h"

namespace kalviro::testing {

inline const common::ElementSetText kIssText{"ISS (ZARYA)    ",
                                            "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                                            "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"};
inline const common::ElementSetText kHstText{"HST            ",
                                            "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991",
                                            "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135"};

}  // namespace kalviro::testing
