#pragma once
// Command 250005: claims one package of the reward inbox; the reply carries
// the wallet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class PackageClaimRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 250005;
  explicit PackageClaimRequest(ServerRequestCallbackPtr callback) : WalletReplyRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;

  std::string packageId;
};

}  // namespace game
