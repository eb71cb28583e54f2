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

struct StageRecordEntry {
  int32_t entryValue = 0;
  std::string nickname;
  std::string avatarId;
  int32_t stars = 0;
  int64_t battleMillis = 0;
};

// 170005: a stage's records; the three lists only with status 1.
class CampaignStageRecordsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170005;
  explicit CampaignStageRecordsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t locationId = 0;
  int32_t missionId = 0;
  int32_t recordKind = 0;
  std::vector<StageRecordEntry> recordsA;
  std::vector<StageRecordEntry> recordsB;
  std::vector<StageRecordEntry> recordsC;
  int64_t ownMillis = 0;
  int32_t ownPosition = 0;
  int32_t recordsStatus = 0;
};

}  // namespace game
