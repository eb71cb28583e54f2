#pragma once
// Command 150010: finishes all queued production at once for premium
// currency; the reply carries a number and the wallet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/models/UnitCountEntry.h"
#include "game/net/ServerRequest.h"

namespace game {

class ProductionSkipAllRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150010;
  explicit ProductionSkipAllRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t premiumCost = 0;
  std::vector<UnitCountEntry> units;
  int32_t number = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t wallet4 = 0;
};

}  // namespace game
