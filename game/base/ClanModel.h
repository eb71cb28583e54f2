#pragma once
// The player's clan: the clan id (0 while the player is in no clan), the
// mark of a chat post in progress, and the feature lobby's offers and
// current reward, which the lobby replies write.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

#include "game/base/ModelBase.h"

namespace game {

// One offer of the feature lobby.
struct LobbyOffer {
  int32_t id = 0;
  int32_t offerId = 0;
  std::string nickname;
  std::string endTime;  // server seconds as decimal text
  int32_t premiumPrice = 0;
  float ratio = 0.0f;
};

// An item of a reward and its amount.
struct RewardItemAmount {
  int32_t itemId = 0;
  int32_t amount = 0;
};

// A reward: resources 1 to 3, premium, a further amount, counter points, items.
struct RewardBundle {
  int32_t amounts[6] = {};
  std::vector<RewardItemAmount> items;
};

class ClanModel : public ModelBase {
 public:
  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }

  void Reset() override {
    clanId_ = 0;
    remainingTime_ = 0;
    remainingTimeReceivedAt_ = 0;
    waitingForPost = false;
    lobbyOffers.clear();
    offerNoticeIds.clear();
    currentReward = RewardBundle{};
    directoryNumber_ = 0;
    memberDirectory_.clear();
    percentValue = 0;
    ownClanName.clear();
    ownClanEmblemId = 0;
    ownMemberRank = 3;
  }

  int32_t GetClanId() const { return clanId_; }
  bool IsInClan() const { return clanId_ != 0; }
  void SetClanId(int32_t clanId) { clanId_ = clanId; }

  // The clan's remaining-time value as the server last sent it, and when it
  // came (real seconds since start-up, truncated), so the time left can be
  // counted down from there.
  void SetRemainingTime(int32_t value, int32_t receivedAt) {
    remainingTime_ = value;
    remainingTimeReceivedAt_ = receivedAt;
  }
  int32_t GetRemainingTime() const { return remainingTime_; }
  int32_t GetRemainingTimeReceivedAt() const { return remainingTimeReceivedAt_; }
  bool waitingForPost = false;
  // The own clan's name and emblem id and the player's rank in it (1 leader,
  // 2 officer, 3 member).
  std::string ownClanName;
  int32_t ownClanEmblemId = 0;
  int32_t ownMemberRank = 3;
  // A percentage the player-info reply (command 120001) brings.
  int32_t percentValue = 0;
  std::vector<LobbyOffer> lobbyOffers;
  std::vector<int32_t> offerNoticeIds;  // emptied when an offer is new
  RewardBundle currentReward;

  // The short entries of the clan's members (member id to its joined texts)
  // and the number that came with them.
  void SetDirectoryNumber(int32_t number) { directoryNumber_ = number; }
  int32_t GetDirectoryNumber() const { return directoryNumber_; }
  void ClearMemberDirectory() { memberDirectory_.clear(); }
  // False, leaving the table alone, when the member is there already.
  bool AddMemberDirectoryEntry(const std::string& memberId, std::string text) {
    if (memberDirectory_.contains(memberId)) return false;
    memberDirectory_.insert_or_assign(memberId, std::move(text));
    return true;
  }
  const engine::OrderedMap<std::string, std::string>& GetMemberDirectory() const { return memberDirectory_; }

 private:
  friend class ModelBase;
  ClanModel() = default;

  int32_t clanId_ = 0;
  int32_t remainingTime_ = 0;
  int32_t remainingTimeReceivedAt_ = 0;
  int32_t directoryNumber_ = 0;
  engine::OrderedMap<std::string, std::string> memberDirectory_;
};

}  // namespace game
