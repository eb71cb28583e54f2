#pragma once
// Command 130008: reports a catalogue pack the client already paid for with
// premium currency; the reply carries the wallet. The caller records the
// wallet and one further player value in the base's integers (not sent).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class PremiumPackPurchaseRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 130008;
  explicit PremiumPackPurchaseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t packValue1 = 0;
  int32_t packValue2 = 0;
  int32_t packValue3 = 0;
  int32_t packValue4 = 0;  // the window holds it as a float; the sender truncates
  std::string packName;
};

}  // namespace game
