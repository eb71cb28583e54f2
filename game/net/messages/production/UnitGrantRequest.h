#pragma once
// Command 150005: asks for units to fill the army. The parameters are one
// entry per requested unit type (its id as the key, the amount as the value,
// both decimal texts); the reply lists the units granted the same way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

class UnitGrantRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150005;
  explicit UnitGrantRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not a list; elements that are not
  // objects are skipped. A key or amount that is not a decimal text is a
  // decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::vector<UnitCountRecord> requested;
  std::vector<UnitCountRecord> granted;
};

}  // namespace game
