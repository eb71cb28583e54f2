/*
 * Keeps the buildings of the shown base as scene objects and carries out the player's edits on
 * them: placing, dragging, turning, upgrading, cancelling and removing. CreateBuildingObject turns
 * a MapObjectData record into a Building, appends it to buildings_ and raises countsByType_, and a
 * removal has to undo both. A building being bought stays apart in placingObject until
 * ConfirmPlacement lists it. A typical edit changes BaseLayout's grid first and then tells
 * ServerApi, while windows are reached through optional screenSteps callbacks that are tested
 * before use. The last part hands the models a BaseLink that forwards to this view and its
 * neighbours.
 */
#include "game/base/BaseView.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/demo/DemoBody.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/base/BattleSetup.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/ResourceBuilding.h"
#include "game/models/LayoutEditorLink.h"
#include "game/core/ListenerList.h"
#include "game/base/SpawnManager.h"
#include "game/base/SquadPresets.h"
#include "game/core/AnalyticsBridge.h"
#include "game/models/BaseLink.h"
#include "game/models/BattleState.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/base/SoundPlayer.h"
#include "game/base/TimerRegistry.h"
#include "game/base/HangarBuilding.h"
#include "game/base/StorageBuilding.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CameraMover.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/battle/control/PlacementHighlighter.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/base/ClearableObstacle.h"
#include "game/base/EnvironmentPreset.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/core/GameClock.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/core/DebugLog.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/models/FlowLink.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/models/TimedBoostList.h"
#include "game/platform/AchievementService.h"
#include "game/models/BaseLayout.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerWallet.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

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

// A finger on the base selects the building under it through a collider on
// the map-object layer. The content's models carry none, so a building
// without one gets a box over its footprint.
void MakeTouchable(Building& building) {
  engine::GameObject* object = building.gameObject();
  // A model that brings its own collider is left alone entirely, its layer included.
  if (object->GetComponent<engine::Collider>() != nullptr) return;
  const GridPoint size = building.GetFootprintSize();
  // A footprint side below 1 is raised to 1, so the box can always be hit. The footprint's x and y
  // become the box's x and z, as the ground lies in the x-z plane.
  object->AddComponent<engine::BoxCollider>()->SetSize(
      {static_cast<float>(std::max(size.x, 1)), 1.0f, static_cast<float>(std::max(size.y, 1))});
  const int32_t layer = SceneRefs::layers[BattleInputController::kMapObjectLayer];
  // Only a positive layer number is applied; otherwise the object keeps the layer it has.
  if (layer > 0) object->SetLayer(layer);
}

// Model category of the objects a battle scene shows by their state.
constexpr int32_t kStateShownCategory = 7;

// The record state a building is shown in: work moved away from the map
// resumes, the secondary work stays, anything else is idle.
int32_t NormalisedState(int32_t state) {
  if (state == Building::kStateMovingWhileWorking) return Building::kStateWorking;
  if (state == Building::kStateWorking || state == Building::kStateSecondaryWork) return state;
  // A building in kStateNew, for example, comes out as idle.
  return Building::kStateIdle;
}

// A battle or replay scene leaves out what its base does not show. A wave
// stage's replay shows the own base its fight was laid out on, which hid
// nothing: a building left out would be a battle entity the replay lacks.
bool HiddenInBattleScene(const BuildingTypeRow& type, const MapObjectData& record) {
  if (!SceneFlags::visitView || BattleState::Instance().IsReplayingStage()) return false;
  // Objects of this category are left out in the base view, while working, or while pending. Every
  // other object is left out only at level 0 or below, when it has not been built yet.
  if (type.objectCode == kStateShownCategory) {
    return SceneFlags::baseView || record.state == Building::kStateWorking || record.pending;
  }
  return record.level <= 0;
}

// Sorted by id and padded with empty slots to at least `size` entries.
void AppendGroup(std::vector<Building*>& order, std::vector<Building*> group, size_t size) {
  std::sort(group.begin(), group.end(),
            [](const Building* a, const Building* b) { return a->GetDataId() < b->GetDataId(); });
  // The size is a minimum: five buildings with a size of 4 add five entries, and the next group
  // then starts one place later.
  if (group.size() < size) group.resize(size, nullptr);
  order.insert(order.end(), group.begin(), group.end());
}

ListenerList<BaseView::HudChange, int32_t>& HudListeners() {
  // Created on first use, so a listener can be added from another file's static initialisation
  // without depending on the order of the two.
  static ListenerList<BaseView::HudChange, int32_t> listeners;
  return listeners;
}

}  // namespace

// Forgets the buildings without destroying their objects. DestroyAll therefore destroys them first
// and calls this last.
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
  // For these id ranges the model name comes from the type row, so the level plays no part. Id 750
  // still takes this branch, 751 to 800 the next one, and 801 this one again.
  if ((type.id >= 701 && type.id <= 750) || (type.id >= 801 && type.id <= 999)) {
    return PrefabSpawner::SpawnBundle5IntoList6(std::string(kCatalogueModelPrefix) + type.modelName);
  }
  if (type.id >= 751 && type.id <= 800) return PrefabSpawner::SpawnIntoList6(type.modelName);
  // The shared table of types 100 to 114 names no models in this client's
  // content: they are shown without one.
  if (IsEnvironmentModelType(type.id)) return nullptr;
  // A building at level 0, still under construction, is looked up at level 1.
  const auto row = GameDataRegistry::Instance().GetBuildingLevelRow(type.id, level > 0 ? level : 1);
  if (!row) return nullptr;
  // The object code picks the spawner. A code not listed gives no model, and MakeBuildingObject
  // then supplies a plain object.
  switch (type.objectCode) {
    case 1: return PrefabSpawner::SpawnIntoList1(row->modelName);
    case 2: return PrefabSpawner::SpawnEffectA(row->modelName);
    case 6: return PrefabSpawner::SpawnIntoList5(row->modelName);
    case 7: return PrefabSpawner::SpawnEffectC(row->modelName);
    default: return nullptr;
  }
}

// Builds the scene object and picks its Building class, but neither lists nor counts it. That lets
// BeginPlacement use it for a building that is not part of the base yet. The type may be null.
Building* BaseView::MakeBuildingObject(const BuildingTypeRow* type, const MapObjectData& record) {
  engine::GameObject* object = type ? SpawnBuildingModel(*type, record.level) : nullptr;
  if (object == nullptr) {
    // Without a model the building still gets a plain object of its own,
    // so the base works with content that carries no models.
    object = engine::GameObject::Create("Building");
    // Drawn in the world as a plain box of its footprint.
    DemoBody::AttachSized(*object, DemoBodyKind::Structure, record.footprint.x, record.footprint.y);
  }
  // A model that carries nothing to draw (a trap hidden from attackers) is
  // still seen by its owner at home: a box of its footprint.
  if (SceneFlags::baseView && !SceneFlags::visitView &&
      object->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) {
    DemoBody::AttachSized(*object, DemoBodyKind::Structure, record.footprint.x, record.footprint.y);
  }
  if (engine::GameObject* root = SceneRefs::objectRoot.Get()) {
    // The model's rotation is read before it gets its parent and is then set as the local one, so
    // the model keeps its own turn relative to the root, however the root itself is turned.
    const engine::Quaternion rotation = object->transform()->rotation();
    object->transform()->SetParent(root->transform());
    object->transform()->SetLocalRotation(rotation);
  }
  // A model that already carries a Building component keeps it. Otherwise the first match below
  // decides: obstacle class, lane type, kind, hangar type, and last a plain Building. The order
  // matters, since a lane type is taken before its kind is looked at.
  Building* building = object->GetComponent<Building>();
  if (building != nullptr) return building;
  // An obstacle (object class 2) is a building the player can clear away;
  // a storage shows its fill and adds its capacity.
  if (record.objectClass == MapObjectData::kClassObstacle) return object->AddComponent<ClearableObstacle>();
  // The research buildings run the unit upgrade lanes, whatever their kind.
  if (UpgradeLaneBuilding::IsLaneType(record.typeId)) return object->AddComponent<UpgradeLaneBuilding>();
  if (type != nullptr && type->kind == BuildingKind::Storage) return object->AddComponent<StorageBuilding>();
  // Unit producers run their queue, resource producers their production.
  if (type != nullptr && type->kind == BuildingKind::Production) return object->AddComponent<ProductionBuilding>();
  if (type != nullptr && type->kind == BuildingKind::Resource) return object->AddComponent<ResourceBuilding>();
  // A commander post stations the commander its slot holds.
  if (type != nullptr && type->kind == BuildingKind::CommanderPost) return object->AddComponent<CommanderPostBuilding>();
  // The courier's aircraft lands on the hangar.
  if (record.typeId == HangarBuilding::kTypeId) return object->AddComponent<HangarBuilding>();
  return object->AddComponent<Building>();
}

