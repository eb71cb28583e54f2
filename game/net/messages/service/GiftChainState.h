#pragma once
// The state value of the timed gift chain's status reply
// (ServiceStatusRequest). Only the running chain has a role in the client;
// every other value reads as not running.

#include <cstdint>

namespace game {

enum class GiftChainState : int32_t {
  Active = 2,  // the chain runs (PlayerData's timed gift is active)
};

}  // namespace game
