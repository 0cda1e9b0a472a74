// libFuzzer target: the platform's line reader on a real file gives exactly
// the lines of the bytes (LF or CR LF endings, a last line without an ending
// still a line, long lines cut), compared with a plain reference splitter.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace {

const std::string& WorkDirectory() {
  static const std::string directory = [] {
    const auto path = std::filesystem::temp_directory_path() / ("kalviro-line-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return directory;
}

std::vector<std::string> ReferenceLines(std::string_view text, std::size_t maxLength) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, maxLength));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kalviro::platform;
  if (size == 0) return 0;
  // The first byte chooses the line length limit; the rest is the file.
  const std::size_t maxLength = data[0] % 2 == 0 ? std::size_t{1} << 20 : data[0] / 2;
  const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string path = WorkDirectory() + "/lines.txt";
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    if (!content.empty() && ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
      std::abort();
    }
    ::close(fd);
  }
  Files files(WorkDirectory());
  const auto file = files.OpenForReading("LINES.TXT");  // found whatever the case
  if (!file) std::abort();
  if (file->Size() != content.size()) std::abort();
  std::vector<std::string> lines;
  std::string line;
  while (file->ReadLine(line, maxLength)) lines.push_back(line);
  if (lines != ReferenceLines(content, maxLength)) std::abort();
  // Record reads agree with the bytes wherever they start.
  const std::size_t offset = content.size() / 3;
  if (file->ReadAt(offset, 7) != content.substr(offset, 7)) std::abort();
  if (!file->ReadAt(content.size() + 5, 3).empty()) std::abort();
  const auto whole = files.ReadFile("lines.txt");
  if (!whole || *whole != content) std::abort();
  return 0;
}
