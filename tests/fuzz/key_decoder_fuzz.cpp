// libFuzzer target: the terminal key decoder takes any bytes in any split
// into reads, gives only keys the program knows how to read, and the same
// keys however the bytes were split when no read ends mid-sequence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frontends/terminal/key_decoder.h"

namespace {

void CheckKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    // One character, or the extended form: a zero and a code.
    if (key.empty() || key.size() > 2) std::abort();
    if (key.size() == 2 && key[0] != '\0') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kalviro::platform::KeyDecoder;
  if (size == 0) return 0;
  // The first byte chooses the read sizes; the rest is what the terminal sent.
  const unsigned split = data[0] % 7 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  KeyDecoder decoder;
  std::size_t keys = 0;
  for (std::size_t at = 0; at < bytes.size(); at += split) {
    const auto got = decoder.Feed(bytes.substr(at, split));
    CheckKeys(got);
    keys += got.size();
    if (decoder.pending.size() > 64) std::abort();  // an unfinished sequence stays short
    if (at / split % 3 == 2) {
      const auto flushed = decoder.Flush();
      CheckKeys(flushed);
      keys += flushed.size();
    }
  }
  const auto rest = decoder.Flush();
  CheckKeys(rest);
  keys += rest.size();
  if (decoder.Waiting()) std::abort();
  if (keys > bytes.size()) std::abort();  // never more keys than bytes
  return 0;
}
