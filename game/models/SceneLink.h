#pragma once
// What the models, the base and the battle's control ask of the main scene:
// its slow motion, its payment and worker offers, the capped points it keeps
// within the main building's limit, the storage capacities it sums and the
// shares of the stored amounts, the owned-item lists, the way home from a
// battle. The main scene gives the step that finds it as
// the program loads, so the play folders beside the scene hold this small
// door instead of the scene's controller.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/object/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class KeyedListRequest;
class ResourceBundle;

class SceneLink {
 public:
  // The scene; its controller gives the step as the program loads.
  static SceneLink& Get() {
    if (getStep == nullptr) throw engine::MissingReference("the main scene gave no link");
    return getStep();
  }
  using GetStep = SceneLink& (*)();
  static inline GetStep getStep = nullptr;

  // The main scene's slow motion runs (false while no main scene stands).
  virtual bool IsSlowMotion() const = 0;
  // The wallet covers the cost, or an offer of what is missing is shown,
  // whose acceptance runs followUp (false, as it is while no main scene
  // stands).
  virtual bool RequestPayment(const ResourceBundle& cost, std::function<void()> followUp) = 0;
  // A worker is free, or the offer to free one is shown, whose acceptance
  // runs followUp (false, as it is while no main scene stands).
  virtual bool EnsureFreeWorker(std::function<void()> followUp) = 0;
  // Capped points added within the main building's limit.
  virtual void AddCappedPoints(int32_t points) = 0;
  // The main building's limit of the capped points (0 without its row).
  virtual int32_t CappedPointsLimit() const = 0;
  // The player's storage and army capacities summed again from the base's buildings.
  virtual void RecalculateCapacities() = 0;
  // A storage building's capacity counted in (from nothing at level 1), moved
  // from its old level's to its new one's, or taken out; a building of any
  // kind whose level changed moves its capacity.
  virtual void AddStorageCapacity(int32_t buildingType, int32_t level) = 0;
  virtual void AddStorageCapacityDifference(int32_t buildingType, int32_t newLevel, int32_t oldLevel) = 0;
  virtual void RemoveStorageCapacity(int32_t buildingType, int32_t level) = 0;
  virtual void ApplyCapacityChange(int32_t buildingType, int32_t newLevel, int32_t oldLevel) = 0;
  // The share of the stored amount of the kind the storage building shows,
  // split as the scene splits it (none while no main scene stands).
  virtual std::optional<int32_t> StoredAmountOf(int32_t buildingId, int32_t kind) = 0;
  // The owned-item lists of the reply applied.
  virtual void ApplyKeyedLists(KeyedListRequest& reply) = 0;
  // The wallet holds the premium amount, or the offer of what is missing is
  // shown (false); while no main scene stands, whether the wallet holds it.
  virtual bool CheckPremiumAmount(int32_t amount) = 0;
  // The main scene's slow motion starts, and its way home from a battle
  // begins (nothing while no main scene stands).
  virtual void StartSlowMotion() = 0;
  virtual void BeginReturnHome() = 0;
  // The drop's object takes the player's tap as the scene's pickup of the
  // drop id (the component made on it when its prefab carries none).
  virtual void MarkDrop(engine::GameObject& object, int32_t dropId) = 0;

 protected:
  SceneLink() = default;
  ~SceneLink() = default;
};

}  // namespace game
