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

// The home battle commands paid from the wallet: the wallet as the caller
// saw it (not sent) and the server's four amounts (int texts, all required),
// which the reply handler compares.
class HomeBattleWalletRequest : public ServerRequest {
 public:
  bool ReadReply(const JsonData* payload) override;

  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;

 protected:
  HomeBattleWalletRequest(ServerRequestCallbackPtr callback, int32_t commandNumber);
};

}  // namespace game
