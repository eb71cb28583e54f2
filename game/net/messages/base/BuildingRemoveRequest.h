#pragma once
// Command 140012: removes a placed object from the base. Wallet reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class BuildingRemoveRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140012;

  explicit BuildingRemoveRequest(ServerRequestCallbackPtr callback);

  // building id (a number).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
};

}  // namespace game