// Returns null for a null record and for a building the battle scene leaves out, so callers have
// to check the result.
Building* BaseView::CreateBuildingObject(std::shared_ptr<MapObjectData> record) {
  if (!record) return nullptr;
  const int32_t typeId = record->typeId;
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  // A type without a row is logged and still gets a plain building, as
  // the content-free fixtures and demo bases rely on.
  if (!type) DebugLog::Warning("BaseView: no type row for building type " + std::to_string(typeId));
  if (type && HiddenInBattleScene(*type, *record)) return nullptr;
  Building* building = MakeBuildingObject(type.get(), *record);
  engine::GameObject* object = building->gameObject();
  object->SetName(object->name() + std::to_string(record->id));
  // Listing and counting come before OnCreated, so lookups and counts made from there already
  // include this building. The count also takes in buildings at level 0.
  ++countsByType_[typeId];
  buildings_.emplace_back(building);
  // The record is shared, so the corrected state is seen by everyone who holds it, not just by
  // this building.
  record->state = NormalisedState(record->state);
  building->Init(record);
  // A drawn box takes the shape and colour of the building's kind, on its
  // footprint.
  if (type) {
    const GridPoint size = building->GetFootprintSize();
    DemoBody::SetBuildingKind(*object, type->kind, size.x, size.y);
  }
  MakeTouchable(*building);
  building->OnCreated();
  // In attack mode this remembers the main building's level, which GetClampedMainLevel later reads
  // and limits.
  if (typeId == kMainBuildingType && FlowLink::Get().IsAttackMode()) {
    displayedMainBuildingLevel = record->level;
  }
  return building;
}

void BaseView::DestroyAll() {
  // The held building is not in buildings_, so the loop below would miss it. Its validity grid and
  // wall entry have to go as well.
  if (placingObject) DiscardPlacingObject();
  for (const engine::Ref<Building>& building : buildings_) {
    if (building) engine::Object::Destroy(building->gameObject());
  }
  ResetState();
}

// Drops the held building without any payment or server call. Does nothing more than clear the
// item flag when no building is held.
void BaseView::DiscardPlacingObject() {
  placingWithItem = false;
  if (!placingObject) return;
  Building* building = placingObject->GetComponent<Building>();
  if (PlacementHighlighter* highlighter = building != nullptr ? building->GetHighlighter() : nullptr) {
    highlighter->HideValidityGrid();
  }
  // BeginPlacement entered a held wall in the wall grid. It has to leave before its object is
  // destroyed, or the grid would go on naming a wall that is gone.
  if (building != nullptr && building->GetKind() == BuildingKind::Wall) {
    if (Wall* wall = placingObject->GetComponent<Wall>()) WallGrid::Instance().Unregister(wall, true);
  }
  engine::Object::Destroy(placingObject.Get());
  placingObject = engine::Ref<engine::GameObject>();
}

// Counterpart of the increment in CreateBuildingObject and ConfirmPlacement. A type that was never
// counted is ignored, and an entry that reaches 0 stays in the map and reads the same as a missing
// one.
void BaseView::DecrementCount(int32_t typeId) {
  const auto count = countsByType_.find(typeId);
  if (count != countsByType_.end()) --count->second;
}

// Expects the building to be off the list already. The type id is read and OnRemoved is called
// while the object still exists, so Destroy has to stay last.
void BaseView::TakeOutOfScene(Building& building) {
  DecrementCount(building.GetTypeId());
  building.OnRemoved();
  engine::Object::Destroy(building.gameObject());
}

// Returns false when the building is not listed, as with the one held for placement. Callers use
// this as a guard, so that a second removal of the same building does not lower the count again.
bool BaseView::Unlist(Building& building) {
  const auto found = std::find_if(buildings_.begin(), buildings_.end(),
                                  [&](const engine::Ref<Building>& entry) { return entry.Get() == &building; });
  if (found == buildings_.end()) return false;
  buildings_.erase(found);
  return true;
}

void BaseView::DeleteBuildingObject(Building& building) {
  if (!Unlist(building)) return;
  // Read before the building is taken out of the scene, because the check for the last obstacle
  // comes after that.
  const BuildingKind kind = building.GetKind();
  if (MapSelectionController* selection = SceneRefs::selection.Get()) {
    if (selection->GetSelected() == building.gameObject()) selection->Select(nullptr);
  }
  TakeOutOfScene(building);
  // The building is already off the list here, so a count of 0 means it was the last obstacle and
  // the event is reported.
  if (kind == BuildingKind::Obstacle && CountBuildingsOfKind(BuildingKind::Obstacle) == 0) {
    AchievementService::Instance().ReportEvent(kObstaclesGoneEvent, 0, 1);
  }
}

// Unlike DeleteBuildingObject this calls no OnRemoved, leaves the selection as it is and reports
// no event.
void BaseView::DestroyBuildingObjectNow(Building& building) {
  if (!Unlist(building)) return;
  DecrementCount(building.GetTypeId());
  engine::Object::DestroyImmediate(building.gameObject());
}

void BaseView::RebuildEnvironmentObjects() {
  std::vector<Building*> environment = GetBuildingsOfKind(BuildingKind::Obstacle);
  // A base that shows no obstacle at the moment gets none here, even when the placements hold
  // some.
  if (environment.empty()) return;
  // The loop runs over a separate vector, so taking entries out of buildings_ inside it does not
  // disturb the walk.
  for (Building* building : environment) {
    Unlist(*building);
    TakeOutOfScene(*building);
  }
  const BaseLayout::Placements* placements = BaseLayout::Instance().placements;
  if (placements == nullptr) return;
  // Collected first: creating objects never changes the placements, but the
  // walk stays on a copy all the same.
  std::vector<std::shared_ptr<MapObjectData>> records;
  for (const auto& [id, record] : *placements) {
    if (record && record->kind == BuildingKind::Obstacle) records.push_back(record);
  }
  for (const auto& record : records) CreateBuildingObject(record);
}

// ---- lists and lookups ------------------------------------------------------

Building* BaseView::GetSelectedBuilding() const {
  // This is the building held for placement, not the one picked in the selection controller. It is
  // null while nothing is being placed.
  return placingObject ? placingObject->GetComponent<Building>() : nullptr;
}

// The level has to match exactly, and the earliest listed building wins when several do.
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
    // Building type ids (rows of the type table), not kinds.
    const bool producer = type == 2 || type == 3 || type == 6 || type == 62 || type == 63;  // type ids
    // Anything but the two working states counts as idle here, so a producer in secondary work is
    // returned too.
    if (producer && state != Building::kStateWorking && state != Building::kStateMovingWhileWorking) {
      found.push_back(building.Get());
    }
  }
  return found;
}

