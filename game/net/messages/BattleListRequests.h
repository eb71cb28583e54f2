#pragma once
// Family 21's requests about past battles, the hub's timed effect and the
// daily reward: the friend battle list's states, a message to an opponent,
// a battle log entry, and a unit payment nothing in the client sends.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/PlayerBattleData.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 210013: buys the hub's timed effect; the end time (Unix seconds, 64-bit
// so it passes 2038), then the wallet texts, each required.
class TimedEffectBuyRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 210013;
  explicit TimedEffectBuyRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t effectId = 0;
  int64_t effectEndTime = 0;
};

// 210010: the friend battle list, two sides of a summary and an entry list
// each. Both sides are required; an entry list that is absent leaves its
// side empty, one that is not a list of objects fails the reply.
class FriendBattleListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210010;
  explicit FriendBattleListRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  BattleRecordSummary summaryA;
  BattleRecordSummary summaryB;
  std::vector<PlayerBattleData> entriesA;
  std::vector<PlayerBattleData> entriesB;
};

// 210015: the state of each battle of the friend battle list, by battle id;
// list elements that are not objects are skipped, a battle id twice fails.
class BattleEntryStatesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210015;
  explicit BattleEntryStatesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::optional<engine::OrderedMap<int64_t, int32_t>> entryStates;
};

// 210016: pays units with premium; the unit counts travel as the caller
// built them. The wallet reply of the base.
class UnitPremiumPayRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 210016;
  explicit UnitPremiumPayRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t premiumAmount = 0;
  JsonData unitCounts = JsonObject();
  int64_t paidId = -1;  // sent while not -1
};

// 210017: a message to the opponent of a battle. The reply is not read.
class BattleMessageRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210017;
  explicit BattleMessageRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string opponentUserId;
  int64_t battleId = 0;
  std::string messageText;
};

// 210021: the daily reward's state and the daily usage, all required.
class DailyRewardStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210021;
  explicit DailyRewardStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t secondsLeft = 0;
  int32_t rewardValue = 0;
  int32_t rewardState = 0;
  int32_t usedCount = 0;
  int32_t usageLimit = 0;
};

// 210022: claims the daily reward; the seconds left (required, a text) and
// the wallet (numbers or texts, each optional).
class DailyRewardClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210022;
  explicit DailyRewardClaimRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t secondsLeft = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  // Which of the four amounts the reply carried (resource 1, 2, 3, premium):
  // a missing one leaves the wallet as it is.
  std::array<bool, 4> walletReturned{};
};

// 210023: posts a battle to the battle log.
class BattleLogEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210023;
  explicit BattleLogEntryRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int64_t clientVersion = 0;
  int64_t battleId = 0;
  std::string playerName1;
  std::string playerName2;
  int32_t kind = 0;
  int32_t logResult = 0;
};

// 210024: refreshes the friend battle list. The reply is not read.
class FriendBattleRefreshRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210024;
  explicit FriendBattleRefreshRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
