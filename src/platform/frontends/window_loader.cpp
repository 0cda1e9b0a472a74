#include "platform/frontends/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>
#include <system_error>

#include "platform/frontends/window/window_module.h"

namespace kalviro::platform {

namespace {

constexpr const char* kModuleName = "kalviro-window.so";

using MakeFunction = Frontend* (*)(std::string*, int);

std::filesystem::path ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

// Beside the program (a build tree), then where an installation keeps it.
std::vector<std::filesystem::path> Candidates() {
  const std::filesystem::path directory = ProgramDirectory();
  if (directory.empty()) return {};
  return {directory / kModuleName, directory.parent_path() / "lib" / "kalviro" / kModuleName};
}

}  // namespace

std::string WindowModulePath() {
  const auto candidates = Candidates();
  return candidates.empty() ? std::string(kModuleName) : candidates.front().string();
}

std::unique_ptr<Frontend> MakeWindowFrontend(std::string* error, int scale) {
  std::string failure = std::string("the window module ") + kModuleName + " was not found";
  for (const std::filesystem::path& candidate : Candidates()) {
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) continue;
    // Loaded for the rest of the process: the frontend's code lives in it, and
    // the few hundred kilobytes are not worth an unload on the way out.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* reason = dlerror();
      failure = "cannot load " + candidate.string() + ": " + (reason ? reason : "unknown reason");
      continue;
    }
    auto make = reinterpret_cast<MakeFunction>(dlsym(module, KALVIRO_WINDOW_ENTRY));
    if (!make) {
      failure = candidate.string() + " is not a window module";
      dlclose(module);
      continue;
    }
    return std::unique_ptr<Frontend>(make(error, scale));
  }
  if (error) *error = failure;
  return nullptr;
}

}  // namespace kalviro::platform
