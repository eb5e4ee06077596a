/*
 * Tests Download against a local HTTP server that serves set responses and counts requests, using
 * a platform that records each busy-pointer change. Download returns the number of bytes written,
 * or one of the codes kErrorPage and kAddressRefused. The file also checks the address filter
 * DownloadAddressAllowed, Sha256 both in one call and fed in pieces, and PublishedDigest, which
 * takes a digest out of a published checksum text.
 */
#include "maintenance/download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/sha256.h"
#include "tests/maintenance/backup_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/local_http_server.h"

namespace {

namespace fs = std::filesystem;
using backup_test::ReadAll;
using testing_support::LocalHttpServer;

// Remembers every change of the busy pointer.
class PointerPlatform : public testing_support::FakePlatform {
 public:
  using FakePlatform::FakePlatform;
  // Records the change instead of applying it, so a test can check the exact on/off order.
  void SetBusyCursor(bool busy) override { pointer.push_back(busy); }
  std::vector<bool> pointer;
};

class DownloadTest : public ::testing::Test {
 protected:
  fs::path Target() const { return temp / "program" / "file.download"; }

  testing_support::TempFolder temp;
  PointerPlatform platform{temp.path()};
  LocalHttpServer server;
};

TEST_F(DownloadTest, AShortPageWithABodyIsTheServersErrorAndIsNotRetried) {
  server.Serve("/tormo", {200, "<html><head></head><body>Not here</body></html>"});
  // A short HTML page with a body counts as the server's error page: nothing is written and no
  // retry is made.
  EXPECT_EQ(maintenance::Download(platform, server.Url("/tormo"), Target()),
            maintenance::kErrorPage);
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_EQ(server.Requests("/tormo"), 1);
}

TEST_F(DownloadTest, ATruncatedBodyIsRetriedSixTimesInAll) {
  server.Serve("/tormo", {200, std::string(5000, 'x'), 500});
  // The body stops after 500 of its 5000 bytes. Every attempt fails the same way, and the count
  // returned is that of the last attempt.
  EXPECT_EQ(maintenance::Download(platform, server.Url("/tormo"), Target()), 500);
  EXPECT_EQ(server.Requests("/tormo"), maintenance::kDownloadAttempts);
  // The short file stays for the caller's size check to reject.
  EXPECT_EQ(fs::file_size(Target()), 500u);
}

TEST_F(DownloadTest, AGoodFileIsWrittenWholeUnderTheBusyPointer) {
  struct Case {
    const char* name;
    std::string body;
  };
  std::string binary;
  // 131 is odd, so i*131 mod 256 runs through all 256 byte values, zero included, in every 256
  // bytes.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 131) % 256);
  // Longer than any error page: "<body>" in it does not matter.
  const std::string longPage = "<html><body>" + std::string(50000, 'p') + "</body></html>";
  const Case cases[] = {{"binary", binary}, {"long page", longPage}, {"small", std::string(1500, 'q')}};
  for (const Case& c : cases) {
    platform.pointer.clear();
    server.Serve("/f", {200, c.body});
    const int before = server.Requests("/f");
    EXPECT_EQ(maintenance::Download(platform, server.Url("/f"), Target()),
              static_cast<long>(c.body.size()))
        << c.name;
    EXPECT_EQ(ReadAll(Target()), c.body) << c.name;
    EXPECT_EQ(server.Requests("/f"), before + 1) << c.name;
    // The busy pointer goes on once and off once per download.
    EXPECT_EQ(platform.pointer, (std::vector<bool>{true, false})) << c.name;
  }
}

TEST_F(DownloadTest, OnlyHttpsOrPlainHttpFromThisMachineIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://updates.example.org/tormo", true},
      {"HTTPS://updates.example.org/tormo", true},
      {"http://127.0.0.1:8080/tormo", true},
      {"http://localhost/tormo", true},
      {"http://[::1]:81/tormo", true},
      {"http://updates.example.org/tormo", false},
      {"http://127.0.0.1.example.org/tormo", false},
      {"http://10.0.0.5/tormo", false},
      {"ftp://127.0.0.1/tormo", false},
      {"file:///etc/passwd", false},
      {"not an address", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maintenance::DownloadAddressAllowed(c.url), c.allowed) << c.url;
  }
  // A refused address is not even tried, and an old file stays untouched.
  backup_test::WriteAll(Target(), "old");
  EXPECT_EQ(maintenance::Download(platform, "http://updates.example.org/tormo", Target()),
            maintenance::kAddressRefused);
  // A refused address returns kAddressRefused before any request or busy pointer, and the existing
  // target keeps its bytes.
  EXPECT_EQ(ReadAll(Target()), "old");
  EXPECT_TRUE(platform.pointer.empty());
}

TEST(Sha256, KnownDigests) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // The empty input and the 1,000,000-byte input cover the zero-length and the many-block cases.
    EXPECT_EQ(maintenance::Sha256Hex(c.input), c.digest) << c.input.size();
  }
  // Fed in pieces of odd sizes, the same digest.
  maintenance::Sha256 pieces;
  const std::string text(1000, 'z');
  // 1000 bytes taken in 37-byte pieces gives 27 full pieces and a last piece of 1 byte. None of
  // these line up with 64-byte blocks, so Add must buffer across block edges.
  for (std::size_t at = 0; at < text.size(); at += 37) pieces.Add(std::string_view(text).substr(at, 37));
  EXPECT_EQ(pieces.HexDigest(), maintenance::Sha256Hex(text));
}

TEST(Sha256, PublishedDigestReadsSha256sumLinesAndBareDigests) {
  const std::string hex = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    std::string text;
    std::optional<std::string> digest;
  };
  const Case cases[] = {
      {hex + "  tormo\n", hex},
      {hex + " *tormo\r\n", hex},
      {hex, hex},
      {"\n  " + upper + "\n", hex},
      {hex.substr(1), std::nullopt},
      {hex + "0  tormo", std::nullopt},
      {"g" + hex.substr(1), std::nullopt},
      {"<html><body>not found</body></html>", std::nullopt},
      {"", std::nullopt},
  };
  // Accepted: a 64-digit hex digest after any leading whitespace, followed by two spaces and a
  // name, by space-star and a name, or by nothing; upper case comes back lower case. Refused: 63
  // digits, 65 digits, a non-hex character, an HTML page and empty text.
  for (const Case& c : cases) EXPECT_EQ(maintenance::PublishedDigest(c.text), c.digest) << c.text;
}

}  // namespace
