#pragma once
// A building that produces a resource. Its per-frame step checks, on every
// eleventh call, that an idle building's production is up to date and that
// its scene entity shows the producing state.

#include <cstdint>
#include <memory>

#include "game/base/Building.h"

namespace game {

struct ResourceCollectState;

class ResourceBuilding : public Building {
 public:
  static constexpr int32_t kTickInterval = 11;
  static constexpr int32_t kProducingEntityState = 6;

  // The building's production record, fetched from the player data loader
  // once per building object.
  std::shared_ptr<ResourceCollectState> GetCollectState();

  void Tick();
  void Update() override { Tick(); }

  // Recomputes the produced amount (the production model's part).
  virtual void UpdateProduction() {}

  int32_t callCounter() const { return callCounter_; }

 private:
  std::shared_ptr<ResourceCollectState> collectState_;
  int32_t callCounter_ = 0;
};

}  // namespace game
