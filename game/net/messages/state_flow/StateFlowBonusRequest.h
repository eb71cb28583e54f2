#pragma once
// Command 440001: the reward of a visitor called early through rewarded
// content. The same parameter (left at 0) and reply as command 230002.

#include "game/net/messages/state_flow/StateFlowRewardRequest.h"

namespace game {

class StateFlowBonusRequest : public StateFlowRewardRequest {
 public:
  static constexpr int32_t kCommand = 440001;

  explicit StateFlowBonusRequest(ServerRequestCallbackPtr callback) : StateFlowRewardRequest(std::move(callback)) {
    command = kCommand;
  }
};

}  // namespace game