// Gives each building type a fixed run of slots, with null for an empty one, so callers have to
// check each entry. With two buildings of type 2, one of type 3 and none of type 62, the nine
// entries are two buildings, two nulls, one building and four nulls.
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

BuildingKind BaseView::GetRecordKind(const MapObjectData* record) {
  return record != nullptr ? record->kind : BuildingKind::None;
}

// Asks the layout's record, not the scene, so it also answers for a placement that has no building
// object. An id without a record gives None.
BuildingKind BaseView::GetPlacementKind(int32_t id) {
  return GetRecordKind(BaseLayout::Instance().GetPlacement(id).get());
}

// Looks only at listed buildings; the one held for placement is not found until ConfirmPlacement
// has listed it.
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
    // Buildings that are working are left out, which the name does not tell. GetBuildingsOfKind
    // has no such filter, so the two cannot be exchanged freely.
    if (building && building->GetTypeId() == typeId && building->GetState() != Building::kStateWorking) {
      found.push_back(building.Get());
    }
  }
  return found;
}

std::vector<Building*> BaseView::GetBuildingsOfKind(BuildingKind kind) const {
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

// Counts from the list itself. With builtOnly set, buildings still at level 0 are skipped.
int32_t BaseView::CountOfType(int32_t typeId, bool builtOnly) const {
  int32_t count = 0;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetTypeId() == typeId && (!builtOnly || building->GetLevel() > 0)) ++count;
  }
  return count;
}

int32_t BaseView::CountBuildingsOfKind(BuildingKind kind) const {
  return static_cast<int32_t>(GetBuildingsOfKind(kind).size());
}

int32_t BaseView::CountBuiltOfKind(BuildingKind kind) const {
  int32_t count = 0;
  for (const Building* building : GetBuildingsOfKind(kind)) count += building->GetLevel() > 0 ? 1 : 0;
  return count;
}

namespace {
// The start value is also the answer when no building of the type is listed.
int32_t HighestLevel(const std::vector<engine::Ref<Building>>& buildings, int32_t typeId, int32_t start) {
  int32_t highest = start;
  for (const engine::Ref<Building>& building : buildings) {
    if (building && building->GetTypeId() == typeId) highest = std::max(highest, building->GetLevel());
  }
  return highest;
}
}  // namespace

// A missing building reads as level 1 here and as level 0 in the next method, which is how a
// caller can tell that none is built.
int32_t BaseView::GetHighestLevelOfType(int32_t typeId) const { return HighestLevel(buildings_, typeId, 1); }
int32_t BaseView::GetHighestBuiltLevelOfType(int32_t typeId) const { return HighestLevel(buildings_, typeId, 0); }

int32_t BaseView::GetHighestLevelOfKind(BuildingKind kind) const {
  int32_t highest = 1;
  for (const engine::Ref<Building>& building : buildings_) {
    if (building && building->GetKind() == kind) highest = std::max(highest, building->GetLevel());
  }
  return highest;
}

int32_t BaseView::GetMainBuildingLevel() const {
  const int32_t highest = GameDataRegistry::Instance().GetBuildingLimit(kMainBuildingType);
  // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
  // does not allow. A limit of 0 gives the range 1 to 1, so the result is 1.
  return std::clamp(GetHighestLevelOfKind(BuildingKind::MainBuilding), 1, std::max(highest, 1));
}

int32_t BaseView::GetTypeLimitForLevel(int32_t typeId) const {
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(1);
  // The list holds one entry per main building level, so level 3 reads index 2 and needs at least
  // three entries. An unknown type, a level of 0 or a list that is too short allows nothing.
  if (!type || mainLevel <= 0 || type->allowedCounts.size() < static_cast<size_t>(mainLevel)) return 0;
  return type->allowedCounts[static_cast<size_t>(mainLevel - 1)];
}

int32_t BaseView::GetRemainingAllowance(int32_t typeId) const {
  const int32_t limit = GetTypeLimitForLevel(typeId);
  const int32_t count = CountBuildingsOfType(typeId);
  // Never negative: a limit of 5 with 2 standing leaves 3, and a limit of 2 with 3 standing leaves
  // 0.
  return count < limit ? limit - count : 0;
}

// The checks run from the most basic to the most specific and the first one that fails is
// reported. A type that is both locked and at its limit is therefore reported as needing a higher
// main level.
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
      // Taking the smaller of count and limit keeps a type above its limit from lowering the
      // total: limit 2 with 3 standing adds 0, and limit 5 with 2 standing adds 3.
      placeable += limit - std::min(CountBuildingsOfType(type->id), limit);
    }
  }
  return placeable;
}

int32_t BaseView::CheckCommanderAvailable(int32_t commanderId) {
  // Id 0 passes without a lookup. Any other id needs a record in the available state, so a missing
  // record counts as locked.
  if (commanderId == 0) return kBuildAllowed;
  const auto record = ProgressRecordManager::Instance().FindRecord(commanderId);
  return record && record->state == ProgressRecord::kStateAvailable ? kBuildAllowed : kCommanderLocked;
}

// ---- reports and work -------------------------------------------------------

void BaseView::ReportFirstKind10Building() {
  // Only the first listed clan building is looked at, and it has to be built, which means above
  // level 0.
  const std::vector<Building*> clanBuildings = GetBuildingsOfKind(BuildingKind::Clan);
  if (clanBuildings.empty() || clanBuildings.front()->GetLevel() <= 0) return;
  if (!achievementPending || SceneFlags::visitView) return;
  // Cleared only when the event goes out, so the report is made once, and a visit to another base
  // leaves it pending.
  achievementPending = false;
  AchievementService::Instance().ReportEvent(kFirstClanBuildingEvent, 0, 1);
}

// Adds the obstacles in secondary work to the profile's work list, which ResetState empties
// together with the base.
void BaseView::RefreshWorkList() {
  for (Building* obstacle : GetBuildingsOfKind(BuildingKind::Obstacle)) {
    if (obstacle->GetState() == Building::kStateSecondaryWork) PlayerProfile::Instance().AddToWorkList(*obstacle);
  }
}

// Ends the work and raises the level by one. The returned object is the one that shows the
// building from now on: above level 0 it is a new one, and the passed building must not be used
// afterwards. The result is null when the rebuilt building is not shown in this scene.
engine::GameObject* BaseView::FinishBuildingWork(Building& building) {
  const std::shared_ptr<MapObjectData> record = building.record();
  // Without a record there is no level to raise, so just the work is ended and no listener is
  // told.
  if (!record) {
    building.FinishWork();
    return building.gameObject();
  }
  const int32_t previousLevel = record->level;
  // The level goes up before FinishWork, so that call already finds the record at its new level.
  // The old level is kept to tell a finished construction, from 0 to 1, from an upgrade.
  ++record->level;
  building.FinishWork();
  Building* finished = &building;
  if (previousLevel == 0) {
    // A new building: its scene object stays, and an action bar showing it
    // shows its buttons for the new level.
    if (ActionBarShows(building) && screenSteps.reopenActionBar) screenSteps.reopenActionBar(building);
    if (record->typeId == kProductionType) {
      HudListeners().Notify(HudChange::ProductionBuilt, record->level);
      SpawnManager::Instance().RegisterCamp(building);
    }
  } else {
    // Models are chosen by level, so an upgrade replaces the scene object instead of changing it.
    finished = RebuildForNewLevel(building, record);
  }
  engine::GameObject* object = finished != nullptr ? finished->gameObject() : nullptr;
  // From here on the record is read and not the building, whose object may have been destroyed by
  // the rebuild. The shared pointer taken at the top keeps the record alive.
  if (record->kind == BuildingKind::MainBuilding) FinishMainBuildingLevel(record->level);
  AnalyticsBridge::TrackCustomEvent(kWorkFinishedEvent, {{std::string(kTypeKey), std::to_string(record->typeId)},
                                                         {std::string(kLevelKey), std::to_string(record->level)}});
  // Building type ids (rows of the type table), not kinds.
  if (record->typeId == 1 || record->typeId == 2 || record->typeId == 3) {  // type ids
    UnitStatsModel::ReportUnlockedTroops();
  }
  if (record->typeId == kGarrisonType) SquadPresets::Instance().Reload();
  // A storage's new level moves the gauges' limits.
  HudListeners().Notify(HudChange::StorageLimits, record->level);
  return object;
}

