#pragma once
// Commands 180016 and 180017: premium spent on a commander (a premium action,
// a time skip). Both send the commander id and the premium amount; the reply
// gives the premium left, and for the action first a value of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderPremiumRequest : public ServerRequest {
 public:
  explicit CommanderPremiumRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {}
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t premium = 0;
  int32_t replyPremium = 0;

 protected:
  // Whether the reply leads with the commander value (required, as the premium is).
  bool readsValue_ = false;
  int32_t value_ = 0;
};

}  // namespace game
