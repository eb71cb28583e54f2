#pragma once
// Test support only: an HTTP/1.1 proxy on 127.0.0.1 that keeps its client
// connections alive, as a real server does, and can lose a reply after the
// server behind it has answered: the chosen request is forwarded whole (the
// server acts on it), then the client's connection closes before one byte
// of the reply. On a connection that carried an earlier request this is
// the stale keep-alive connection an HTTP client may be tempted to send the
// same request on again.
//
//   CutAfterReplyProxy proxy(server.port());
//   proxy.CutAfterReply("/achievement/progress");  // the next such request
//   client.Connect(proxy.Url("/"));
//   ... proxy.forwardedTo("/achievement/progress") == 1
//
// Plain HTTP/1.1 with Content-Length bodies (what the engine's transport
// sends); each request is forwarded on a connection of its own.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/CutQueue.h"

namespace engine {

class CutAfterReplyProxy {
 public:
  // Throws std::runtime_error when no port can be bound.
  explicit CutAfterReplyProxy(int upstreamPort);
  ~CutAfterReplyProxy();
  CutAfterReplyProxy(const CutAfterReplyProxy&) = delete;
  CutAfterReplyProxy& operator=(const CutAfterReplyProxy&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const;

  // The `nth` request from now on (counting from 1) whose path starts with
  // `pathPrefix` loses its reply.
  void CutAfterReply(std::string pathPrefix, size_t nth = 1);
  size_t cutsPending() const;
  // The replies this proxy has lost, and how many of them on a connection
  // that had carried a request before.
  size_t cuts() const { return cuts_.load(); }
  size_t cutsOnReusedConnections() const { return cutsOnReused_.load(); }
  // Requests forwarded whose path starts with the prefix.
  size_t forwardedTo(std::string_view pathPrefix) const;

 private:
  void Accept();
  void Serve(int socket);
  // Notes the request's path; true when a cut lands on it.
  bool Forwarded(const std::string& path);

  int upstreamPort_;
  int listener_ = -1;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  CutQueue asked_;
  std::vector<std::string> forwarded_;  // paths, in arrival order
  std::atomic<size_t> cuts_{0};
  std::atomic<size_t> cutsOnReused_{0};
};

}  // namespace engine
