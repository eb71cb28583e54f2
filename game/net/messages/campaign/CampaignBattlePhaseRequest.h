#pragma once
// Campaign commands of family 17: the progress per location (chapter) and
// mission (stage), the report of a campaign battle's three phases, a stage's
// drops and its records.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BattleResultBlock.h"
#include "game/net/messages/BattleRecords.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// 170002: a campaign battle's phase report. Every reply entry is optional.
class CampaignBattlePhaseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170002;
  explicit CampaignBattlePhaseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  // The battle time in milliseconds: seconds x 1000 in single precision,
  // truncated (12.3456 s give 12345).
  static int64_t MillisOf(float seconds);

  int32_t locationId = 0;
  int32_t missionId = 0;
  int32_t phase = 0;
  int32_t stars = 0;
  // As the attack's result block writes them.
  std::array<int32_t, 3> lootTaken{};
  IntMap unitsUsed;
  std::vector<int32_t> commanderIds;
  IntMap squadCounts;
  std::vector<int32_t> squadIds;
  std::array<int32_t, 4> pickedUp{};
  std::vector<KindTextRecord> kindTexts;
  int64_t battleMillis = 0;

  int32_t resultStatus = 0;
  int32_t serverWallet1 = 0;
  int32_t serverWallet2 = 0;
  int32_t serverWallet3 = 0;
  int32_t serverWallet4 = 0;
  std::optional<std::vector<KindResultRecord>> kindResults;
  std::optional<std::vector<int32_t>> resultIds;
  int32_t resultValue1 = 0;
  int32_t resultValue2 = 0;
  int32_t resultValue3 = 0;
  int32_t extraAmount1 = 0;
  int32_t extraAmount2 = 0;
  int32_t extraAmount3 = 0;
  int32_t rewardValue1 = 0;
  int32_t rewardValue2 = 0;
  int32_t rewardValue3 = 0;
  int32_t rewardValue4 = 0;
  int32_t rewardValue5 = 0;
  int32_t rewardValue6 = 0;
};

}  // namespace game
