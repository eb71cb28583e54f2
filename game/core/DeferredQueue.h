#pragma once
// The two queues of DeferredCallRunner, by the kind its callers pass.

#include <cstdint>

namespace game {

enum class DeferredQueue : int32_t {
  A = 1,  // QueueA: runs first in a step
  B = 2,  // QueueB: runs after QueueA; the main scene's frame body waits here while a battle scene loads
};

}  // namespace game
