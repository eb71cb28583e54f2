#pragma once
// Behaviours' hooks to wake once, at the next change of what holds the list
// (a material's values, a renderer's slot): a hook with nothing to do until
// then sleeps (MonoBehaviour::SleepHook) and costs no frame. The behaviours
// are held weakly; each hook is listed once.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class MonoBehaviour;

class HookWakers {
 public:
  HookWakers() = default;
  // A copy of what holds the list has changed nothing yet: it starts empty.
  HookWakers(const HookWakers&) {}
  HookWakers& operator=(const HookWakers&) = delete;

  // hookBit: a MonoBehaviour::Hook as its bit.
  void Add(MonoBehaviour* behaviour, uint8_t hookBit);
  // Wakes every listed hook and empties the list.
  void WakeAll() {
    if (!list_.empty()) WakeListed();
  }

 private:
  void WakeListed();
  struct Waker {
    Ref<MonoBehaviour> behaviour;
    uint8_t hookBit = 0;
  };
  std::vector<Waker> list_;
};

}  // namespace engine
