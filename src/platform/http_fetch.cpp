/*
 * Performs one blocking HTTP or HTTPS GET through a libcurl that is opened at run time, not
 * linked. HttpGet obtains the function table from LoadCurl, sets up an easy handle and runs it.
 * While it runs, libcurl calls back into ReceiveBody and ReportProgress, which share a Transfer
 * with HttpGet and note there why they stopped a download. HttpGet then turns those notes,
 * libcurl's result code and the HTTP status, in that order, into one outcome or an error text.
 */
#include "platform/http_fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace kalviro::platform {

namespace {

// The few entry points we use, looked up once in the shared library.
struct Curl {
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLcode (*globalInit)(long) = nullptr;
  std::string loadError;

  bool Ready() const { return loadError.empty(); }
};

// F is deduced from the field passed in, so the untyped address from dlsym takes exactly that
// field's signature.
template <typename F>
bool Bind(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(dlsym(library, name));
  return into != nullptr;
}

// The static is filled on the first call, and concurrent first callers wait for it. A failure is
// kept as well, so later calls report the same loadError without trying again. The library stays
// open because the table points into it.
const Curl& LoadCurl() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      c.loadError = "libcurl is not installed (Debian package libcurl4)";
      return c;
    }
    const bool bound = Bind(library, "curl_easy_init", c.easyInit) &&
                       Bind(library, "curl_easy_setopt", c.easySetopt) &&
                       Bind(library, "curl_easy_perform", c.easyPerform) &&
                       Bind(library, "curl_easy_getinfo", c.easyGetinfo) &&
                       Bind(library, "curl_easy_cleanup", c.easyCleanup) &&
                       Bind(library, "curl_easy_strerror", c.easyStrerror) &&
                       Bind(library, "curl_global_init", c.globalInit);
    if (!bound) {
      // globalInit is called only once every name is bound; before that its pointer may still be
      // null.
      c.loadError = "libcurl is too old or damaged (a function is missing)";
    } else if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      c.loadError = "libcurl could not be initialised";
    }
    return c;
  }();
  return curl;
}

// With the default total of 300 seconds libcurl's own limit becomes 302, so ReportProgress
// normally stops the transfer first and sets pastDeadline.
constexpr long kDeadlineMarginS = 2;

// Lives on HttpGet's stack, which is enough because easyPerform returns only after the last
// callback. The two flags keep the reason for a stop, which libcurl's result code alone would not
// tell.
struct Transfer {
  const HttpRequest* request = nullptr;
  HttpResponse* response = nullptr;
  std::chrono::steady_clock::time_point deadline;
  bool tooLarge = false;
  bool pastDeadline = false;
};

// The limit is checked before appending, so the body never grows past maxBytes. With a limit of
// 100 and 90 bytes held, a chunk of 10 is accepted and one of 11 is refused whole.
std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.response->body.size() + bytes > transfer.request->maxBytes) {
    transfer.tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer.response->body.append(data, bytes);
  return bytes;
}

// libcurl calls this at least about once a second even while nothing
// arrives, so the deadline is kept to about a second.
int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (std::chrono::steady_clock::now() >= transfer.deadline) {
    transfer.pastDeadline = true;
    return 1;  // makes libcurl stop the transfer
  }
  if (transfer.request->progress && received > 0) {
    transfer.request->progress(static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total));
  }
  return 0;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 give where char is signed.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The first variable that is set and not empty wins; nullptr leaves libcurl's default store in
// place.
const char* CertificateBundle() {
  for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
  HttpResponse response;
  const Curl& curl = LoadCurl();
  if (!curl.Ready()) {
    response.error = curl.loadError;
    return response;
  }
  CURL* handle = curl.easyInit();
  if (handle == nullptr) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  Transfer transfer{&request, &response,
                    std::chrono::steady_clock::now() + std::chrono::seconds(request.totalTimeoutSeconds)};
  char errorText[CURL_ERROR_SIZE] = {};
  const std::string userAgent = "kalviro (two-line element update)";
  // These calls go through a variadic pointer, so nothing converts the arguments: numbers must
  // already be long, or curl_off_t for the LARGE options, hence the L suffixes and casts.
  curl.easySetopt(handle, CURLOPT_URL, request.url.c_str());
  curl.easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl.easySetopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl.easySetopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
  // libcurl's own limit only backs up the deadline of ReportProgress, which says why.
  curl.easySetopt(handle, CURLOPT_TIMEOUT, static_cast<long>(request.totalTimeoutSeconds) + kDeadlineMarginS);
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.easySetopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallTimeoutSeconds));
  curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, &ReceiveBody);
  curl.easySetopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl.easySetopt(handle, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
  curl.easySetopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Progress callbacks are off by default; without this ReportProgress would never run.
  curl.easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (const char* bundle = CertificateBundle()) curl.easySetopt(handle, CURLOPT_CAINFO, bundle);
  if (request.ifModifiedSince > 0) {
    curl.easySetopt(handle, CURLOPT_TIMECONDITION, static_cast<long>(CURL_TIMECOND_IFMODSINCE));
    curl.easySetopt(handle, CURLOPT_TIMEVALUE_LARGE, static_cast<curl_off_t>(request.ifModifiedSince));
  }

  const CURLcode code = curl.easyPerform(handle);
  curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
  char* finalUrl = nullptr;
  // The strings returned here belong to the handle, so they are copied before easyCleanup frees
  // them.
  if (curl.easyGetinfo(handle, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl != nullptr) {
    response.finalUrl = finalUrl;
  }
  char* contentType = nullptr;
  if (curl.easyGetinfo(handle, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr) {
    response.contentType = Lower(contentType);
  }
  curl.easyCleanup(handle);

  // The flags come before the result code, since a stop by either callback also makes easyPerform
  // fail. HTTP errors such as 404 still give CURLE_OK, so the status is tested afterwards. Error
  // branches set only the text, as outcome starts as Failed.
  if (transfer.pastDeadline) {
    response.error = "the file had not arrived whole after " + std::to_string(request.totalTimeoutSeconds) +
                     " seconds (" + std::to_string(response.body.size()) + " bytes)";
  } else if (transfer.tooLarge) {
    response.error = "the file is larger than " + std::to_string(request.maxBytes >> 20) + " MB";
  } else if (code != CURLE_OK) {
    response.error = errorText[0] != '\0' ? errorText : curl.easyStrerror(code);
    if (code == CURLE_PARTIAL_FILE) response.error = "the transfer was cut short (" + response.error + ")";
  } else if (response.status == 304) {
    response.outcome = HttpResponse::Outcome::NotModified;
  } else if (response.status >= 400) {
    response.error = "the server answered HTTP " + std::to_string(response.status);
  } else if (response.status < 200 || response.status >= 300) {
    response.error = "unexpected HTTP status " + std::to_string(response.status);
  } else {
    response.outcome = HttpResponse::Outcome::Body;
  }
  // Drops partial data and error pages, and only now because the deadline message above reports
  // the body's size.
  if (response.outcome != HttpResponse::Outcome::Body) response.body.clear();
  return response;
}

}  // namespace kalviro::platform
