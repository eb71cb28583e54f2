#include "game/base/BaseView.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/api/ServerApi.h"
#include "engine/object/Transform.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/ClearableObstacle.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AchievementService.h"
#include "game/scene/BaseLayout.h"
#include "game/scene/MainSceneController.h"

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

constexpr int32_t kMainBuildingType = 1;
constexpr int32_t kAttackMode = 2;
// Model category of the objects a battle scene shows by their state.
constexpr int32_t kStateShownCategory = 7;

// The record state a building is shown in: work moved away from the map
// resumes, the secondary work stays, anything else is idle.
int32_t NormalisedState(int32_t state) {
  if (state == Building::kStateMovingWhileWorking) return Building::kStateWorking;
  if (state == Building::kStateWorking || state == Building::kStateSecondaryWork) return state;
  return Building::kStateIdle;
}

// A battle or replay scene leaves out what its base does not show.
bool HiddenInBattleScene(const BuildingTypeRow& type, const MapObjectData& record) {
  if (!MainSceneController::visitView) return false;
  if (type.objectCode == kStateShownCategory) {
    return MainSceneController::baseView || record.state == Building::kStateWorking || record.entityStateFlag != 0;
  }
  return record.level <= 0;
}

// Sorted by id and padded with empty slots to at least `size` entries.
void AppendGroup(std::vector<Building*>& order, std::vector<Building*> group, size_t size) {
  std::sort(group.begin(), group.end(),
            [](const Building* a, const Building* b) { return a->GetDataId() < b->GetDataId(); });
  if (group.size() < size) group.resize(size, nullptr);
  order.insert(order.end(), group.begin(), group.end());
}

}  // namespace

void BaseView::ResetState() {
  placingObject = engine::Ref<engine::GameObject>();
  buildings_.clear();
  countsByType_.clear();
  dragEnabled = false;
  wallChainMode = false;
  wallChainCandidate = false;
  // The work list names buildings of the base being dropped.
  PlayerProfile::Instance().ClearWorkList();
}

// ---- scene building and tear-down -------------------------------------------

engine::GameObject* BaseView::SpawnBuildingModel(int32_t typeId, int32_t level) {
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  return type ? SpawnBuildingModel(*type, level) : nullptr;
}

engine::GameObject* BaseView::SpawnBuildingModel(const BuildingTypeRow& type, int32_t level) {
  if ((type.id >= 701 && type.id <= 750) || (type.id >= 801 && type.id <= 999)) {
    return PrefabSpawner::SpawnBundle5IntoList6(std::string(kCatalogueModelPrefix) + type.modelName);
  }
  if (type.id >= 751 && type.id <= 800) return PrefabSpawner::SpawnIntoList6(type.modelName);
  // The shared table of types 100 to 114 names no models in this client's
  // content: they are shown without one.
  if (IsEnvironmentModelType(type.id)) return nullptr;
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
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  // A type without a row is logged and still gets a plain building, as
  // the content-free fixtures and demo bases rely on.
  if (!type) DebugLog::Warning("BaseView: no type row for building type " + std::to_string(typeId));
  if (type && HiddenInBattleScene(*type, *record)) return nullptr;
  engine::GameObject* object = type ? SpawnBuildingModel(*type, record->level) : nullptr;
  if (object != nullptr) {
    object->SetName(object->name() + std::to_string(record->id));
  } else {
    // Without a model the building still gets a plain object of its own,
    // so the base works with content that carries no models.
    object = engine::GameObject::Create("Building" + std::to_string(record->id));
  }
  if (engine::GameObject* root = SceneRefs::objectRoot.Get()) {
    const engine::Quaternion rotation = object->transform()->rotation();
    object->transform()->SetParent(root->transform());
    object->transform()->SetLocalRotation(rotation);
  }
  ++countsByType_[typeId];
  Building* building = object->GetComponent<Building>();
  if (building == nullptr) {
    // An obstacle (object class 2) is a building the player can clear away.
    building = record->objectClass == MapObjectData::kClassObstacle ? object->AddComponent<ClearableObstacle>()
                                                                     : object->AddComponent<Building>();
  }
  buildings_.emplace_back(building);
  record->state = NormalisedState(record->state);
  building->Init(record);
  building->OnCreated();
  if (typeId == kMainBuildingType && GameFlowController::Instance().gameMode == kAttackMode) {
    displayedMainBuildingLevel = record->level;
  }
  return building;
}

void BaseView::DestroyAll() {
  if (placingObject) DiscardPlacingObject();
  for (const engine::Ref<Building>& building : buildings_) {
    if (building) engine::Object::Destroy(building->gameObject());
  }
  ResetState();
}

