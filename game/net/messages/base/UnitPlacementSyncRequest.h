#pragma once
// Command 140024: sent while the placed units wait to be saved; no
// parameters, the reply carries the wallet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class UnitPlacementSyncRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 140024;
  explicit UnitPlacementSyncRequest(ServerRequestCallbackPtr callback) : WalletReplyRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