// The two tutorial steps need a finished tutorial and exactly their own level, so at most one of
// them fires. The general MainLevel notice goes out in every case, after them.
void BaseView::FinishMainBuildingLevel(int32_t level) {
  FlowLink& tutorial = FlowLink::Get();
  if (level == kSecondTrackMainLevel && tutorial.IsTutorialDone()) {
    HudListeners().Notify(HudChange::SecondTrackLevel, level);
    tutorial.TryStartSecondTutorialTrack();
  }
  if (level == kSecondTrackMainLevel + 1 && tutorial.IsTutorialDone()) {
    HudListeners().Notify(HudChange::LevelAfterSecondTrack, level);
  }
  HudListeners().Notify(HudChange::MainLevel, level);
}

// Replaces the scene object by a new one made from the same record. Unlisting and counting down
// here balance what CreateBuildingObject adds again, so a count of 4 goes to 3 and back to 4.
// Returns null when the scene does not show the building.
Building* BaseView::RebuildForNewLevel(Building& building, const std::shared_ptr<MapObjectData>& record) {
  // The building stays selected when the action bar showed it.
  const bool wasSelected = ActionBarShows(building);
  Unlist(building);
  DecrementCount(record->typeId);
  if (record->kind == BuildingKind::Wall) {
    // The old wall leaves the wall grid while its object still exists; RegisterWall is called for
    // the new object further down.
    if (Wall* wall = building.gameObject()->GetComponent<Wall>()) WallGrid::Instance().Unregister(wall, true);
  }
  if (record->kind == BuildingKind::SquadDrop || record->kind == BuildingKind::ItemSlots) {
    TimedBoostList::RequestList();
  }
  // The research buildings of the three unit upgrade lanes, by type id (not kind).
  const int32_t lane = UpgradeLaneBuilding::LaneOfType(record->typeId);
  // Lanes are numbered from 1 and the array from 0, so lane 1 clears entry 0.
  if (lane != UpgradeLaneBuilding::kNoLane) UnitLevelIndex::Instance().LaneStartTime[static_cast<size_t>(lane - 1)] = 0;
  // The figures placed at the building outlive its old object.
  engine::Ref<engine::GameObject> anchor;
  if (building.HasDisplayAnchor()) {
    anchor = building.GetDisplayAnchor();
    engine::GameObject* holder = SceneRefs::objectRoot.Get();
    // Moved under the object root, or to no parent without one, so that destroying the old
    // building's object does not take the anchor with it.
    anchor->transform()->SetParent(holder != nullptr ? holder->transform() : nullptr, true);
  }
  building.OnRemoved();
  engine::Object::Destroy(building.gameObject());
  // CreateBuildingObject keeps a working state as it is, so without this reset the rebuilt
  // building would start out as still working.
  record->state = Building::kStateIdle;
  Building* rebuilt = CreateBuildingObject(record);
  if (rebuilt == nullptr) return nullptr;
  BaseLayout::RegisterWall(*rebuilt, *record);
  if (anchor) rebuilt->SetDisplayAnchor(anchor.Get());
  // While the selection panel window is open the selection is left to it.
  if (wasSelected && !(screenSteps.selectionPanelOpen && screenSteps.selectionPanelOpen())) {
    if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(rebuilt->gameObject());
  }
  return rebuilt;
}

// Reads as false when no window has set the callback, so the base also works without an action
// bar.
bool BaseView::ActionBarShows(const Building& building) {
  return screenSteps.actionBarShows && screenSteps.actionBarShows(building);
}

void BaseView::SpeedUpBuildingWork(int32_t buildingId) {
  Building* building = FindBuildingById(buildingId);
  // A building whose work already ended (a late reply) has nothing to
  // shorten; finishing it again would raise its level twice.
  if (building == nullptr || building->GetState() != Building::kStateWorking) return;
  // Work with no more time left than the boost covers ends at once, the exact boost length
  // included. This avoids a start time that would put the end in the past.
  if (building->GetRemainingWorkSeconds() <= kBoostSeconds) {
    FinishBuildingWork(*building);
    return;
  }
  // The start moves back instead of the end moving forward, so the elapsed time grows by the
  // boost. The constants in seconds and milliseconds have to stand for the same span, or the two
  // values set here would disagree.
  building->SetTimerStart(building->GetTimerStart() - kBoostMilliseconds);
  // The work step recomputes this from the timer each frame; meanwhile it
  // already tells the truth.
  building->SetRemainingWorkSeconds(building->GetRemainingWorkSeconds() - kBoostSeconds);
}

// Walks and tests the same as RefreshWorkList; a change to one of them concerns the other as well.
void BaseView::RestoreKind12Work() {
  for (Building* building : GetBuildingsOfKind(BuildingKind::Obstacle)) {
    if (building->GetState() == Building::kStateSecondaryWork) PlayerProfile::Instance().AddToWorkList(*building);
  }
}

// Shows one gain at most, at the spot RemoveBuilding remembered. The first positive amount in the
// order premium, resource 1, resource 3, resource 2 wins: with 20 of resource 2 and 50 of resource
// 3, only the 50 appears.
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
  const GridPoint cell = building.GetCell();
  const GridPoint size = building.GetFootprintSize();
  return BaseLayout::Instance().MoveBuilding(&building, cell.x, cell.y, size.x, size.y);
}

void BaseView::CommitPlacementAndSend(Building& building) {
  // Nothing is sent for a place the layout refused. In the visit view the layout still changes,
  // but the server does not hear of it.
  if (!CommitPlacement(building)) return;
  if (SceneFlags::visitView) return;
  ServerApi::MoveBuilding(building);
}

// ---- editing the own base ---------------------------------------------------

