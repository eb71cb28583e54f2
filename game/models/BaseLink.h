#pragma once
// What the models ask of the base on screen: its placed buildings, their
// counts, levels and limits, a timer on one of them, the base's sounds and
// floating texts, the base's data loader's requests, the garrisons of its
// battle setup, and its environment's objects.
// The base's view gives the step that finds it as the program loads, so the
// models hold this small door instead of the base's view.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "game/data/rows/BuildingKind.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CombatEntity;
class Fixed;
class PlacedBuilding;
struct FixedVector;

class BaseLink {
 public:
  // The base; its view gives the step as the program loads.
  static BaseLink& Get() {
    if (getStep == nullptr) throw engine::MissingReference("the base gave no link");
    return getStep();
  }
  using GetStep = BaseLink& (*)();
  static inline GetStep getStep = nullptr;

  // The first live building whose placement id is the id, or of the type; null without one.
  virtual PlacedBuilding* FindBuildingById(int32_t id) const = 0;
  virtual PlacedBuilding* FindBuildingOfType(int32_t typeId) const = 0;
  // The live buildings of a type, without those under work, and of a kind
  // whatever their state; in creation order.
  virtual std::vector<PlacedBuilding*> GetBuildingsOfType(int32_t typeId) const = 0;
  virtual std::vector<PlacedBuilding*> GetBuildingsOfKind(BuildingKind kind) const = 0;
  virtual int32_t CountBuildingsOfType(int32_t typeId) const = 0;
  // The highest level among the type's buildings; 1 when there is none or none is higher.
  virtual int32_t GetHighestLevelOfType(int32_t typeId) const = 0;
  // The limit of the type at the main building's level; 0 without one.
  virtual int32_t GetTypeLimitForLevel(int32_t typeId) const = 0;
  // A timer of the seconds from the start (Unix seconds) on the building of the placement id.
  virtual void AddBuildingTimer(int32_t buildingId, int32_t start, int32_t seconds) = 0;
  // The units waiting in the base's production queues together.
  virtual int32_t GetTotalQueuedUnits() const = 0;
  // One of the base's sounds, when its sound player stands.
  virtual bool HasSoundPlayer() const = 0;
  virtual void PlaySound(int32_t soundId) = 0;
  virtual void PlayUnitVoice(int32_t commanderId, int32_t kind) = 0;
  // A floating text of the kind over the target after the delay.
  virtual void ShowFloatingText(int32_t kind, std::string text, const engine::GameObject* target, float delay) = 0;
  // The owned items (200003) and the battle values (280002) asked of the
  // server again.
  virtual void RequestItems() = 0;
  virtual void RequestBattleValues() = 0;
  // The garrisons of the base's battle setup: a garrison building's spawn
  // position kept and read ((-1, -1) when none is stored), the next unit of
  // its composition deployed at it (null when none is left, `spawn` is
  // false or the unit cannot be made), and the handler of its battle
  // entity when it falls.
  virtual void SetSpawnPosition(int32_t buildingId, Fixed x, Fixed y) = 0;
  virtual FixedVector GetSpawnPosition(int32_t buildingId) const = 0;
  virtual engine::GameObject* DeployFromSlot(bool spawn, int32_t buildingId) = 0;
  virtual void OnGarrisonBuildingDestroyed(CombatEntity& entity) = 0;
  // The first building whose garrison preset was queued to come out,
  // removed from the queue; -1 when none is queued.
  virtual int32_t PopNextPresetBuildingId() = 0;
  // The environment's light and alternative objects hidden (nothing
  // without an environment).
  virtual void HideEnvironmentObjects() = 0;

 protected:
  BaseLink() = default;
  ~BaseLink() = default;
};

}  // namespace game
