#pragma once
// An owned entry that is a reward waiting to be collected: the item of a
// keyed row together with the reward's id and amount, as the owned-item
// lists deliver it (DataItem::CreateReward).

#include <cstdint>
#include <string>

#include "game/models/GameItem.h"

namespace game {

class RewardItem : public GameItem {
 public:
  RewardItem(const std::string& key, std::string rewardId, int32_t amount)
      : GameItem(key), RewardId(std::move(rewardId)), RewardAmount(amount) {}

  std::string RewardId;
  int32_t RewardAmount = 0;
};

}  // namespace game
