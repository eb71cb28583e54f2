#pragma once
// The client model that owns the scene objects of the base on screen: one
// scene object with a Building per placement record, kept in creation order
// and counted by building type. A lazily created singleton, reset with every
// other model (the reset forgets the buildings; it destroys nothing).

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/base/ModelBase.h"

namespace engine {
class GameObject;
}

namespace game {

class Building;
struct BuildingTypeRow;
struct MapObjectData;

class BaseView : public ModelBase {
 public:
  // A running work with at most this much left is finished by a boost; a
  // longer one loses this much.
  static constexpr int32_t kBoostSeconds = 1800;
  static constexpr int64_t kBoostMilliseconds = 1800000;
  // Gain texts read as this prefix followed by the amount.
  static constexpr std::string_view kGainPrefix = "+";

  static BaseView& Instance() { return InstanceOf<BaseView>(); }

  void Reset() override { ResetState(); }
  void ResetState();

  // A new scene object with a Building bound to the record; none without a
  // record.
  // The object comes from the type's model (which brings the building's
  // battle entity); a type without one gets a plain object.
  Building* CreateBuildingObject(std::shared_ptr<MapObjectData> record);
  // The model of the type at the level (level 1 for a level of 0), from
  // the effect bundle into the spawner list its object code picks (1, 2, 6
  // and 7 have models); none otherwise.
  static engine::GameObject* SpawnBuildingModel(const BuildingTypeRow& type, int32_t level);

  // Every building created for the shown base, in creation order; entries
  // whose scene object is gone test false.
  const std::vector<engine::Ref<Building>>& GetBuildings() const { return buildings_; }
  // The first live building whose placement id equals the id, or null.
  Building* FindBuildingById(int32_t id) const;
  // The first live building whose record has the behaviour kind; none.
  Building* FindBuildingOfType(int32_t kind) const;
  int32_t CountBuildingsOfType(int32_t typeId) const;
  // New lists of the live buildings of a type id, without those under work
  // (state 1), and of a behaviour kind whatever their state; in creation order.
  std::vector<Building*> GetBuildingsOfType(int32_t typeId) const;
  std::vector<Building*> GetBuildingsOfKind(int32_t kind) const;
  // The highest level among the live buildings of the behaviour kind; 1 when
  // there is none.
  int32_t GetHighestLevelOfKind(int32_t kind) const;
  // Takes the building off the base: it is no longer counted and its
  // object is destroyed.
  void RemoveBuilding(Building& building);
  // Takes every placed object of category (kind) 12 off the base, as
  // RemoveBuilding does; an environment switch drops them.
  void RemoveCategory12Objects();

  // Completes the building's running construction or upgrade at once: its
  // level rises by 1 and it goes idle. Returns the scene object that shows it.
  engine::GameObject* FinishBuildingWork(Building& building);

  // The boost reply with result 1: the building with that id (none: nothing)
  // finishes at once when at most kBoostSeconds of work are left; otherwise
  // its work start moves kBoostMilliseconds earlier.
  void ShortenBuildingWork(int32_t buildingId);

  // What a removal gained: the first amount above 0 in the order premium,
  // resource 1, resource 3, resource 2 plays its sound and shows its gain
  // text at lastRemovedPosition; nothing when none is above 0.
  void ShowRemovalGain(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium);

  // Boosts left, written by the boost reply and by the player-data reply.
  int32_t boostCount = 0;
  // A value of the player-info reply (command 120001).
  int32_t serverValue = 0;
  // World position of the object the player removed last.
  engine::Vector3 lastRemovedPosition;

  // ---- unit levels and lanes ----
  // The highest level among the live buildings of the type id; 1 when there
  // is none.
  int32_t GetHighestLevelOfType(int32_t typeId) const;

 private:
  friend class ModelBase;
  BaseView() = default;

  std::vector<engine::Ref<Building>> buildings_;
  std::map<int32_t, int32_t> countsByType_;
};

}  // namespace game
