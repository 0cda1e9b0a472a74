#pragma once
// Fuzz input as command-line words: the bytes split at NUL, the first word
// standing for the program name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalviro::fuzzing {

inline std::vector<std::string> WordsSplitAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.emplace_back();
    } else {
      words.back() += static_cast<char>(data[i]);
    }
  }
  return words;
}

}  // namespace kalviro::fuzzing
