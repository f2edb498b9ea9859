#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: each route writes its own
// raw response, so tests can send errors, redirects, cut or stalled bodies.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "support/wait_until.h"

namespace zentrova::testing {

class HttpTestServer {
 public:
  using Handler = std::function<void(int socket)>;

  HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listen_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    Resting::Join(this);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    Resting::Leave(this);
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Route(const std::string& path, Handler handler) { routes_[path] = std::move(handler); }
  // A complete response with a status line and a body.
  void Respond(const std::string& path, int status, const std::string& body, const std::string& extraHeaders = "") {
    Route(path, [=](int s) {
      SendAll(s, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
    });
  }

  // The request line and headers the server last received.
  std::string LastRequest() const {
    std::lock_guard<std::mutex> lock(requestMutex_);
    return lastRequest_;
  }

  // Sends nothing more until the client hangs up, as a stalled server holds a
  // transfer for as long as its client waits (at most the sign limit, and never
  // past the server's end).
  void HoldUntilHungUp(int s) const {
    const auto end = std::chrono::steady_clock::now() + kSignLimit;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
      pollfd watched{s, POLLIN | POLLRDHUP, 0};
      if (::poll(&watched, 1, 50) < 0) continue;
      if (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) return;
      char byte;
      if ((watched.revents & POLLIN) && ::recv(s, &byte, 1, MSG_DONTWAIT) == 0) return;
    }
  }

  static void SendAll(int s, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

 private:
  // A test that forks (for mounts of its own) copies this process whole, and
  // the sanitizer's allocator has no fork handler of its own: a child made while
  // the server frees a request's memory could inherit a lock held for ever. A
  // fork waits (a few seconds at most, as a stalled transfer holds its request)
  // until every server rests between requests.
  class Resting {
   public:
    static void Join(HttpTestServer* server) {
      static const int registered = ::pthread_atfork(&Prepare, &Release, &Release);
      (void)registered;
      std::lock_guard<std::mutex> lock(Guard());
      Servers().insert(server);
    }
    static void Leave(HttpTestServer* server) {
      std::lock_guard<std::mutex> lock(Guard());
      Servers().erase(server);
    }

   private:
    static std::mutex& Guard() {
      static std::mutex guard;
      return guard;
    }
    static std::set<HttpTestServer*>& Servers() {
      static std::set<HttpTestServer*> servers;
      return servers;
    }
    static void Prepare() {
      Guard().lock();
      for (HttpTestServer* server : Servers()) server->resting_ = server->busy_.try_lock_for(std::chrono::seconds(5));
    }
    static void Release() {
      for (HttpTestServer* server : Servers()) {
        if (server->resting_) server->busy_.unlock();
      }
      Guard().unlock();
    }
  };

  void Serve() {
    while (!stopping_) {
      int s = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (s < 0) {
        if (stopping_) return;
        continue;
      }
      std::lock_guard<std::timed_mutex> busy(busy_);
      Answer(s);
    }
  }
  // All that one request allocates is freed before the server rests again.
  void Answer(int s) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(requestMutex_);
      lastRequest_ = request;
    }
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    auto route = routes_.find(path);
    if (route != routes_.end()) {
      route->second(s);
    } else {
      SendAll(s, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    ::close(s);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::map<std::string, Handler> routes_;
  mutable std::mutex requestMutex_;
  std::string lastRequest_;
  std::timed_mutex busy_;  // held while a request is answered
  bool resting_ = false;   // busy_ taken for a fork under way
  std::thread thread_;
};

}  // namespace zentrova::testing
