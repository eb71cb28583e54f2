#pragma once
// The local server's resource collection. Each building of the home base
// has a collect start (140003: (building id, start in server seconds)
// pairs); a building the player never collected from started producing
// kProducedSeconds before the server was first asked, so the demo's
// producers are ready as the base is shown. A collection (140010) credits
// the amounts it carries to the wallet, answers the wallet after, and
// restarts the building's production at the collection's time.
//
//   auto collect = std::make_shared<LocalCollect>(layoutIds, clock);
//   ServeCollect(server, collect, change);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "game/json/JsonData.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {

class LocalCollect {
 public:
  static constexpr int64_t kProducedSeconds = 12 * 3600;
  using Wallet = game::FakeGameServer::StageMode::Wallet;
  using WalletChange = game::FakeGameServer::StageMode::WalletChange;

  // `buildingIds` lists the home base's buildings as they stand; `now` is
  // the run's clock in server seconds.
  LocalCollect(std::function<std::vector<int32_t>()> buildingIds, std::function<int64_t()> now);

  // The 140003 reply element: a list of {id: start seconds}.
  game::JsonData Times();
  // The 140010 reply element: the collected amounts credited through
  // `change`, the wallet after; a building id below 1 or a negative amount
  // is refused and changes nothing.
  game::JsonData Collect(const game::JsonData& params, const WalletChange& change);
  // The collect start of a building (0 before the server was asked).
  int64_t StartOf(int32_t buildingId) const;

 private:
  std::function<std::vector<int32_t>()> buildingIds_;
  std::function<int64_t()> now_;
  mutable std::mutex mutex_;
  std::map<int32_t, int64_t> starts_;
};

// Answers 140003 and 140010 on `server` from now on.
void ServeCollect(game::FakeGameServer& server, std::shared_ptr<LocalCollect> collect,
                  LocalCollect::WalletChange change);

}  // namespace localserver
