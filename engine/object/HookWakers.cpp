/*
 * Collects weakly held hooks under a duplicate check, then wakes them in one batch, skipping
 * behaviours destroyed in the meantime.
 */
#include "engine/object/HookWakers.h"

#include <utility>

#include "engine/object/MonoBehaviour.h"

namespace engine {

void HookWakers::Add(MonoBehaviour* behaviour, uint8_t hookBit) {
  if (behaviour == nullptr) return;
  // Dead entries are dropped on each add, so a list that is rarely woken does not fill with
  // destroyed behaviours.
  std::erase_if(list_, [](const Waker& w) { return !w.behaviour; });
  for (const Waker& w : list_) {
    if (w.behaviour.Get() == behaviour && w.hookBit == hookBit) return;
  }
  list_.push_back({Ref<MonoBehaviour>(behaviour), hookBit});
}

void HookWakers::WakeListed() {
  // A woken hook may list itself again before this returns.
  std::vector<Waker> woken = std::move(list_);
  list_.clear();
  for (const Waker& w : woken) {
    if (MonoBehaviour* b = w.behaviour.Get()) b->WakeHook(static_cast<MonoBehaviour::Hook>(w.hookBit));
  }
}

}  // namespace engine
