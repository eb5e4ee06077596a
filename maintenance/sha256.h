#pragma once
// SHA-256 of files and byte strings, and the check of a file against a
// published checksum ("hex  name" as sha256sum writes it, or the bare hex).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace maintenance {

class Sha256 {
 public:
  Sha256();
  void Add(const void* data, std::size_t size);
  void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const std::uint8_t* block);
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;
};

std::string Sha256Hex(std::string_view bytes);
// Empty when the file cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);

// The digest a checksum file announces: its first word when that is 64 hex
// digits (either case), in lower case; empty when the text holds none.
std::optional<std::string> PublishedDigest(std::string_view checksumText);

}  // namespace maintenance
