#pragma once
// The building of the home base's resource storages: it shows how full it
// is (its share of the wallet's amount of its resource against its
// capacity) and adds its capacity to the player's when its work finishes.

#include <cstdint>

#include "game/base/Building.h"

namespace game {

class StorageBuilding : public Building {
 public:
  // The share a storage shows: amount / capacity, and 0 for a capacity of 0
  // (a row that holds nothing shows an empty storage).
  static float FillRatio(int32_t amount, int32_t capacity);

  // On the own base only: the resource kind from the current level row.
  void SetUpStorage();
  // Shows the stored amount when it changed since the last call.
  void RefreshFill();
  // Level 1 adds the level's capacity; a higher level adds the difference
  // to the level below.
  void ApplyCapacity();

  int32_t shownAmount() const { return shownAmount_; }
  int32_t resourceKind() const { return resourceKind_; }

 protected:
  void OnCreated() override { SetUpStorage(); }
  void MidTick() override { RefreshFill(); }
  void OnWorkFinished() override { ApplyCapacity(); }

 private:
  int32_t shownAmount_ = 0;
  int32_t resourceKind_ = 0;
};

}  // namespace game
