#pragma once
// An element file held in memory, read line by line as the platform's files
// are: LF or CR LF endings, a last line without an ending still a line.

#include <string>
#include <utility>

#include "platform/files.h"

namespace kalviro::testing {

class StringInputFile : public platform::InputFile {
 public:
  explicit StringInputFile(std::string content) : content_(std::move(content)) {}
  bool ReadLine(std::string& line, std::size_t maxLength = 1 << 20) override {
    if (position_ >= content_.size()) return false;
    std::size_t end = content_.find('\n', position_);
    if (end == std::string::npos) end = content_.size();
    line = content_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxLength) line.resize(maxLength);
    position_ = end + 1;
    return true;
  }
  std::string ReadAt(std::uint64_t offset, std::size_t count) override {
    if (offset >= content_.size()) return {};
    return content_.substr(static_cast<std::size_t>(offset), count);
  }
  std::uint64_t Size() override { return content_.size(); }

 private:
  std::string content_;
  std::size_t position_ = 0;
};

}  // namespace kalviro::testing
