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

struct StageRecordEntry {
  int32_t entryValue = 0;
  std::string nickname;
  std::string avatarId;
  int32_t stars = 0;
  int64_t battleMillis = 0;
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
  int32_t tallyA1 = 0;
  int32_t tallyA2 = 0;
  int32_t tallyA3 = 0;
  IntMap unitsUsed;
  std::vector<int32_t> commanderIds;
  IntMap squadCounts;
  std::vector<int32_t> squadIds;
  int32_t tallyB1 = 0;
  int32_t tallyB2 = 0;
  int32_t tallyB3 = 0;
  int32_t tallyB4 = 0;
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

// 170006: no parameters; the reply is not read.
class CampaignNotifyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 170006;
  explicit CampaignNotifyRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
