#pragma once
// Snapshots compared with committed golden files: text screens and dumps line
// by line, pictures by their decoded pixels. A missing golden file is written
// as a candidate and the test fails (look at it, then commit it); a mismatch
// writes NAME-ACTUAL.ext beside the golden file and names the first
// difference (line and column, or pixel).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render.h"

namespace kalviro::testing {

inline std::string ReadGoldenFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteGoldenFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::filesystem::path ActualCopyOf(const std::filesystem::path& golden) {
  return golden.parent_path() / (golden.stem().string() + "-ACTUAL" + golden.extension().string());
}

// True when there is a golden file to compare with; otherwise the candidate
// is written and the failure recorded.
inline bool HaveGolden(const std::filesystem::path& golden, const std::string& candidate) {
  if (std::filesystem::exists(golden)) return true;
  std::filesystem::create_directories(golden.parent_path());
  WriteGoldenFile(golden, candidate);
  ADD_FAILURE() << "no golden file " << golden << ": wrote a candidate; check it and commit it";
  return false;
}

inline void ExpectGoldenText(const std::filesystem::path& golden, const std::string& actual) {
  if (!HaveGolden(golden, actual)) return;
  const std::string want = ReadGoldenFile(golden);
  if (want == actual) return;
  const std::filesystem::path copy = ActualCopyOf(golden);
  WriteGoldenFile(copy, actual);
  std::istringstream a(actual), b(want);
  std::string got, expected;
  int line = 1;
  for (;;) {
    const bool moreGot = static_cast<bool>(std::getline(a, got));
    const bool moreWant = static_cast<bool>(std::getline(b, expected));
    if (!moreGot) got.clear();
    if (!moreWant) expected.clear();
    if ((!moreGot && !moreWant) || got != expected) break;
    ++line;
  }
  std::size_t column = 0;
  while (column < got.size() && column < expected.size() && got[column] == expected[column]) ++column;
  ADD_FAILURE() << golden.filename().string() << ": first difference at line " << line << ", byte " << column + 1
                << "\n  golden: " << expected << "\n  actual: " << got << "\n(see " << copy << ")";
}

// Screen rows as a text file, one line each.
inline void ExpectGoldenText(const std::filesystem::path& golden, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  ExpectGoldenText(golden, text);
}

inline void ExpectGoldenImage(const std::filesystem::path& golden, const platform::RenderedImage& image) {
  if (!HaveGolden(golden, platform::EncodePng(image))) return;
  const platform::RenderedImage want = platform::DecodePng(ReadGoldenFile(golden));
  std::string difference;
  if (want.width_px != image.width_px || want.height_px != image.height_px) {
    difference = "size " + std::to_string(image.width_px) + "x" + std::to_string(image.height_px) + ", golden " +
                 std::to_string(want.width_px) + "x" + std::to_string(want.height_px);
  } else {
    const auto width = static_cast<std::size_t>(image.width_px);
    for (std::size_t i = 0; i < image.rgb.size() && difference.empty(); ++i) {
      if (image.rgb[i] == want.rgb[i]) continue;
      std::ostringstream s;
      s << "first difference at pixel (" << i % width << ", " << i / width << "): " << std::hex << image.rgb[i]
        << ", golden " << want.rgb[i];
      difference = s.str();
    }
  }
  if (difference.empty()) return;
  const std::filesystem::path copy = ActualCopyOf(golden);
  WriteGoldenFile(copy, platform::EncodePng(image));
  ADD_FAILURE() << golden.filename().string() << ": " << difference << " (see " << copy << ")";
}

}  // namespace kalviro::testing