namespace {

MapSelectionController* Selection() { return SceneRefs::selection.Get(); }

void ShowGridOverlay(bool autoHide) {
  if (GridOverlay* overlay = SceneRefs::gridOverlay.Get()) overlay->Show(true, autoHide, false);
}

// Whole cells of a world offset, truncated toward zero.
GridPoint WholeCells(float dx, float dz) { return {engine::SaturateToInt32(dx), engine::SaturateToInt32(dz)}; }

// The live buildings of the selection list, in list order.
std::vector<Building*> SelectedBuildings() {
  std::vector<Building*> found;
  MapSelectionController* selection = Selection();
  // Without a controller or a list the group is empty, and the callers have to cope with that.
  const MapSelectionController::ObjectList* listed = selection ? selection->GetCompanions() : nullptr;
  if (listed == nullptr) return found;
  for (const engine::Ref<engine::GameObject>& object : *listed) {
    if (!object) continue;
    if (Building* building = object->GetComponent<Building>()) found.push_back(building);
  }
  return found;
}

// Whether the building's footprint at its current cell is wholly playable
// and free, counting the cells of the buildings that move with it as free
// (a group's old footprints are all cleared before any new one is
// written). Kept on the building as its position-valid flag, which the
// placement marker would keep while it is shown.
bool RefreshValidity(Building& building, const std::vector<Building*>& movingTogether) {
  const GridPoint cell = building.GetCell();
  const GridPoint size = building.GetFootprintSize();
  const GridAreaBuffer& area = BaseLayout::Instance().CopyArea(cell.x, cell.y, size.x, size.y);
  // A footprint that reaches outside the map is invalid without a look at its cells. Otherwise
  // both loops stop at the first cell that is taken.
  bool valid = !area.touchesOutside;
  for (int32_t x = 0; valid && x < size.x; ++x) {
    for (int32_t y = 0; valid && y < size.y; ++y) {
      const int32_t id = area.cells(x, y);
      // The building's own id counts as free because the layout still holds its old footprint
      // during a drag. Moving a 2 x 2 building by one cell overlaps two of its own cells, which
      // must not block it.
      if (id == BaseLayout::EmptyCellValue || id == building.GetDataId()) continue;
      valid = std::any_of(movingTogether.begin(), movingTogether.end(),
                          [&](const Building* other) { return other->GetDataId() == id; });
    }
  }
  building.SetPlacementValid(valid);
  return valid;
}

Wall* WallOf(const engine::GameObject* object) { return object ? object->GetComponent<Wall>() : nullptr; }

// Null without an input controller or a camera mover, so each caller has to test it.
CameraMover* Camera() {
  BattleInputController* input = SceneRefs::inputController.Get();
  return input != nullptr ? input->cameraMover.Get() : nullptr;
}

}  // namespace

// Puts a new building on the map for the player to drag and then confirm or cancel. It is neither
// listed, counted, paid for nor sent until ConfirmPlacement. An unknown type changes nothing and
// leaves an earlier held building in place.
void BaseView::BeginPlacement(int32_t typeId, int32_t level, int32_t x, int32_t y) {
  const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  if (!type) return;
  // One building at most is held at a time, so an earlier one is dropped before placingObject is
  // overwritten.
  if (placingObject) DiscardPlacingObject();
  auto record = std::make_shared<MapObjectData>();
  record->typeId = typeId;
  record->level = level;
  record->cell = {x, y};
  // A stand-by id until the building is confirmed, when AddPlacement returns the record under
  // which the layout keeps it.
  record->id = BaseLayout::PendingPlacementId;
  record->objectClass = MapObjectData::kClassBuilding;
  record->state = Building::kStateNew;
  record->timerStart = GameClock::NowMilliseconds();
  Building* building = MakeBuildingObject(type.get(), *record);
  placingObject = engine::Ref<engine::GameObject>(building->gameObject());
  placingObject->SetName(std::string(kPlacingObjectName));
  building->Init(record);
  // The record was given no footprint above, so a plain box made before Init had no real size.
  // Once Init has run, the building's own footprint is used for the box and the collider.
  const GridPoint footprint = building->GetFootprintSize();
  DemoBody::SetBuildingKind(*building->gameObject(), type->kind, footprint.x, footprint.y);
  MakeTouchable(*building);
  const GridPoint size = building->GetFootprintSize();
  const GridPoint free = BaseLayout::Instance().FindFreePositionNear(x, y, size.x, size.y);
  building->SetCell(free.x, free.y);
  // The camera moves only when the building did not land on the cell asked for, since it may then
  // be out of view.
  if (free.x != x || free.y != y) {
    if (CameraMover* mover = Camera()) mover->FocusOnObject(placingObject.Get());
  }
  BeginMove(*building);
  if (building->GetKind() == BuildingKind::Wall) {
    // EndDrag moves this entry along with the wall, and DiscardPlacingObject withdraws it.
    if (Wall* wall = WallOf(placingObject.Get())) WallGrid::Instance().Register(wall, free.x, free.y);
  } else if (building->GetKind() == BuildingKind::Storage) {
    // A new storage shows empty.
    if (CombatEntity* entity = building->GetBattleEntity()) entity->SetFillRatio(Fixed::Zero);
  }
}

void BaseView::BeginPlacementAtView(int32_t typeId, int32_t level, bool paidWithItem) {
  // The middle of the map is the fallback when there is no camera to take a position from.
  GridPoint cell{BaseLayout::GridRows / 2, BaseLayout::GridColumns / 2};
  if (CameraMover* mover = Camera()) {
    engine::Vector3 rig = mover->GetRigPosition();
    // Map cells are counted from the object root, so the root's own offset is taken off the camera
    // position first.
    if (engine::GameObject* root = SceneRefs::objectRoot.Get()) rig = rig - root->transform()->position();
    cell = MapObject::ClampToMapCell(rig.x, 0.0f, rig.z);
  }
  placingWithItem = paidWithItem;
  BeginPlacement(typeId, level, cell.x, cell.y);
}

// Returns the id the layout assigned, or OutsideCellValue when it took no placement. Callers test
// for that value before they go on.
int32_t BaseView::RegisterPlacement(Building& building) {
  const std::shared_ptr<MapObjectData> record = BaseLayout::Instance().AddPlacement(&building);
  if (!record || record->id == BaseLayout::OutsideCellValue) return BaseLayout::OutsideCellValue;
  building.gameObject()->SetName(std::string(kPlacedObjectPrefix) + std::to_string(record->id));
  return record->id;
}

// Turns the held building into a part of the base. The layout has to accept it first; only then is
// it listed, counted, set to work, paid for and sent, so a refusal leaves nothing to take back.
void BaseView::ConfirmPlacement() {
  if (!placingObject) return;
  Building* building = placingObject->GetComponent<Building>();
  if (building == nullptr || !building->record()) {
    DiscardPlacingObject();
    return;
  }
  MapObjectData& record = *building->record();
  building->SetState(Building::kStateIdle);
  // A building bought at level n is built towards it from level n - 1.
  --record.level;
  // The level has been lowered by now: a building bought at level 1 is registered at 0, and
  // FinishBuildingWork later brings it to 1 as a finished construction.
  if (RegisterPlacement(*building) == BaseLayout::OutsideCellValue) {
    DiscardPlacingObject();
    return;
  }
  buildings_.emplace_back(building);
  ++countsByType_[record.typeId];
  building->OnCreated();
  building->StartWork();
  // From here on the building belongs to buildings_. Were it still held, the next BeginPlacement
  // would discard it.
  placingObject = engine::Ref<engine::GameObject>();
  dragEnabled = false;
  // The item pays for this placement only, never for the next one.
  const bool paidWithItem = std::exchange(placingWithItem, false);
  // Ordinary buildings cost their upgrade price and are sent as started work. Free and FlyingModel
  // objects take the path below, with a premium price and a placement call of their own.
  if (record.kind != BuildingKind::Free && record.kind != BuildingKind::FlyingModel) {
    PlayerWallet::ApplyWalletChange(building->GetUpgradeCost());
    ServerApi::StartBuildingWork(*building);
    return;
  }
  // A catalogue object's value is its premium price.
  ResourceOps::SpendPremium(building->GetRemovalValue());
  if (paidWithItem) KeyedListRegistry::Instance().UseSelected();
  ServerApi::PlaceBuilding(*building, paidWithItem);
}

bool BaseView::BeginMove(Building& building) {
  // A clan building at level 0 cannot be moved at all.
  if (building.GetKind() == BuildingKind::Clan && building.GetLevel() == 0) return false;
  dragEnabled = true;
  // Each new move may turn into a wall chain once more; DragMovingBuilding withdraws this as soon
  // as the drag does not fit.
  wallChainCandidate = true;
  building.BeginMove();
  return true;
}

// Moves the selected building and nothing else: it asks for no dragEnabled, shows no grid and
// starts no wall chain, unlike DragMovingBuilding.
void BaseView::DragSelectedBuilding(float dx, float dz) {
  MapSelectionController* selection = Selection();
  engine::GameObject* selected = selection ? selection->GetSelected() : nullptr;
  Building* building = selected ? selected->GetComponent<Building>() : nullptr;
  if (building != nullptr) building->DragBy(WholeCells(dx, dz), dx, dz);
}

