#pragma once
// Campaign commands of family 17: the progress per location (chapter) and
// mission (stage), the report of a campaign battle's three phases, a stage's
// drops and its records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// 170006: no parameters; the reply is not read.
class CampaignNotifyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170006;
  explicit CampaignNotifyRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
