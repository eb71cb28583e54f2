#pragma once
// A game server run inside the client's own process, for a run that names
// no server of its own. The client reaches it over HTTP alone, through its
// address, as it reaches any other server (its set-up too, over the
// server's test-only path): nothing of the server's own classes is needed
// to start it or to play against it. The one definition of
// StartHostedGameServer comes from the library that provides the server
// (the local game server's, tools/localserver), linked into the client.
//
//   std::unique_ptr<game::HostedGameServer> server = game::StartHostedGameServer(dataDir);
//   client.SetServer("http://127.0.0.1:" + std::to_string(server->port()));

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

class HostedGameServer {
 public:
  virtual ~HostedGameServer() = default;
  // The port it listens on, on 127.0.0.1.
  virtual int port() const = 0;
};

// Started on a free port of 127.0.0.1 with the demo player of `dataDir`;
// throws std::runtime_error naming what did not start. With `elapsedMs`
// its clock starts at `pinnedUtcMs` (or at the demo player's own server
// time) and runs by it, read from the server's threads, in place of real
// time.
std::unique_ptr<HostedGameServer> StartHostedGameServer(const std::string& dataDir, int64_t pinnedUtcMs = 0,
                                                        std::function<int64_t()> elapsedMs = {});

}  // namespace game