void BaseView::DragMovingBuilding(float dx, float dz) {
  MapSelectionController* selection = Selection();
  engine::GameObject* selected = selection ? selection->GetSelected() : nullptr;
  Building* building = selected ? selected->GetComponent<Building>() : nullptr;
  if (!dragEnabled || building == nullptr) return;
  ShowGridOverlay(true);
  const GridPoint offset = WholeCells(dx, dz);
  building->DragBy(offset, dx, dz);
  // A wall still held for placement never starts a chain, since only walls already standing can be
  // selected together.
  if (placingObject || building->GetKind() != BuildingKind::Wall || !wallChainCandidate) return;
  if (offset == GridPoint{}) return;
  // Only a single step along one axis keeps the chance of a chain. An offset of (1, 0) or (0, -1)
  // goes on, while (1, 1) or (2, 0) ends it for this drag. A zero offset, returned above, leaves
  // it open.
  if (std::abs(offset.x) + std::abs(offset.y) != 1) {
    wallChainCandidate = false;
    return;
  }
  // A wall dragged one cell onto another wall selects both: the drag goes
  // on as a selection of the wall chain.
  const GridPoint cell = building->GetCell();
  // The dragged wall already stands on the new cell, but the layout changes only when a move is
  // committed, so this finds the wall that was there before.
  const int32_t id = BaseLayout::Instance().GetCell(cell.x, cell.y);
  Building* other = id > 0 && GetPlacementKind(id) == BuildingKind::Wall ? FindBuildingById(id) : nullptr;
  if (other == nullptr || other == building) {
    wallChainCandidate = false;
    return;
  }
  selection->Select(nullptr);
  // The single drag ends here; the chain shows no validity grid.
  if (PlacementHighlighter* highlighter = building->GetHighlighter()) highlighter->HideValidityGrid();
  building->ReturnToHomeCell();
  // The dragged wall is added first on purpose: DragSelection measures from the front of the list,
  // and that wall is back on its home cell where the drag began.
  selection->AddCompanion(building->gameObject());
  selection->AddCompanion(other->gameObject());
  dragEnabled = false;
  // With dragEnabled off the single drag does nothing more, and this flag makes DragSelection
  // collect walls instead of moving them.
  wallChainMode = true;
}

// Ends a single drag in one of three ways: a held building stays held, the layout editor settles
// its own move, and on the plain base a valid move is ended and sent. A null object just clears
// the drag flag.
void BaseView::EndDrag(engine::GameObject* object, bool showOverlay) {
  Building* building = object ? object->GetComponent<Building>() : nullptr;
  Building* chainFrom = nullptr;
  if (building != nullptr) {
    if (PlacementHighlighter* highlighter = building->GetHighlighter()) highlighter->HideValidityGrid();
    const GridPoint cell = building->GetCell();
    building->SetCell(cell.x, cell.y);
    if (placingObject) {
      if (building->GetKind() == BuildingKind::Wall) {
        if (Wall* wall = WallOf(object)) WallGrid::Instance().Move(wall, cell.x, cell.y);
      }
    } else if (LayoutEditorLink* layout = LayoutEditorLink::Open()) {
      chainFrom = EndLayoutDrag(*layout, *building);
    } else if (RefreshValidity(*building, {})) {
      building->EndMoveAndSend();
    }
    // Without the editor a refused place leaves the building where it was
    // dropped, still moving: the player confirms or cancels it.
  }
  dragEnabled = false;
  if (showOverlay) ShowGridOverlay(true);
  // Runs after dragEnabled has been cleared, so a drag begun by this call would not be switched
  // off again. The editor is asked for anew because settling the drag may have changed its
  // windows.
  if (chainFrom != nullptr) {
    if (LayoutEditorLink* layout = LayoutEditorLink::Open()) layout->ContinueKind8Chain(chainFrom->GetCell());
  }
}

// Returns the wall from which the editor goes on placing its chain, or null when the chain ends.
// On a refused place a building from storage is moved to a free one, while one that already stood
// goes home.
Building* BaseView::EndLayoutDrag(LayoutEditorLink& layout, Building& building) {
  // The editor's moves change only the edited layout: the server hears of
  // them when the slot is saved, never one by one.
  const bool held = layout.IsHoldingStored();
  Building* chainFrom = nullptr;
  if (RefreshValidity(building, {})) {
    if (held) {
      layout.CloseSelectionPanel();
      if (layout.IsPlacingFromList()) layout.EndChainStep();
      if (layout.HasStoredKind8() && building.GetKind() == BuildingKind::Wall) chainFrom = &building;
    }
    building.EndMoveLocal();
    layout.RefreshSaveButtons();
    return chainFrom;
  }
  if (held) {
    // A building out of storage never stays on a refused place: the free
    // place nearest the drop, else where it came from.
    const GridPoint size = building.GetFootprintSize();
    BaseLayout& grid = BaseLayout::Instance();
    GridPoint cell = grid.FindFreePositionNear(building.GetCell().x, building.GetCell().y, size.x, size.y);
    const GridAreaBuffer& area = grid.CopyArea(cell.x, cell.y, size.x, size.y);
    // The place found is checked once more, because a full map may have none to offer. The
    // building then goes back to its home cell.
    if (area.hasOccupied || area.touchesOutside) cell = building.homeCell();
    building.SetCell(cell.x, cell.y);
    building.EndMoveLocal();
    layout.CloseSelectionPanel();
    return nullptr;
  }
  layout.CloseSelectionPanel();
  building.ReturnToHomeCell();
  return nullptr;
}

void BaseView::DragSelection(float dx, float dz) {
  const std::vector<Building*> group = SelectedBuildings();
  if (group.empty()) return;
  const GridPoint offset = WholeCells(dx, dz);
  if (wallChainMode) {
    // The chain grows by the wall under the finger; nothing moves.
    const GridPoint start = group.front()->GetCell();
    // Nothing moves in this mode, so the first wall's cell stays the starting point: from (10, 10)
    // an offset of (2, 0) looks at (12, 10).
    const int32_t id = BaseLayout::Instance().GetCell(start.x + offset.x, start.y + offset.y);
    if (id <= 0 || GetPlacementKind(id) != BuildingKind::Wall) return;
    if (Building* wall = FindBuildingById(id)) Selection()->AddCompanion(wall->gameObject());
    return;
  }
  ShowGridOverlay(true);
  // The whole group is checked before any building moves. One footprint that would leave the map
  // stops them all, which keeps the group in formation. The offset counts from where the move
  // started, not from the last step.
  for (const Building* building : group) {
    const GridPoint start = building->GetMoveStartCell();
    const GridPoint size = building->GetFootprintSize();
    if (BaseLayout::IsAreaOutside(start.x + offset.x, start.y + offset.y, size.x, size.y)) return;
  }
  for (Building* building : group) building->DragInSelection(offset, dx, dz);
}

bool BaseView::SettleGroup(const std::vector<Building*>& group) {
  // An empty group counts as refused, so nothing is committed for it.
  bool valid = !group.empty();
  for (Building* building : group) {
    const GridPoint cell = building->GetCell();
    building->SetCell(cell.x, cell.y);
    // RefreshValidity stands before the && so that it runs for each building. The other way round,
    // the first refusal would leave the later ones with an outdated validity flag.
    valid = RefreshValidity(*building, group) && valid;
  }
  if (valid) {
    for (Building* building : group) building->EndGroupMove();
    // In the base-layout window the moves are the window's to save.
    if (LayoutEditorLink::Open() != nullptr) {
      CommitGroupLocal(group);
    } else {
      CommitGroup(group);
    }
  }
  // A group left on refused places cannot be upgraded until it stands.
  if (screenSteps.groupUpgradeEnabled) screenSteps.groupUpgradeEnabled(valid);
  return valid;
}

