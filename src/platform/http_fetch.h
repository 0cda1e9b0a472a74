#pragma once
// One HTTP or HTTPS GET through libcurl, which is loaded only when a download is
// asked for: the display never pays for the thirty-odd libraries behind it.

#include <cstdint>
#include <functional>
#include <string>

namespace kalviro::platform {

struct HttpRequest {
  std::string url;
  // Unix time of the copy we hold; the server answers 304 when it has nothing newer.
  std::int64_t ifModifiedSince = 0;
  int connectTimeoutSeconds = 15;
  // Give up when less than one byte a second has arrived for this long.
  int stallTimeoutSeconds = 30;
  // The whole transfer, connecting included, ends within this however the
  // bytes arrive: a body that trickles in faster than the stall limit still stops.
  int totalTimeoutSeconds = 300;
  std::uint64_t maxBytes = 64u << 20;
  // Called as data arrives: bytes so far and the announced total (0: unknown).
  std::function<void(std::uint64_t received, std::uint64_t total)> progress;
};

struct HttpResponse {
  enum class Outcome { Body, NotModified, Failed };
  Outcome outcome = Outcome::Failed;
  long status = 0;          // the last HTTP status seen (after redirects)
  std::string body;
  std::string contentType;  // as the server sent it, lower-cased
  std::string finalUrl;     // where the redirects ended
  std::string error;        // why it failed, in words for the user
};

// Follows redirects (http and https only), honours the proxy variables and the
// system's certificate store (CURL_CA_BUNDLE or SSL_CERT_FILE name another one).
// An HTTP status of 400 or above, a cut or oversized body, or any transport
// failure is Failed with its reason.
[[nodiscard]] HttpResponse HttpGet(const HttpRequest& request);

}  // namespace kalviro::platform
