#pragma once
// The lobby of game mode 6. So far the capped points it keeps, which stand
// in for the player data reply's own while that mode runs.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class FeatureLobbyModel : public ModelBase {
 public:
  static FeatureLobbyModel& Instance() { return InstanceOf<FeatureLobbyModel>(); }
  void Reset() override { cappedPoints = 0; }

  int32_t cappedPoints = 0;

 private:
  friend class ModelBase;
  FeatureLobbyModel() = default;
};

}  // namespace game
