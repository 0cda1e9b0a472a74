#pragma once
// Turns the bytes a terminal sends into the program's keys: escape sequences of
// the common terminals for the function and cursor keys, CR/LF as ENTER, DEL/BS
// as BACKSPACE, UTF-8 as code page 437. A sequence may arrive split over several
// reads; what is left incomplete waits until more bytes come or the caller,
// having waited long enough, flushes it (that is how a lone ESC becomes the ESC key).

#include <string>
#include <string_view>
#include <vector>

namespace kalviro::platform {

struct KeyDecoder {
  std::string pending;  // bytes of an incomplete sequence

  // Keys completed by these bytes, in order.
  std::vector<std::string> Feed(std::string_view bytes);
  // No more bytes arrived in time: a waiting ESC is the ESC key and the bytes
  // after it are typed characters.
  std::vector<std::string> Flush();
  bool Waiting() const { return !pending.empty(); }
};

// How long a lone ESC waits for the rest of a sequence before it counts as ESC.
inline constexpr int kEscapeTimeoutMs = 30;

}  // namespace kalviro::platform
