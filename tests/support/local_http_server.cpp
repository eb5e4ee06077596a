/*
 * Runs a single-threaded HTTP responder on the loopback address for tests. The constructor binds a
 * port the kernel chooses and starts Run on a background thread. Run accepts one connection at a
 * time and passes it to Handle, which reads the request head, takes the target path, counts it,
 * and replies with the answer registered by Serve or a 404 page. Serve and Requests share answers_
 * and requests_ with that thread under mutex_. The destructor sets stopping_ and shuts the
 * listener down so the blocked accept returns, then joins the thread.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  // If either bind or listen fails, the socket is closed before throwing, so a failed constructor
  // leaves no descriptor open.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    ::close(listener_);
    throw std::runtime_error("bind");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // The thread starts last, after listener_ is listening and port_ is known, because Run uses
  // listener_ at once.
  thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
  // stopping_ must be set before the shutdown, so that the failed accept in Run sees it and
  // returns instead of retrying.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
  // The join comes before close, so the thread can never call accept on a descriptor number that
  // has already been released.
  thread_.join();
  ::close(listener_);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex_);
  // A later call for the same path replaces the earlier answer.
  answers_[path] = std::move(answer);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = requests_.find(path);
  // Uses find rather than operator[], so a path that was never requested reads 0 and adds no
  // entry.
  return it == requests_.end() ? 0 : it->second;
}

void LocalHttpServer::Run() {
  while (!stopping_) {
    // Connections are served one after another; a second client waits in the backlog until Handle
    // returns and the first is closed.
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (stopping_) return;
      // Other accept failures are retried while the server is running.
      continue;
    }
    Handle(connection);
    ::close(connection);
  }
}

void LocalHttpServer::Handle(int connection) {
  std::string request;
  char buffer[4096];
  // Reads until the blank line that ends the headers, or until 64 KiB have arrived; any request
  // body is ignored. If the peer closes or recv fails, no reply is sent.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const std::size_t first = request.find(' ');
  // The target lies between the first two spaces, so "GET /a?x HTTP/1.1" gives "/a?x", query
  // included.
  const std::size_t second = request.find(' ', first + 1);
  if (first == std::string::npos || second == std::string::npos) return;
  const std::string path = request.substr(first + 1, second - first - 1);

  Answer answer{404, "<html><body>not found</body></html>"};
  {
    std::lock_guard lock(mutex_);
    // Every parsed request is counted, including those for paths with no answer.
    ++requests_[path];
    auto it = answers_.find(path);
    if (it != answers_.end()) answer = it->second;
  }
  // Content-Length always announces the whole body, even when sent cuts the body short.
  std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Length: " +
                      std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
  // With sent left at npos the whole body is sent; a smaller value sends only that many bytes, so
  // the client sees fewer bytes than announced.
  reply += answer.body.substr(0, answer.sent);
  std::size_t done = 0;
  while (done < reply.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE; the
    // loop resends the rest after a partial send.
    const ssize_t n = ::send(connection, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace testing_support
