// The local game server as the client's hosted server (app/HostedGameServer.h).
#include "app/HostedGameServer.h"

#include <utility>

#include "game/core/ServerConfig.h"
#include "tools/localserver/LocalServer.h"

namespace game {
namespace {

class LocalServerHost final : public HostedGameServer {
 public:
  explicit LocalServerHost(const std::string& dataDir) : server_(dataDir) {
    // The batches go as this build compresses them.
    server_.core().SetRequestCompression(ServerConfig::BatchRequestCompressed());
    server_.core().SetReplyCompression(ServerConfig::BatchReplyCompressed());
  }
  int port() const override { return server_.port(); }

 private:
  localserver::LocalServer server_;
};

}  // namespace

std::unique_ptr<HostedGameServer> StartHostedGameServer(const std::string& dataDir, int64_t pinnedUtcMs,
                                                        std::function<int64_t()> elapsedMs) {
  localserver::LocalServer::PinRealTime(pinnedUtcMs, std::move(elapsedMs));
  return std::make_unique<LocalServerHost>(dataDir);
}

}  // namespace game
