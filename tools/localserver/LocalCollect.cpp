/*
 * Keeps a collect start for each building in one map that two server commands share. Listing fills
 * in starts for buildings not yet in the map and reports them, while a collection overwrites a
 * single entry and then passes the amounts to the wallet callback. The mutex guards the map, since
 * both paths write to it.
 */
#include "tools/localserver/LocalCollect.h"

#include <string>
#include <utility>

#include "game/net/ProtocolKeys.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

}  // namespace

LocalCollect::LocalCollect(std::function<std::vector<int32_t>()> buildingIds, std::function<int64_t()> now)
    : buildingIds_(std::move(buildingIds)), now_(std::move(now)) {}

JsonData LocalCollect::Times() {
  const std::vector<int32_t> ids = buildingIds_ ? buildingIds_() : std::vector<int32_t>{};
  const int64_t now = now_ ? now_() : 0;
  std::lock_guard lock(mutex_);
  JsonList times;
  for (int32_t id : ids) {
    // try_emplace writes only when the id is new, so repeated listings return the first start.
    // With the clock at 2000000 a new building gets 2000000 - 43200 = 1956800.
    const int64_t start = starts_.try_emplace(id, now - kProducedSeconds).first->second;
    times.push_back(JsonData(JsonObject{{std::to_string(id), JsonData(std::to_string(start))}}));
  }
  return JsonData(std::move(times));
}

JsonData LocalCollect::Collect(const JsonData& params, const WalletChange& change) {
  const int32_t buildingId = params::IntParam(params, K::kBuildingId);
  const Wallet delta{params::IntParam(params, K::kWallet1), params::IntParam(params, K::kWallet2),
                     params::IntParam(params, K::kWallet3), 0};
  // Checked before the map or the wallet is touched, so a refused collection leaves both as they
  // were.
  if (buildingId < 1 || delta[0] < 0 || delta[1] < 0 || delta[2] < 0 || !change) {
    return FakeGameServer::Element(FakeGameServer::StageMode::kRefused);
  }
  // The client sends its collection time in milliseconds.
  const int64_t collectedMs = params::LongParam(params, K::kCollectTime);
  {
    std::lock_guard lock(mutex_);
    // Starts are kept in seconds, so 2000605000 ms is stored as 2000605. A time of zero or less
    // falls back to the server clock, or to 0 without one.
    starts_.insert_or_assign(buildingId, collectedMs > 0 ? collectedMs / 1000 : (now_ ? now_() : 0));
  }
  // The wallet callback runs after the lock is released, so it may call back into this object
  // without deadlocking.
  return FakeGameServer::Element(0, FakeGameServer::WalletReply(change(delta)));
}

int64_t LocalCollect::StartOf(int32_t buildingId) const {
  std::lock_guard lock(mutex_);
  const auto it = starts_.find(buildingId);
  return it != starts_.end() ? it->second : 0;
}

void ServeCollect(FakeGameServer& server, std::shared_ptr<LocalCollect> collect, LocalCollect::WalletChange change) {
  server.SetReply(140003, [collect](const FakeGameServer::Command&) { return FakeGameServer::Element(0, collect->Times()); });
  server.SetReply(140010, [collect, change = std::move(change)](const FakeGameServer::Command& c) {
    return collect->Collect(c.params, change);
  });
}

}  // namespace localserver