void BaseView::EndGroupDrag(bool showOverlay) {
  if (wallChainMode) {
    // A chain drag only added walls to the selection, so there is no place to check or commit.
    wallChainMode = false;
  } else {
    // Refused: the buildings stay where they were dropped until the group
    // is dragged again or the selection is cleared; the base-layout window
    // puts them back home.
    const std::vector<Building*> group = SelectedBuildings();
    if (!SettleGroup(group) && LayoutEditorLink::Open() != nullptr) {
      for (Building* building : group) building->ReturnToHomeCell();
    }
  }
  // A pivot below 0 lies outside any group on the map, so TurnCells will choose a new one for the
  // new position.
  rotationPivot = {-1.0f, -1.0f};
  if (showOverlay) ShowGridOverlay(true);
}

// Turns the group by a quarter and settles it like a drag. Returns false only without a controller
// or a selection list; a refused turn still returns true.
bool BaseView::RotateSelection() {
  MapSelectionController* selection = Selection();
  if (selection == nullptr || selection->GetCompanions() == nullptr) return false;
  const std::vector<Building*> group = SelectedBuildings();
  std::vector<GridPoint> cells;
  cells.reserve(group.size());
  for (const Building* building : group) cells.push_back(building->GetCell());
  // The pivot is kept between calls, so repeated turns go round the same point and four of them
  // bring the group back, unless the map border shifted it.
  const std::vector<GridPoint> turned = TurnCells(cells, rotationPivot);
  for (size_t i = 0; i < group.size(); ++i) {
    group[i]->BeginGroupMove();
    // Each building is moved by the difference between its turned cell and its old one, counted
    // from where BeginGroupMove started.
    group[i]->PlaceAtOffset(static_cast<float>(turned[i].x - cells[i].x), static_cast<float>(turned[i].y - cells[i].y));
  }
  // Refused: the buildings stay on their turned places, marked invalid.
  SettleGroup(group);
  ShowGridOverlay(true);
  return true;
}

// Turns cells by a quarter: (x, y) becomes (px + y - py, py - x + px). For (10, 10) and (12, 10)
// the pivot is (11, 10), and the cells become (11, 11) and (11, 9). The pivot is written back for
// the next turn. Only the buildings' cells are looked at, not their footprints, so the caller
// still has to check validity.
std::vector<GridPoint> BaseView::TurnCells(const std::vector<GridPoint>& cells, engine::Vector2& pivot) {
  if (cells.empty()) return {};
  // These starting values give right bounds as long as the coordinates lie between 0 and 100.
  int32_t minX = 100, maxX = 0, minY = 100, maxY = 0;
  for (const GridPoint& cell : cells) {
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
  }
  const auto fMinX = static_cast<float>(minX), fMaxX = static_cast<float>(maxX);
  const auto fMinY = static_cast<float>(minY), fMaxY = static_cast<float>(maxY);
  // A pivot still inside the group's bounds is reused; one outside, such as the reset value -1, is
  // replaced by the middle of the group.
  if (pivot.x < fMinX || pivot.x > fMaxX || pivot.y < fMinY || pivot.y > fMaxY) {
    // Both coordinates whole or both halves, so that turned cells stay whole.
    const int32_t sx = minX + maxX;
    const int32_t sy = minY + maxY;
    // Sums that are both even give a whole pivot, and both odd give two halves. Otherwise the odd
    // one is lowered by 1: (10, 10) and (11, 10) have sums 21 and 20, so the pivot is (10, 10) and
    // not (10.5, 10).
    if ((sx + sy) % 2 == 0) {
      pivot = {static_cast<float>(sx) / 2.0f, static_cast<float>(sy) / 2.0f};
    } else if (sx % 2 != 0) {
      pivot = {static_cast<float>(sx - 1) / 2.0f, static_cast<float>(sy) / 2.0f};
    } else {
      pivot = {static_cast<float>(sx) / 2.0f, static_cast<float>(sy - 1) / 2.0f};
    }
  }
  const float px = pivot.x, py = pivot.y;
  constexpr int32_t lastX = BaseLayout::GridRows - BaseLayout::BorderMargin - 1;
  constexpr int32_t lastY = BaseLayout::GridColumns - BaseLayout::BorderMargin - 1;
  // Gives the step that brings a range back inside the border. With a last cell of 40, a range
  // ending at 42 yields -2. The low side is checked first, so it wins if a range overruns both.
  const auto shiftFor = [](float newMin, float newMax, int32_t last) {
    const int32_t low = engine::SaturateToInt32(newMin);
    if (low < BaseLayout::BorderMargin) return BaseLayout::BorderMargin - low;
    const int32_t high = engine::SaturateToInt32(newMax);
    return high > last ? last - high : 0;
  };
  // After the turn the x range comes from the old y range, and the y range from the old x range
  // reversed, as the largest x becomes the smallest y. One shift for all cells keeps the group's
  // shape.
  const int32_t shiftX = shiftFor(px + (fMinY - py), px + (fMaxY - py), lastX);
  const int32_t shiftY = shiftFor(py - (fMaxX - px), py - (fMinX - px), lastY);
  std::vector<GridPoint> turned;
  turned.reserve(cells.size());
  for (const GridPoint& cell : cells) {
    const float x = px + (static_cast<float>(cell.y) - py);
    const float y = py - (static_cast<float>(cell.x) - px);
    turned.push_back({engine::SaturateToInt32(x) + shiftX, engine::SaturateToInt32(y) + shiftY});
  }
  return turned;
}

void BaseView::CommitGroupLocal(const std::vector<Building*>& buildings) { BaseLayout::Instance().MoveGroup(buildings); }

void BaseView::CommitGroup(const std::vector<Building*>& buildings) {
  // The server is told only when the layout accepted the whole group.
  if (BaseLayout::Instance().MoveGroup(buildings)) ServerApi::MoveBuildings(buildings);
}

// The level stays as it is here; FinishBuildingWork raises it when the work ends.
void BaseView::StartUpgrade(Building& building) {
  BaseLayout::Instance().RefreshFootprint(&building);
  building.StartWork();
  PlayerWallet::ApplyWalletChange(building.GetUpgradeCost());
  ServerApi::StartBuildingUpgrade(building);
}

void BaseView::StartWorkAndRefresh(Building& building) {
  building.StartWork();
  // An action bar showing the building shows the buttons of its work.
  if (ActionBarShows(building) && screenSteps.reopenActionBar) screenSteps.reopenActionBar(building);
}

// Upgrades each selected building that can be upgraded at once, with no working time, and rebuilds
// the selection from the objects that show them afterwards.
void BaseView::UpgradeSelection(int32_t premiumAmount, const ResourceBundle& cost, bool withPremium) {
  MapSelectionController* selection = Selection();
  if (selection == nullptr) return;
  const std::vector<Building*> listed = SelectedBuildings();
  // Kept by reference: finishing an upgrade may replace a building's object.
  std::vector<engine::Ref<Building>> kept(listed.begin(), listed.end());
  // The list has been copied, so it can be emptied and filled again. The old entries would name
  // objects that the upgrades replace.
  selection->ClearCompanions();
  std::vector<int32_t> ids;
  for (const engine::Ref<Building>& building : kept) {
    if (!building) continue;
    if (building->CanUpgrade()) {
      // The id is taken before the upgrade, since the building may not exist afterwards.
      ids.push_back(building->GetDataId());
      engine::GameObject* shown = FinishBuildingWork(*building);
      if (shown != nullptr) selection->AddCompanion(shown);
    } else {
      selection->AddCompanion(building->gameObject());
    }
  }
  // Nothing upgraded: nothing is paid or sent.
  if (ids.empty()) return;
  // The cost is the caller's total for the group, so it is applied once and not for each building.
  PlayerWallet::ApplyWalletChange(cost);
  if (withPremium) {
    ServerApi::UpgradeGroupWithPremium(ids, premiumAmount);
  } else {
    ServerApi::UpgradeGroup(ids);
  }
  // The level window shows the group at its new levels.
  if (const MapSelectionController::ObjectList* group = selection->GetCompanions(); group && screenSteps.showUpgradedGroup) {
    screenSteps.showUpgradedGroup(*group);
  }
}