void BaseView::DiscardPlacingObject() {
  if (!placingObject) return;
  Building* building = placingObject->GetComponent<Building>();
  if (building != nullptr && building->GetKind() == BaseLayout::kWallKind) {
    if (Wall* wall = placingObject->GetComponent<Wall>()) WallGrid::Instance().Unregister(wall, true);
  }
  engine::Object::Destroy(placingObject.Get());
  placingObject = engine::Ref<engine::GameObject>();
}

void BaseView::DecrementCount(int32_t typeId) {
  const auto count = countsByType_.find(typeId);
  if (count != countsByType_.end()) --count->second;
}

void BaseView::TakeOutOfScene(Building& building) {
  DecrementCount(building.GetTypeId());
  building.OnRemoved();
  engine::Object::Destroy(building.gameObject());
}

void BaseView::DeleteBuildingObject(Building& building) {
  const auto found = std::find_if(buildings_.begin(), buildings_.end(),
                                  [&](const engine::Ref<Building>& entry) { return entry.Get() == &building; });
  if (found == buildings_.end()) return;
  buildings_.erase(found);
  const int32_t kind = building.GetKind();
  TakeOutOfScene(building);
  if (kind == 12 && CountBuildingsOfKind(12) == 0) AchievementService::Instance().ReportEvent(kKind12GoneEvent, 0, 1);
}

void BaseView::RebuildEnvironmentObjects() {
  std::vector<Building*> environment = GetBuildingsOfKind(12);
  if (environment.empty()) return;
  for (Building* building : environment) {
    std::erase_if(buildings_, [&](const engine::Ref<Building>& entry) { return entry.Get() == building; });
    TakeOutOfScene(*building);
  }
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  // Collected first: creating objects never changes the placements, but the
  // walk stays on a copy all the same.
  std::vector<std::shared_ptr<MapObjectData>> records;
  for (const auto& [id, record] : *placements) {
    if (record && record->kind == 12) records.push_back(record);
  }
  for (const auto& record : records) CreateBuildingObject(record);
}

// ---- lists and lookups ------------------------------------------------------

Building* BaseView::GetSelectedBuilding() const {
  return placingObject ? placingObject->GetComponent<Building>() : nullptr;
}

Building* BaseView::FindBuildingOfTypeAndLevel(int32_t typeId, int32_t level) const {
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId && building->GetLevel() == level) return building.Get();
  }
  return nullptr;
}

std::vector<Building*> BaseView::GetType4Buildings() const {
  std::vector<Building*> found;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == 4) found.push_back(building.Get());
  }
  return found;
}

std::vector<Building*> BaseView::GetIdleProducers() const {
  std::vector<Building*> found;
  for (const engine::Ref<Building>& building : buildings_) {
    if (!building) continue;
    const int32_t type = building->GetTypeId();
    const int32_t state = building->GetState();
    const bool producer = type == 2 || type == 3 || type == 6 || type == 62 || type == 63;
    if (producer && state != Building::kStateWorking && state != Building::kStateMovingWhileWorking) {
      found.push_back(building.Get());
    }
  }
  return found;
}

std::vector<Building*> BaseView::GetDisplayOrder() const {
  std::vector<Building*> order;
  const auto ofType = [&](int32_t type) {
    std::vector<Building*> group;
    for (const engine::Ref<Building>& building : buildings_) {
      if (building && building->GetTypeId() == type) group.push_back(building.Get());
    }
    return group;
  };
  AppendGroup(order, ofType(2), 4);
  AppendGroup(order, ofType(3), 3);
  AppendGroup(order, ofType(62), 2);
  return order;
}

int32_t BaseView::GetRecordKind(const MapObjectData* record) { return record != nullptr ? record->kind : 0; }

int32_t BaseView::GetPlacementKind(int32_t id) {
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return 0;
  const std::shared_ptr<MapObjectData>* record = placements->find(id);
  return record != nullptr ? GetRecordKind(record->get()) : 0;
}

Building* BaseView::FindBuildingById(int32_t id) const {
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetDataId() == id) return building.Get();
  }
  return nullptr;
}

Building* BaseView::FindBuildingOfType(int32_t typeId) const {
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId) return building.Get();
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

// ---- counts, levels and limits ----------------------------------------------

int32_t BaseView::CountBuildingsOfType(int32_t typeId) const {
  const auto found = countsByType_.find(typeId);
  return found == countsByType_.end() ? 0 : found->second;
}

