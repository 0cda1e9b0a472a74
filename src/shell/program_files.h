#pragma once
// The files the program keeps for itself in its start-up directory (settings,
// mission, maps, stations, cities, features, presets): what "kalviro update"
// must never write element sets over.

#include <vector>

#include "elements/element_update_command.h"

namespace kalviro::shell {

const std::vector<elements::ProgramFile>& ProgramOwnFiles();

}  // namespace kalviro::shell