// Above level 0 only the work is dropped and the building stays. At level 0 there is nothing built
// to fall back to, so the building leaves the list, the count, the layout and the scene.
void BaseView::CancelWork(Building& building) {
  if (building.GetLevel() > 0) {
    building.CancelWork();
    ServerApi::CancelBuildingWork(building);
    // The timed boosts of these kinds depend on the work just dropped.
    if (building.GetKind() == BuildingKind::SquadDrop || building.GetKind() == BuildingKind::ItemSlots) {
      TimedBoostList::RequestList();
    }
    return;
  }
  // A construction that is cancelled takes the building off the base.
  Unlist(building);
  DecrementCount(building.GetTypeId());
  building.CancelWork();
  building.OnRemoved();
  ReleasePlacement(building);
  // The call takes the building itself, so it has to come before Destroy.
  ServerApi::CancelBuildingWork(building);
  if (MapSelectionController* selection = Selection()) selection->Select(nullptr);
  engine::Object::Destroy(building.gameObject());
}

void BaseView::RemoveBuilding(Building& building) {
  // A building that is no longer listed was removed before, so its removal is not counted or sent
  // a second time.
  if (!Unlist(building)) return;
  DecrementCount(building.GetTypeId());
  ReleasePlacement(building);
  if (building.GetKind() == BuildingKind::FlyingModel) SpawnManager::Instance().RemoveBuildingModel(building);
  ServerApi::RemoveBuilding(building);
  if (MapSelectionController* selection = Selection()) selection->Select(nullptr);
  // Read before the object is destroyed; ShowRemovalGain puts its text here.
  lastRemovedPosition = building.transform()->position();
  engine::Object::Destroy(building.gameObject());
}

void BaseView::ReleasePlacement(Building& building) { BaseLayout::Instance().RemovePlacement(&building); }

int32_t BaseView::GetClampedMainLevel() {
  int32_t level = std::max(displayedMainBuildingLevel, 1);
  const int32_t limit = GameDataRegistry::Instance().GetBuildingLimit(1);
  if (level > limit) level = limit;
  // The limited value is stored as well: with a limit of 10, a remembered 12 becomes 10 for later
  // readers too.
  displayedMainBuildingLevel = level;
  return level;
}

void BaseView::RefreshMenu() {
  if (screenSteps.reshowActionBar) screenSteps.reshowActionBar();
}

// The returned handle is the only way to take the listener off again, so the caller has to keep it
// until RemoveHudListener.
int64_t BaseView::AddHudListener(std::function<void(HudChange change, int32_t level)> listener) {
  return HudListeners().Add(std::move(listener));
}

void BaseView::RemoveHudListener(int64_t handle) { HudListeners().Remove(handle); }

// Enters the models' door to the base.
namespace {

std::vector<PlacedBuilding*> AsPlaced(const std::vector<Building*>& buildings) {
  // Copies through the range constructor, which converts each Building pointer to its
  // PlacedBuilding base. The vectors themselves do not convert into one another.
  return {buildings.begin(), buildings.end()};
}

// Lets the models reach the base through an interface of their own instead of depending on this
// view. It keeps no state and looks up the view or manager on each call, so a single instance is
// enough.
class ViewBaseLink final : public BaseLink {
 public:
  PlacedBuilding* FindBuildingById(int32_t id) const override { return View().FindBuildingById(id); }
  PlacedBuilding* FindBuildingOfType(int32_t typeId) const override { return View().FindBuildingOfType(typeId); }
  std::vector<PlacedBuilding*> GetBuildingsOfType(int32_t typeId) const override {
    return AsPlaced(View().GetBuildingsOfType(typeId));
  }
  std::vector<PlacedBuilding*> GetBuildingsOfKind(BuildingKind kind) const override {
    return AsPlaced(View().GetBuildingsOfKind(kind));
  }
  int32_t CountBuildingsOfType(int32_t typeId) const override { return View().CountBuildingsOfType(typeId); }
  int32_t GetHighestLevelOfType(int32_t typeId) const override { return View().GetHighestLevelOfType(typeId); }
  int32_t GetTypeLimitForLevel(int32_t typeId) const override { return View().GetTypeLimitForLevel(typeId); }
  void AddBuildingTimer(int32_t buildingId, int32_t start, int32_t seconds) override {
    TimerRegistry::Instance().Add(BuildingTimer(buildingId, start, seconds));
  }
  int32_t GetTotalQueuedUnits() const override { return PlayerDataLoader::Instance().GetTotalQueued(); }
  bool HasSoundPlayer() const override { return static_cast<bool>(SceneRefs::soundPlayer); }
  void PlaySound(int32_t soundId) override {
    // Without a sound player in the scene the request is dropped silently.
    if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(soundId);
  }
  void PlayUnitVoice(int32_t commanderId, int32_t kind) override {
    if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayUnitVoice(commanderId, kind);
  }
  void ShowFloatingText(int32_t kind, std::string text, const engine::GameObject* target, float delay) override {
    WorldLabelManager::ShowFloatingTextAt(kind, std::move(text), target, delay);
  }
  void RequestItems() override { PlayerDataLoader::Instance().RequestItems(); }
  void RequestBattleValues() override { PlayerDataLoader::Instance().RequestBattleValues(); }
  void SetSpawnPosition(int32_t buildingId, Fixed x, Fixed y) override {
    BattleSetup::Instance().SetSpawnPosition(buildingId, x, y);
  }
  FixedVector GetSpawnPosition(int32_t buildingId) const override {
    return BattleSetup::Instance().GetSpawnPosition(buildingId);
  }
  engine::GameObject* DeployFromSlot(bool spawn, int32_t buildingId) override {
    return BattleSetup::Instance().DeployFromSlot(spawn, buildingId);
  }
  void OnGarrisonBuildingDestroyed(CombatEntity& entity) override {
    BattleSetup::Instance().OnGarrisonBuildingDestroyed(entity);
  }
  int32_t PopNextPresetBuildingId() override { return SquadPresets::Instance().PopNextBuildingId(); }
  void HideEnvironmentObjects() override {
    EnvironmentPreset* environment = SceneRefs::environment.Get();
    if (environment == nullptr) return;
    // Both sets are switched off, so it does not matter which of them the scene is showing.
    // Entries whose object is gone are skipped.
    for (auto* objects : {&environment->lightObjects, &environment->alternativeObjects}) {
      for (const engine::Ref<engine::GameObject>& object : *objects) {
        if (object) object->SetActive(false);
      }
    }
  }

 private:
  static BaseView& View() { return BaseView::Instance(); }
};

BaseLink& TheBaseLink() {
  static ViewBaseLink link;
  return link;
}

// The comma expression stores the function during static initialisation and then yields true; the
// constant exists just to make that happen. Only the function's address is stored, so neither the
// link nor the view is created before the first call.
[[maybe_unused]] const bool kBaseLinkGiven = (BaseLink::getStep = &TheBaseLink, true);
}  // namespace

}  // namespace game
