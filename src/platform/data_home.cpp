#include "platform/data_home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kalviro::platform {

namespace fs = std::filesystem;

namespace {

// The file that marks a data directory as ours (every install has the maps).
constexpr const char* kDataMarker = "EARTH4.MCX";
// Written into the user's directory once seeding has finished: later starts
// copy nothing, so a file the user deleted on purpose stays deleted.
constexpr const char* kSeededMarker = ".kalviro-seeded";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string InstalledDataBesideProgram() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path data = program.parent_path().parent_path() / "share" / "kalviro";
  return fs::exists(data / kDataMarker, ec) ? data.string() : std::string();
}

std::string UserDataDirectory() {
  std::string base = Environment("XDG_DATA_HOME");
  if (base.empty() || base.front() != '/') {
    const std::string home = Environment("HOME");
    if (home.empty()) return {};
    base = home + "/.local/share";
  }
  return base + "/kalviro";
}

}  // namespace

std::string SeedDataDirectory(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return "cannot make " + to + ": " + ec.message();
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path target = fs::path(to) / entry.path().filename();
    if (fs::exists(fs::symlink_status(target, ec))) continue;  // the user's file stays
    // Copied under a temporary name first, so a kill never leaves half a file
    // under a name the next start would take as complete.
    const fs::path temporary = fs::path(to) / ("." + entry.path().filename().string() + ".seed" +
                                                std::to_string(::getpid()));
    fs::copy_file(entry.path(), temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temporary, target, ec);
    if (ec) {
      fs::remove(temporary);
      return "cannot copy " + entry.path().filename().string() + " into " + to + ": " + ec.message();
    }
  }
  return ec ? "cannot read " + from + ": " + ec.message() : std::string();
}

DataHome ChooseDataHome(const std::string& given, const std::string& installedData) {
  DataHome home;
  if (!given.empty()) {
    home.directory = given;
    return home;
  }
  if (const std::string env = Environment("KALVIRO_HOME"); !env.empty()) {
    home.directory = env;
    return home;
  }
  const std::string data = installedData.empty() ? InstalledDataBesideProgram() : installedData;
  const std::string user = data.empty() ? std::string() : UserDataDirectory();
  if (user.empty()) {
    home.directory = ".";
    return home;
  }
  home.directory = user;
  std::error_code ec;
  const fs::path marker = fs::path(user) / kSeededMarker;
  if (fs::exists(marker, ec)) return home;
  home.seededFrom = data;
  home.error = SeedDataDirectory(data, user);
  if (home.error.empty()) {
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
  return home;
}

}  // namespace kalviro::platform
