#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/HomeBattleFlowRequests.h"

namespace game {

struct RankingEntry {
  int32_t position = 0;
  std::string nickname;
  std::string avatarId;
  std::optional<std::string> profileText;
  int32_t playerLevel = 0;
  int32_t bestLevel = 0;
  int32_t defeated = 0;
  std::string userId;
  int32_t clanId = 0;  // 0 or less: no clan
  std::string clanName;
  std::string clanBadge;
  int32_t rankValue1 = 0;
  int32_t rankPercent = 0;
};

// 280001: the ranking, a list of entries.
class HomeBattleRankingRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280001;
  explicit HomeBattleRankingRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<RankingEntry> entries;
};

// 280016: the own position, the reward and the period's end (Unix seconds);
// numbers or texts, each optional.
class HomeBattleOwnRankRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280016;
  explicit HomeBattleOwnRankRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t position = 0;
  int32_t rewardPremium = 0;
  int64_t endTime = 0;
};

// 280017: collects the ranking reward; the premium amount, optional.
class HomeBattlePremiumRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280017;
  explicit HomeBattlePremiumRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
};

// 280012: the premium amount after a run was bought, required.
class HomeBattlePremiumCheckRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280012;
  explicit HomeBattlePremiumCheckRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t premium = 0;
};

// 280006 and 280007: an item used on a battle entity.
class HomeBattleItemUseRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280006;
  explicit HomeBattleItemUseRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t level = 0;
  int32_t targetId = 0;

 protected:
  HomeBattleItemUseRequest(ServerRequestCallbackPtr callback, int32_t commandNumber);
};

class HomeBattleAbilityItemRequest : public HomeBattleItemUseRequest {
 public:
  static constexpr int32_t kCommand = 280007;
  explicit HomeBattleAbilityItemRequest(ServerRequestCallbackPtr callback);
};

// 280008: an item used on the level.
class HomeBattleLevelItemRequest : public HomeBattleWalletRequest {
 public:
  static constexpr int32_t kCommand = 280008;
  explicit HomeBattleLevelItemRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t level = 0;
};

// 280018: the mode's items; both lists are empty (never none) without entries.
class HomeBattleSelectionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280018;
  explicit HomeBattleSelectionRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<int32_t> availableIds;
  std::vector<int32_t> selectedIds;
  int32_t selectionValue = 0;
};

// 280020: taps an item of the selection; the selected ids after it.
class HomeBattleSelectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280020;
  explicit HomeBattleSelectRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t itemId = 0;
  int32_t mode = 0;
  std::vector<int32_t> selectedIds;
};

}  // namespace game
