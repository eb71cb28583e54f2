#pragma once
// The player's base profile. So far the parts the base's timed work and the
// notifications use: the buildings that keep a builder busy, by placement id,
// and the end times of the work under way.

#include <cstdint>
#include <vector>

#include "game/base/ModelBase.h"

namespace game {

class Building;

class PlayerProfile : public ModelBase {
 public:
  static PlayerProfile& Instance() { return InstanceOf<PlayerProfile>(); }

  void Reset() override {
    busyBuildings_.clear();
    workEndMillis.clear();
  }

  // Each building is listed once.
  void AddBusyBuilding(const Building& building);
  void RemoveBusyBuilding(const Building& building);
  bool IsBusy(const Building& building) const;
  int32_t BusyBuilderCount() const { return static_cast<int32_t>(busyBuildings_.size()); }

  // Seconds until the earliest end among the buildings under work, from the
  // game clock; 0 when none is under work.
  int32_t GetSecondsToFirstWorkEnd() const;

  std::vector<int64_t> workEndMillis;  // server ms, one per building under work

 private:
  friend class ModelBase;
  PlayerProfile() = default;

  std::vector<int32_t> busyBuildings_;
};

}  // namespace game
