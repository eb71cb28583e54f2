#pragma once
// What the server says about the own base outside its buildings: the free
// boosts left and the player-info reply's base value. The replies write
// them here, below the base, and the base's windows read them.

#include <cstdint>

#include "game/core/ModelBase.h"

namespace game {

class BaseServerValues : public ModelBase {
 public:
  static BaseServerValues& Instance() { return InstanceOf<BaseServerValues>(); }
  void Reset() override {
    boostCount = 0;
    serverValue = 0;
  }

  // Boosts left, written by the boost reply.
  int32_t boostCount = 0;
  // A value of the player-info reply (command 120001).
  int32_t serverValue = 0;

 private:
  friend class ModelBase;
  BaseServerValues() = default;
};

}  // namespace game
