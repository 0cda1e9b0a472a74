#pragma once
// "kalviro ephemeris": positions of one satellite from an element file at
// regular times, as CSV, for scripts. Built on the same parser, propagator
// and frames as the displays.

#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <vector>

#include "orbit/earth_shape.h"
#include "orbit/script_arguments.h"

namespace kalviro::orbit {

struct EphemerisRequest {
  std::string tlePath;
  std::string selector;
  Instant start;
  double step_s = 0.0;
  long long count = 0;
  std::optional<ObserverGeometry> observer;
  bool precise = false;  // deep-space terms, ellipsoid observer, 2006 sidereal time
  bool help = false;     // "--help": nothing else was read
};

// The command's options and its "--help" text, made from them.
std::span<const common::OptionSpec> EphemerisOptionTable();
std::string EphemerisHelp();

// The request of the arguments, or nothing with the complaint in error.
std::optional<EphemerisRequest> ParseEphemerisArguments(const std::vector<std::string>& args, std::string& error);

// args: the words after "ephemeris". Returns the exit status: 0 when every
// line was written, 1 when the file or the set could not be used, the model
// could not compute a position or put the satellite inside the earth (decay;
// the lines before it stand), or the output could not be written (at once),
// 2 for bad arguments.
int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kalviro::orbit
