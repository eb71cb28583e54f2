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

struct missionData {
  int32_t missionId = 0;
  int32_t stars = 0;  // above 0: cleared
  int32_t missionAmount1 = 0;
  int32_t missionAmount2 = 0;
  int32_t missionAmount3 = 0;
};

struct locationData {
  int32_t locationValue = 0;
  int32_t locationId = 0;
  std::vector<missionData> missions;
};

// 170001: the location list is required; location elements that are not
// objects are skipped, mission elements that are not objects fail the reply.
class CampaignProgressRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170001;
  explicit CampaignProgressRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::optional<std::vector<locationData>> locations;
};

}  // namespace game
