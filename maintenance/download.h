#pragma once
// Downloads of one file over HTTPS (or plain HTTP from this machine), with
// the rules that tell a real file from a server's error page.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/platform.h"

namespace maintenance {

// A short page with "<body>" in it: the server's error answer, not the file.
inline constexpr long kErrorPage = -1990;
// The address is not one the program downloads from; nothing was attempted.
inline constexpr long kAddressRefused = -1991;
// A file longer than this is taken as it is, "<body>" or not.
inline constexpr long kLongestErrorPage = 49999;
// An attempt that got at most this many bytes is repeated.
inline constexpr long kShortestDownload = 1000;
inline constexpr int kDownloadAttempts = 6;
inline constexpr std::size_t kDownloadChunk = 2048;

// HTTPS from anywhere; HTTP only from this machine (127.0.0.1, localhost,
// ::1). Any other scheme, or an address that does not parse, is refused.
bool DownloadAddressAllowed(std::string_view url);

// One attempt: the target is deleted, the body read in chunks and written
// whole to the target. Returns the target's length, or kErrorPage after
// deleting a short page that holds "<body>". Nothing received leaves no file
// and returns 0. Never throws.
long DownloadOnce(const std::string& url, const std::filesystem::path& target);

// The download routine: an attempt repeated while it returns at most
// kShortestDownload bytes and not kErrorPage, kDownloadAttempts in all,
// under the busy pointer. Returns the last attempt's result, or
// kAddressRefused for an address that is not allowed.
long Download(util::Platform& platform, const std::string& url,
              const std::filesystem::path& target);

// A small text (a checksum file): the body of a successful answer (HTTP
// status below 400) of at most `limit` bytes; empty on any failure.
std::optional<std::string> DownloadText(const std::string& url, std::size_t limit = 4096);

}  // namespace maintenance
