/*
 * Forwards the position reward count and look-up to the table that Use supplies.
 */
#include "game/data/GameDataRegistry.h"

namespace game {

int32_t GameDataRegistry::GetPositionRewardCount() { return Use(positionRewards_).count(); }

int32_t GameDataRegistry::GetPositionReward(int32_t position) { return Use(positionRewards_).GetRewardAt(position); }

}  // namespace game