int32_t BaseView::CountOfType(int32_t typeId, bool builtOnly) const {
  int32_t count = 0;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId && (!builtOnly || building->GetLevel() > 0)) ++count;
  }
  return count;
}

int32_t BaseView::CountBuildingsOfKind(int32_t kind) const {
  return static_cast<int32_t>(GetBuildingsOfKind(kind).size());
}

int32_t BaseView::CountBuiltOfKind(int32_t kind) const {
  int32_t count = 0;
  for (const Building* building : GetBuildingsOfKind(kind)) count += building->GetLevel() > 0 ? 1 : 0;
  return count;
}

namespace {
int32_t HighestLevel(const std::vector<engine::Ref<Building>>& buildings, int32_t typeId, int32_t start) {
  int32_t highest = start;
  for (const engine::Ref<Building>& building : buildings) {
    if (building && building->GetTypeId() == typeId) highest = std::max(highest, building->GetLevel());
  }
  return highest;
}
}  // namespace

int32_t BaseView::GetHighestLevelOfType(int32_t typeId) const { return HighestLevel(buildings_, typeId, 1); }
int32_t BaseView::GetHighestBuiltLevelOfType(int32_t typeId) const { return HighestLevel(buildings_, typeId, 0); }

int32_t BaseView::GetTypeLimitForLevel(int32_t typeId) const {
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  if (!type || mainLevel <= 0 || type->allowedCounts.size() < static_cast<size_t>(mainLevel)) return 0;
  return type->allowedCounts[static_cast<size_t>(mainLevel - 1)];
}

int32_t BaseView::GetRemainingAllowance(int32_t typeId) const {
  const int32_t limit = GetTypeLimitForLevel(typeId);
  const int32_t count = CountBuildingsOfType(typeId);
  return count < limit ? limit - count : 0;
}

int32_t BaseView::CheckCanBuild(int32_t typeId) const {
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  if (!type) return kBuildUnknownType;
  if (PlayerProfile::Instance().GetValue(1) < type->unlockLevel) return kBuildNeedsMainLevel;
  return CountBuildingsOfType(typeId) < GetTypeLimitForLevel(typeId) ? kBuildAllowed : kBuildLimitReached;
}

int32_t BaseView::CountPlaceableBuildings() const {
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  if (mainLevel <= 0) return 0;
  int32_t placeable = 0;
  // Every type row stands in exactly one category list.
  for (int32_t category = 0; category < BuildingTypeRow::kCategoryCount; ++category) {
    for (const auto& type : GameDataRegistry::Instance().GetBuildingTypesOfCategory(category)) {
      if (!type || type->allowedCounts.size() < static_cast<size_t>(mainLevel)) continue;
      const int32_t limit = type->allowedCounts[static_cast<size_t>(mainLevel - 1)];
      placeable += limit - std::min(CountBuildingsOfType(type->id), limit);
    }
  }
  return placeable;
}

int32_t BaseView::CheckCommanderAvailable(int32_t commanderId) {
  if (commanderId == 0) return kBuildAllowed;
  const auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
  return record && record->state == ProgressRecord::kStateAvailable ? kBuildAllowed : kCommanderLocked;
}

// ---- reports and work -------------------------------------------------------

void BaseView::ReportFirstKind10Building() {
  const std::vector<Building*> clanBuildings = GetBuildingsOfKind(10);
  if (clanBuildings.empty() || clanBuildings.front()->GetLevel() <= 0) return;
  if (!achievementPending || MainSceneController::visitView) return;
  achievementPending = false;
  AchievementService::Instance().ReportEvent(kKind10Event, 0, 1);
}

engine::GameObject* BaseView::FinishBuildingWork(Building& building) {
  if (building.record()) ++building.record()->level;
  building.FinishWork();
  return building.gameObject();
}

void BaseView::SpeedUpBuildingWork(int32_t buildingId) {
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

void BaseView::RestoreKind12Work() {
  for (Building* building : GetBuildingsOfKind(12)) {
    if (building->GetState() == Building::kStateSecondaryWork) PlayerProfile::Instance().AddToWorkList(*building);
  }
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

// ---- placements of moved buildings ----

bool BaseView::CommitPlacement(Building& building) {
  const GridPoint cell = building.GetGridPoint();
  const GridPoint size = building.GetFootprintSize();
  return BaseLayout::Instance().MoveBuilding(&building, cell.x, cell.y, size.x, size.y);
}

void BaseView::CommitPlacementAndSend(Building& building) {
  if (!CommitPlacement(building)) return;
  if (MainSceneController::visitView) return;
  ServerApi::MoveBuilding(building);
}

}  // namespace game
