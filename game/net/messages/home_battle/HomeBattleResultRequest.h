#pragma once
// The run of the home battle mode (a battle on the player's own base, fought
// level by level in waves): its state at start-up, opening a run, starting
// and ending a level, picked-up drops, ability use and the price of a run
// without attempts left. Fields the reply does not fill keep 0 (or none).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"

namespace game {

// 280005: ends a level; all six values travel as decimal texts.
class HomeBattleResultRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280005;
  explicit HomeBattleResultRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t won = 0;
  int32_t percent = 0;
  int32_t level = 0;
  int32_t defeated = 0;
  int32_t wave = 0;
  int32_t battleId = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
  int32_t resource1Gain = 0;
  int32_t resource2Gain = 0;
  int32_t counterGain = 0;
  int32_t cappedGain = 0;
  std::optional<std::vector<KindResultRecord>> kindResults;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium):
  // a missing one leaves the wallet as it is.
  std::array<bool, 4> walletReturned{};
};

}  // namespace game
