#pragma once
// The player's base profile. So far the part the base's timed work uses:
// the buildings that keep a builder busy, by placement id.

#include <cstdint>
#include <vector>

#include "game/base/ModelBase.h"

namespace game {

class Building;

class PlayerProfile : public ModelBase {
 public:
  static PlayerProfile& Instance() { return InstanceOf<PlayerProfile>(); }

  void Reset() override { busyBuildings_.clear(); }

  // Each building is listed once.
  void AddBusyBuilding(const Building& building);
  void RemoveBusyBuilding(const Building& building);
  bool IsBusy(const Building& building) const;
  int32_t BusyBuilderCount() const { return static_cast<int32_t>(busyBuildings_.size()); }

 private:
  friend class ModelBase;
  PlayerProfile() = default;

  std::vector<int32_t> busyBuildings_;
};

}  // namespace game
