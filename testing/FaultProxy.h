#pragma once
// Test support only: an HTTP proxy on 127.0.0.1 in front of a server on
// another port, for running a client against a server that answers late and
// loses connections. Every request is forwarded whole; its reply waits a
// seeded delay (0 to maxDelayMs), and a seeded share of the connections is
// lost: the reply's headers promise its body, then the connection closes
// with none of it (dropped) or half of it (truncated), as a connection cut
// on the way does. Nothing is reordered beyond what the delays do.
//
// The draws come from one generator of the seed, in the order requests
// arrive. Paths under the server's test prefix ("/test/") pass untouched:
// they are the harness's own, not the game's. A test may also cut one
// chosen request (CutRequest): the n-th from then on to a path, whatever
// the draws say, so that a loss lands exactly where the test wants it.
//
//   FaultProxy proxy(serverPort, {.seed = 7});
//   client.Connect(proxy.Url("/"));

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/CutQueue.h"

namespace httplib {
class Server;
}

namespace engine {

class FaultProxy {
 public:
  struct Settings {
    uint32_t seed = 1;
    int maxDelayMs = 300;
    // Lost connections per 10 000 (100: 1 %).
    int lostPerTenThousand = 100;
    // Only requests to paths that start with this lose their connection
    // (the game endpoint: a lost batch reply is retried by the transport;
    // "/": the signed requests too, where one that is not retryable either
    // fails quietly or ends in the error box and its restart).
    std::string lossPath = "/game";
  };

  // Throws std::runtime_error when no port can be bound.
  FaultProxy(int upstreamPort, Settings settings);
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  int port() const { return port_; }
  std::string Url(std::string_view path) const;

  // The `nth` request from now on (counting from 1) whose path starts with
  // `pathPrefix` is dropped. Cuts asked for the same prefix queue up, each
  // counted from when it was asked. The seeded draws go on unchanged.
  void CutRequest(std::string pathPrefix, size_t nth = 1);
  // Cuts asked for that have not yet landed.
  size_t cutsPending() const;

  size_t forwarded() const { return forwarded_.load(); }
  size_t dropped() const { return dropped_.load(); }
  size_t truncated() const { return truncated_.load(); }

 private:
  enum class Loss { None, Drop, Truncate };
  struct Draw {
    int delayMs = 0;
    Loss loss = Loss::None;
  };
  Draw Next();

  int upstreamPort_;
  Settings settings_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::mt19937 random_;
  CutQueue cuts_;
  std::atomic<size_t> forwarded_{0};
  std::atomic<size_t> dropped_{0};
  std::atomic<size_t> truncated_{0};
};

}  // namespace engine
