#pragma once
// The paths menu (main menu F7 and the first-run set-up): the element, map
// database and outside-program directories and the station, features label
// and city file names.

#include <string>

#include "core/program.h"

namespace kalviro::shell {

// Until ENTER. The caller reloads the station table afterwards.
void PathsMenu(core::Program& program);

// A typed file name as the setting holds it: upper case, with the default
// extension when it has none.
std::string FileEntryText(const std::string& typed, const std::string& defaultExtension);
// A typed directory as the setting holds it: upper case, ending in a separator,
// and with the start-up drive in front when it names none.
std::string DirectoryEntryText(const std::string& typed, const std::string& startupDrive);

}  // namespace kalviro::shell
