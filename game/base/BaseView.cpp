#include "game/base/BaseView.h"

#include <algorithm>

#include "game/core/ClearableObstacle.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneRefs.h"

namespace game {
namespace {

// How each gain of a removal is shown, in the order they are looked at.
struct GainStyle {
  int32_t sound;
  int32_t labelKind;
};
constexpr GainStyle kPremiumGain{88, 5};
constexpr GainStyle kResource1Gain{86, 1};
constexpr GainStyle kResource3Gain{117, 3};
constexpr GainStyle kResource2Gain{87, 2};

}  // namespace

void BaseView::ResetState() {
  buildings_.clear();
  countsByType_.clear();
  // The work list names buildings of the base being dropped.
  PlayerProfile::Instance().ClearWorkList();
}

engine::GameObject* BaseView::SpawnBuildingModel(const BuildingTypeRow& type, int32_t level) {
  // Types 100 to 114 and 701 to 999 name their models in tables of their
  // own, which the client does not read yet.
  if ((type.id >= 100 && type.id <= 114) || (type.id >= 701 && type.id <= 999)) return nullptr;
  const auto row = GameDataRegistry::Instance().GetBuildingLevelRow(type.id, level > 0 ? level : 1);
  if (!row) return nullptr;
  switch (type.objectCode) {
    case 1: return PrefabSpawner::SpawnIntoList1(row->modelName);
    case 2: return PrefabSpawner::SpawnEffectA(row->modelName);
    case 6: return PrefabSpawner::SpawnIntoList5(row->modelName);
    case 7: return PrefabSpawner::SpawnEffectC(row->modelName);
    default: return nullptr;
  }
}

Building* BaseView::CreateBuildingObject(std::shared_ptr<MapObjectData> record) {
  if (!record) return nullptr;
  const int32_t typeId = record->typeId;
  engine::GameObject* object = nullptr;
  if (auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId)) object = SpawnBuildingModel(*type, record->level);
  if (object != nullptr) {
    object->SetName(object->name() + std::to_string(record->id));
  } else {
    // Without a model the building still gets a plain object of its own,
    // so the base works with content that carries no models.
    object = engine::GameObject::Create("Building" + std::to_string(record->id));
  }
  Building* building = object->GetComponent<Building>();
  if (building == nullptr) {
    // An obstacle (object class 2) is a building the player can clear away.
    building = record->objectClass == MapObjectData::kClassObstacle ? object->AddComponent<ClearableObstacle>()
                                                                     : object->AddComponent<Building>();
  }
  building->Init(std::move(record));
  building->OnCreated();
  buildings_.emplace_back(building);
  ++countsByType_[typeId];
  return building;
}

Building* BaseView::FindBuildingById(int32_t id) const {
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetDataId() == id) return building.Get();
  }
  return nullptr;
}

Building* BaseView::FindBuildingOfType(int32_t kind) const {
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetKind() == kind) return building.Get();
  }
  return nullptr;
}

std::vector<Building*> BaseView::GetBuildingsOfType(int32_t typeId) const {
  std::vector<Building*> found;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId && building->GetState() != Building::kStateWorking) {
      found.push_back(building.Get());
    }
  }
  return found;
}

std::vector<Building*> BaseView::GetBuildingsOfKind(int32_t kind) const {
  std::vector<Building*> found;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetKind() == kind) found.push_back(building.Get());
  }
  return found;
}

int32_t BaseView::GetHighestLevelOfKind(int32_t kind) const {
  bool found = false;
  int32_t highest = 0;
  for (const engine::Ref<Building>& building : buildings_) {
    if (!building || building->GetKind() != kind) continue;
    highest = found ? std::max(highest, building->GetLevel()) : building->GetLevel();
    found = true;
  }
  return found ? highest : 1;
}

void BaseView::RemoveBuilding(Building& building) {
  const auto count = countsByType_.find(building.GetTypeId());
  if (count != countsByType_.end() && count->second > 0) --count->second;
  engine::Object::Destroy(building.gameObject());
}

void BaseView::RemoveCategory12Objects() {
  std::vector<engine::Ref<Building>> kept;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetKind() == 12) {
      RemoveBuilding(*building);
    } else {
      kept.push_back(building);
    }
  }
  buildings_ = std::move(kept);
}

int32_t BaseView::CountBuildingsOfType(int32_t typeId) const {
  const auto found = countsByType_.find(typeId);
  return found == countsByType_.end() ? 0 : found->second;
}

engine::GameObject* BaseView::FinishBuildingWork(Building& building) {
  if (building.record()) ++building.record()->level;
  building.FinishWork();
  return building.gameObject();
}

void BaseView::ShortenBuildingWork(int32_t buildingId) {
  Building* building = FindBuildingById(buildingId);
  // A building whose work already ended (a late reply) has nothing to
  // shorten; finishing it again would raise its level twice.
  if (building == nullptr || building->GetState() != Building::kStateWorking) return;
  if (building->GetRemainingWorkSeconds() <= kBoostSeconds) {
    FinishBuildingWork(*building);
    return;
  }
  building->SetTimerStart(building->GetTimerStart() - kBoostMilliseconds);
  // The work step recomputes this from the timer each frame; until then it
  // already tells the truth.
  building->SetRemainingWorkSeconds(building->GetRemainingWorkSeconds() - kBoostSeconds);
}

void BaseView::ShowRemovalGain(int32_t resource1, int32_t resource2, int32_t resource3, int32_t premium) {
  const std::pair<int32_t, GainStyle> order[] = {
      {premium, kPremiumGain}, {resource1, kResource1Gain}, {resource3, kResource3Gain}, {resource2, kResource2Gain}};
  for (const auto& [amount, style] : order) {
    if (amount <= 0) continue;
    if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(style.sound);
    WorldLabelManager::ShowFloatingText(style.labelKind, std::string(kGainPrefix) + std::to_string(amount),
                                        lastRemovedPosition.x, lastRemovedPosition.y, lastRemovedPosition.z);
    return;
  }
}

// ---- unit levels and lanes ----
int32_t BaseView::GetHighestLevelOfType(int32_t typeId) const {
  bool found = false;
  int32_t highest = 0;
  for (const engine::Ref<Building>& building : buildings_) {
    if (!building || building->GetTypeId() != typeId) continue;
    highest = found ? std::max(highest, building->GetLevel()) : building->GetLevel();
    found = true;
  }
  return found ? highest : 1;
}

}  // namespace game
