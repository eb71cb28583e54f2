#include "game/models/DailyUsageModel.h"

#include "game/core/StateFlowMachine.h"

namespace game {

void DailyUsageModel::RewardActionB() { StateFlowMachine::Instance().StartRefresh(StateFlowMachine::kRewardedPrice); }

}  // namespace game
