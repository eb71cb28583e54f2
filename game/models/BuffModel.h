#pragma once
// The player's timed buffs. Only the clan buff's timed entry is here yet;
// the buff list, slots and counters join it later.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class BuffModel : public ModelBase {
 public:
  struct TimedEntry {
    int32_t state = 0;
    int32_t durationSeconds = 0;
    float startRealtime = 0.0f;  // engine real time when it started
  };

  static BuffModel& Instance() { return InstanceOf<BuffModel>(); }
  void Reset() override { timedEntry = TimedEntry{}; }

  // Duration minus the real time since its start, whole seconds; never below 0.
  int32_t GetTimedEntryRemainingSeconds() const;

  TimedEntry timedEntry;

 private:
  friend class ModelBase;
  BuffModel() = default;
};

}  // namespace game
