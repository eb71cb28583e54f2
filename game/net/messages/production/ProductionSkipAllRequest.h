#pragma once
// Command 150010: finishes all queued unit production at once for premium
// currency. Sends the premium cost as decimal text and the queued units, one
// record of unit id and count per unit type; the reply gives a number and
// the wallet.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ProductionSkipAllRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150010;

  struct UnitCount {
    int32_t unitId = 0;
    int32_t count = 0;
  };

  explicit ProductionSkipAllRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t premiumCost = 0;
  std::vector<UnitCount> units;

  int32_t number = 0;
  std::array<std::optional<std::string>, 4> wallet;  // resource 1, 2, 3, premium
};

}  // namespace game
