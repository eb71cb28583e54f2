#pragma once
// Command 450003: posts a battle started from the battle log when it ends: three integers, a list and an object;
// the reply gives a result.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BattleLogPostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450003;

  explicit BattleLogPostRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload; a payload that is not an object, or no result, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t logValue = 0;  // the third integer of the revenge request
  int32_t counterSum = 0;
  int32_t battleValue = 0;
  JsonList list;
  JsonObject object;
  int64_t battleId = 0;  // for the report that follows; not sent

  // ---- read from the reply ----
  int32_t result = 0;
};

}  // namespace game
