#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the download tests: each path
// gets a fixed answer, every request is counted, and an answer may be cut
// short (the connection closes before the announced length).

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    // How many bytes of the body are sent before the connection closes;
    // the header still announces the whole length.
    std::size_t sent = std::string::npos;
  };

  LocalHttpServer();  // listens on a free port of 127.0.0.1
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Paths start with '/'. A path without an answer gets 404 and a short page.
  void Serve(const std::string& path, Answer answer);
  std::string Url(std::string_view path) const;
  int Requests(const std::string& path) const;
  int port() const { return port_; }

 private:
  void Run();
  void Handle(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> requests_;
  std::thread thread_;
};

}  // namespace testing_support
