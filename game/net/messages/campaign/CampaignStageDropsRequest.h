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

// 170003: a stage's drops; every entry is required.
class CampaignStageDropsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170003;
  explicit CampaignStageDropsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t locationId = 0;
  int32_t missionId = 0;
  std::vector<KindRecord> kindRecords;
  std::vector<int32_t> idsKind1;
  std::vector<int32_t> idsKind2;
  std::vector<int32_t> idsKind3;
  std::vector<int32_t> idsKind4;
};

}  // namespace game
