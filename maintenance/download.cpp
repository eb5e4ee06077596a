/*
 * Fetches files and texts over HTTP or HTTPS with libcurl. Every entry point first passes the
 * address through DownloadAddressAllowed, which accepts HTTPS to any host and plain HTTP only to
 * the loopback host. Transfer runs one request and collects the body in memory. DownloadOnce
 * writes that body to the target and classifies it by length, Download repeats DownloadOnce up to
 * kDownloadAttempts times, and DownloadText returns a body capped at a limit. The deleters free
 * the curl handle, the header list and the parsed address on every return.
 */
#include "maintenance/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <system_error>

namespace maintenance {
namespace {

constexpr const char* kAgent = "Tormo-Update/16.0";

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeadersDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct Body {
  std::string bytes;
  std::size_t limit = 0;  // 0: no limit
};

// The curl write callback: returning anything other than n aborts the transfer. With a limit of
// 100, 90 bytes held and a chunk of 20, 110 is over 100, so it returns 0 and `complete` ends
// false.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t n = size * count;
  if (body->limit != 0 && body->bytes.size() + n > body->limit) return 0;  // stops the transfer
  body->bytes.append(data, n);
  return n;
}

// tolower takes each character as unsigned char, so bytes above 127 are valid input; only ASCII
// letters change.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Runs one transfer into `body`; the HTTP status, or 0 when none came.
long Transfer(const std::string& url, Body& body, bool& complete) {
  complete = false;
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) return 0;
  CURL* c = curl.get();
  std::unique_ptr<curl_slist, HeadersDeleter> headers;
  // Always a fresh copy: no cached answer from a proxy on the way.
  curl_slist* list = curl_slist_append(nullptr, "Cache-Control: no-cache");
  list = curl_slist_append(list, "Pragma: no-cache");
  headers.reset(list);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, kAgent);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  // Only HTTP and HTTPS are allowed for the first request.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // A redirection never leaves HTTPS for plain HTTP.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(kDownloadChunk));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A connection that stalls for a minute counts as a broken one.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  const CURLcode code = curl_easy_perform(c);
  // `complete` is true only on CURLE_OK; the status is read even after a failure, and stays 0 when
  // no response came.
  complete = code == CURLE_OK;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

bool DownloadAddressAllowed(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return false;
  const std::string text(url);
  // An address curl cannot parse is refused.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return false;
  std::string s = Lower(scheme);
  curl_free(scheme);
  if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return false;
  std::string h = Lower(host);
  curl_free(host);
  // An address with no host is refused whatever its scheme.
  if (h.empty()) return false;
  if (s == "https") return true;
  if (s != "http") return false;
  // Loopback is accepted in both the bracketed and the bare IPv6 form.
  return h == "127.0.0.1" || h == "localhost" || h == "[::1]" || h == "::1";
}

long DownloadOnce(const std::string& url, const std::filesystem::path& target) {
  std::error_code ec;
  // The old target is removed first, so a failed attempt leaves no stale file.
  std::filesystem::remove(target, ec);
  if (!DownloadAddressAllowed(url)) return kAddressRefused;
  Body body;
  bool complete = false;
  Transfer(url, body, complete);
  if (body.bytes.empty()) return 0;
  {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(target, ec);
      return 0;
    }
  }
  const auto length = static_cast<long>(body.bytes.size());
  // A short body containing "<body>" is taken for an HTML error page and deleted; a body longer
  // than kLongestErrorPage is kept whatever it contains.
  if (length > kLongestErrorPage || body.bytes.find("<body>") == std::string::npos) return length;
  std::filesystem::remove(target, ec);
  return kErrorPage;
}

long Download(util::Platform& platform, const std::string& url,
              const std::filesystem::path& target) {
  if (!DownloadAddressAllowed(url)) return kAddressRefused;
  util::BusyPointer busy(platform);
  long result = 0;
  for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
    result = DownloadOnce(url, target);
    // Stops on a length above kShortestDownload or on an error page; otherwise it retries, and
    // after the last attempt returns that attempt's result.
    if (result > kShortestDownload || result == kErrorPage) break;
  }
  return result;
}

std::optional<std::string> DownloadText(const std::string& url, std::size_t limit) {
  if (!DownloadAddressAllowed(url)) return std::nullopt;
  Body body;
  body.limit = limit;
  bool complete = false;
  const long status = Transfer(url, body, complete);
  // A transfer cut off by the limit or by any error, or a status of 400 or above, gives no text.
  if (!complete || status >= 400) return std::nullopt;
  return body.bytes;
}

}  // namespace maintenance
