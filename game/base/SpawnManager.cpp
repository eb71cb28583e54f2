/*
 * Tick drives the visitor timer and, while armyBuilt is false, one build of the army display. That
 * build runs in two steps: RecountArmy fills the camp lists and a queue of unit types, then
 * DistributeArmy empties the queue into the least loaded camps. SpawnTrainedUnit adds to those
 * same lists later, so it needs the build to have happened first. The units and buildingModels
 * lists hold the figures that SetEnabled hides and shows, while UpdateBuildingModels moves the
 * second list. The close-up is a separate pair of calls, EnterCloseUp and LeaveCloseUp, joined by
 * closeUpActive and a shared listener list.
 */
#include "game/base/SpawnManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/media/Camera.h"
#include "engine/media/Renderer.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/CampUnitBehaviour.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/core/ClientSession.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/base/BaseSquadWalker.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopType.h"
#include "game/models/SceneRefs.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseGrid.h"
#include "game/core/BuildConfig.h"
#include "game/core/ListenerList.h"

namespace game {

namespace {

// Takes null, so a spawn result can be passed in unchecked; a null result means either no object
// or an object without a battle unit.
BattleUnit* UnitOf(engine::GameObject* object) { return object != nullptr ? object->GetComponent<BattleUnit>() : nullptr; }

// Under the world root, keeping the world rotation it was instantiated with.
void ParentUnderWorldRoot(engine::GameObject* object) {
  engine::Transform* t = object->transform();
  // Read before the reparenting, because a new parent can change what rotation() returns.
  const engine::Quaternion rotation = t->rotation();
  if (engine::GameObject* root = SceneRefs::objectRoot.Get()) t->SetParent(root->transform(), false);
  t->SetLocalRotation(rotation);
}

// The local position and, for a unit, the battle position that follows it.
void PlaceAt(engine::GameObject* object, const engine::Vector3& local) {
  object->transform()->SetLocalPosition(local);
  // The local coordinates go into the battle position unconverted, so both hold the same numbers
  // after this call.
  if (BattleUnit* unit = UnitOf(object)) unit->SetPosition(FixedVector::FromVector3(local));
}

// The unit model's running id: this figure's, then one higher.
int32_t TakeUnitId() {
  // The counter lives in the unit stats model, so resetting this manager does not restart the ids.
  UnitStatsModel& stats = UnitStatsModel::Instance();
  const int32_t id = stats.GetNextUnitId();
  stats.SetNextUnitId(id + 1);
  return id;
}

// The main camera's touch control, off while the close-up shows.
void SetCameraControl(bool on) {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  if (camera == nullptr) return;
  if (auto* control = camera->gameObject()->GetComponent<TouchCameraController>()) control->SetEnabled(on);
}

}  // namespace

// The lists stay as they are: with armyBuilt false, the next Tick goes through RecountArmy, which
// refills the camp and queue data.
void SpawnManager::Reset() {
  armyBuilt = false;
  closeUpActive = false;
}

// Puts every field back to its starting value. References are dropped here without destroying the
// objects behind them, unlike Clear, which destroys the building models.
void SpawnManager::ResetToStart() {
  SpawnManager& m = Instance();
  m.Reset();
  m.closeUpStartTime = 0.0f;
  m.closeUpRig = {};
  m.closeUpModel = {};
  m.lastVisitorTime = 0.0f;
  m.nextWalkerId = 0;
  m.pendingUnitTypes.clear();
  m.campLoad.clear();
  m.camps.clear();
  m.campIds.clear();
  m.shownPerType.clear();
  m.units.clear();
  m.buildingModels.clear();
  m.enabled_ = true;
}

void SpawnManager::Clear() {
  // The prefab spawner's lists own the unit objects.
  units.clear();
  // A model may already be gone, so each reference is tested before its object is used.
  for (const engine::Ref<BattleUnit>& model : buildingModels) {
    if (model) engine::Object::Destroy(model->gameObject());
  }
  buildingModels.clear();
  camps.clear();
  // campLoad, campIds and the queue keep their old contents until RecountArmy clears them; with
  // this flag false SpawnTrainedUnit returns before reading them.
  armyBuilt = false;
}

// ---- the periodic step ----

void SpawnManager::Tick() {
  const float now = engine::Time::fixedTime();
  // Zero stands for "no visitor yet", so the first one does not wait for the interval. The time is
  // stored before the spawn, so a visitor skipped while the figures are disabled still uses up its
  // 60 seconds.
  if (lastVisitorTime == 0.0f || now - lastVisitorTime >= kVisitorInterval) {
    lastVisitorTime = now;
    SpawnVisitor();
  }
  if (!armyBuilt) {
    // The recount must come first: DistributeArmy works solely from the camps and the queue it
    // leaves behind.
    RecountArmy();
    armyBuilt = true;
    DistributeArmy();
  }
}

void SpawnManager::SpawnVisitor() {
  // While disabled no visitor is made at all, rather than a hidden one.
  if (!enabled_) return;
  const std::string_view prefix = BuildConfig::AlternativeVisitorSwitch ? kVisitorPrefixAlt : kVisitorPrefix;
  const std::string name = std::string(prefix) + std::to_string(engine::Random::Range(1, 4));
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(name, 0);
  if (object == nullptr) return;
  ParentUnderWorldRoot(object);
  if (BattleUnit* unit = UnitOf(object)) {
    // Visitors take a running id but are not added to units, so SetEnabled does not hide one that
    // is already there.
    unit->SetId(TakeUnitId());
    unit->movementLayer = 5;
    unit->ChangeState(0);
  }
}

// ---- the army ----

void SpawnManager::RecountArmy() {
  shownPerType.clear();
  campLoad.clear();
  pendingUnitTypes.clear();
  campIds.clear();
  camps.clear();
  for (Building* camp : BaseView::Instance().GetType4Buildings()) {
    // Both lists grow in the same loop, so with distinct data ids camps[i] and campIds[i] describe
    // the same camp; the index from FindLeastLoadedCamp relies on that.
    camps.emplace_back(camp);
    RegisterCamp(*camp);
  }
  for (const auto& [type, entry] : UnitStatsModel::Instance().GetEntries()) {
    // One queue entry per unit, not per type: a count of 3 pushes the type three times, and a
    // count of 0 pushes nothing.
    for (int32_t i = 0; i < entry.count; ++i) pendingUnitTypes.push_back(entry.unitId);
  }
}

// Registering a camp again keeps its current load and adds no second id.
void SpawnManager::RegisterCamp(const Building& camp) {
  const int32_t id = camp.GetDataId();
  if (campLoad.find(id) == nullptr) campLoad.insert_or_assign(id, 0);
  if (std::find(campIds.begin(), campIds.end(), id) == campIds.end()) campIds.push_back(id);
}

// Compares the loads by camp index, for example 13 and 12 give index 1, while 2 and 2 give index
// 0. The result is also 0 when there are no camps, so callers have to check the size of camps
// before using it.
int32_t SpawnManager::FindLeastLoadedCamp() const {
  int32_t best = 0;
  int32_t bestLoad = 0;
  for (size_t i = 0; i < camps.size(); ++i) {
    // An index without an id falls back to id 0, and an id without an entry counts as load 0.
    const int32_t id = i < campIds.size() ? campIds[i] : 0;
    const int32_t* load = campLoad.find(id);
    const int32_t value = load != nullptr ? *load : 0;
    // A later camp wins only with a strictly smaller load.
    if (i == 0 || value < bestLoad) {
      best = static_cast<int32_t>(i);
      bestLoad = value;
    }
  }
  return best;
}

// Takes the queue from the front, one unit at a time, and looks up the camp afresh for each, since
// every unit changes the loads. With two empty camps the units go to index 0, 1, 0, 1 and so on.
void SpawnManager::DistributeArmy() {
  while (!pendingUnitTypes.empty()) {
    // The queue is kept, but Tick has already set armyBuilt, so nothing is placed until another
    // recount.
    if (camps.empty()) return;
    const size_t i = static_cast<size_t>(FindLeastLoadedCamp());
    const int32_t campId = i < campIds.size() ? campIds[i] : 0;
    // The load rises before the cap is tested, so units without a figure still count. With 25
    // units of one type and two camps the loads end at 13 and 12, although only 20 figures stand
    // there.
    if (int32_t* load = campLoad.find(campId)) ++*load;
    const TroopType type = pendingUnitTypes.front();
    int32_t* shown = shownPerType.find(type);
    if (shown != nullptr) {
      ++*shown;
    } else {
      shownPerType.insert_or_assign(type, 1);
      shown = shownPerType.find(type);
    }
    // The counter was raised just above, so the 20th unit of a type is still shown and the 21st is
    // not.
    if (*shown <= kMaxShownPerType) {
      if (Building* camp = camps[i].Get()) PlaceUnitInCamp(type, *camp);
    }
    pendingUnitTypes.erase(pendingUnitTypes.begin());
  }
}

// Makes the figure and enters it in units, but leaves it at the local origin without a camp or a
// path; the caller parents and places it. Returns null when the prefab gives no battle unit.
BattleUnit* SpawnManager::SpawnUnit(TroopType unitType) {
  UnitCountEntry entry;
  // The one-unit entry is built just to get the prefab name for this type.
  entry.unitId = unitType;
  entry.count = 1;
  const std::string name = entry.GetPrefabName();
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(name, UnitLevelIndex::Instance().GetLevel(unitType));
  BattleUnit* unit = UnitOf(object);
  if (unit == nullptr) return nullptr;
  engine::Transform* t = object->transform();
  t->SetLocalRotation(t->rotation());
  t->SetLocalPosition(engine::Vector3::zero);
  if (!unit->GetView()) unit->SetView(SceneRefs::audioSource);
  unit->SetId(TakeUnitId());
  unit->SetTypeId(TroopIndex(unitType));
  units.emplace_back(unit);
  return unit;
}

void SpawnManager::PlaceUnitInCamp(TroopType unitType, Building& camp) {
  BattleUnit* unit = SpawnUnit(unitType);
  // SpawnUnit can return null, and nothing below may run without a unit.
  if (!BattleEntity::Present(unit)) return;
  auto* behaviour = unit->gameObject()->AddComponent<CampUnitBehaviour>();
  behaviour->phase = CampUnitBehaviour::kPhaseIdle;
  behaviour->SetCamp(&camp);
  engine::Transform* t = unit->transform();
  // A camp whose model has no display anchor keeps its army round itself,
  // not round the map's corner.
  engine::GameObject* anchor = camp.GetDisplayAnchor();
  t->SetParent(anchor != nullptr ? anchor->transform() : camp.transform(), false);
  // The spot is relative to the parent just set, so the parenting has to come first.
  t->SetLocalPosition(behaviour->PickSpot());
  t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
}

void SpawnManager::SpawnTrainedUnit(TroopType unitType, float x, float z) {
  // Camps and loads are filled by the recount, so before it there is no camp to choose.
  if (!armyBuilt) return;
  BattleUnit* unit = SpawnUnit(unitType);
  if (!BattleEntity::Present(unit)) return;
  const size_t i = static_cast<size_t>(FindLeastLoadedCamp());
  if (i >= camps.size()) return;
  // A camp object that has gone is looked up again by its id, and the new reference is kept for
  // later calls.
  if (!camps[i] && i < campIds.size()) camps[i] = engine::Ref<Building>(BaseView::Instance().FindBuildingById(campIds[i]));
  Building* camp = camps[i].Get();
  if (camp == nullptr) return;
  // The load rises but shownPerType does not, so trained units are not held back by the cap of 20.
  if (int32_t* load = campLoad.find(camp->GetDataId())) ++*load;
  auto* behaviour = unit->gameObject()->AddComponent<CampUnitBehaviour>();
  behaviour->phase = CampUnitBehaviour::kPhaseWalkingIn;
  behaviour->SetCamp(camp);

  ParentUnderWorldRoot(unit->gameObject());
  // x and z are local to the world root, so this has to follow the parenting.
  PlaceAt(unit->gameObject(), {x, 0.0f, z});

  unit->homeBase = true;
  unit->restoresLook = false;
  std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(unitType);
  if (row) unit->moveSpeed = Fixed::FromFloat(row->stageScaledValue);
  // A unit trained while the figures are disabled gets no path agent, order or sound. Its
  // walking-in phase is already set, and by that phase SetEnabled(true) recognises it and sends it
  // off.
  if (!enabled_) {
    unit->gameObject()->SetActive(false);
    return;
  }
  unit->CreatePathAgent();
  unit->RequestPathToEntity(camp->GetBattleEntity());
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) {
    sound->Play(row && row->typeFlag == kTroopWalks ? kTrainedSoundFlagged : kTrainedSoundOther);
  }
}

void SpawnManager::RespawnArmy() {
  for (Building* camp : BaseView::Instance().GetType4Buildings()) DestroyCampUnits(*camp);
  // Nothing is rebuilt here; the next Tick recounts the units and places new figures.
  armyBuilt = false;
}

void SpawnManager::DestroyCampUnits(Building& camp) {
  engine::GameObject* anchor = camp.GetDisplayAnchor();
  if (anchor == nullptr) return;
  engine::Transform* t = anchor->transform();
  // Looks at direct children only, and the component tells figures from other objects under the
  // anchor. Destroy does not take the child out at once, so the indexes stay valid during the
  // loop.
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    if (child->GetComponent<CampUnitBehaviour>() != nullptr) engine::Object::Destroy(child);
  }
}

void SpawnManager::SetEnabled(bool on) {
  enabled_ = on;
  if (on) {
    for (const engine::Ref<BattleUnit>& ref : units) {
      BattleUnit* unit = ref.Get();
      if (unit == nullptr) continue;
      unit->gameObject()->SetActive(true);
      auto* behaviour = unit->gameObject()->GetComponent<CampUnitBehaviour>();
      // Only units still on their way get a new agent and order; figures already idling at a camp
      // just reappear.
      if (behaviour != nullptr && behaviour->phase == CampUnitBehaviour::kPhaseWalkingIn) {
        unit->CreatePathAgent();
        if (Building* camp = behaviour->GetCamp()) unit->RequestPathToEntity(camp->GetBattleEntity());
      }
    }
  } else {
    // One pass does both jobs: the predicate drops units that are gone and hides the ones it
    // keeps.
    std::erase_if(units, [](const engine::Ref<BattleUnit>& ref) {
      BattleUnit* unit = ref.Get();
      if (unit == nullptr || unit->IsDestroyed()) return true;
      unit->gameObject()->SetActive(false);
      return false;
    });
  }
  for (const engine::Ref<BattleUnit>& model : buildingModels) {
    if (model) model->gameObject()->SetActive(on);
  }
}

// ---- walkers ----

void SpawnManager::SpawnWalkerGroups(int32_t groups) {
  // With no anchor passed, each pair starts at a free cell of its own.
  for (int32_t i = 0; i < groups; ++i) SpawnWalkerGroup(nullptr, 2);
}

void SpawnManager::SpawnWalkerGroup(engine::Transform* anchor, int32_t count) {
  engine::Vector3 start;
  if (anchor != nullptr) {
    start = {anchor->localPosition().x, 0.0f, anchor->localPosition().z};
  } else {
    const GridPoint cell = BaseGrid::Instance().RandomFreeCell();
    start = {static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.y)};
  }
  engine::Ref<engine::GameObject> leader;
  engine::Ref<engine::GameObject> previous;
  for (int32_t k = 0; k < count; ++k) {
    engine::GameObject* object = BattleUnit::SpawnEffectWithValue(kWalkerPrefab, 0);
    BattleUnit* unit = UnitOf(object);
    if (unit == nullptr) return;
    ParentUnderWorldRoot(object);
    PlaceAt(object, start);
    unit->SetId(TakeUnitId());
    unit->movementLayer = 3;
    unit->moveSpeed = Fixed::FromFloat(1.0f);
    unit->CreatePathAgent();
    units.emplace_back(unit);

    auto* walker = object->AddComponent<BaseSquadWalker>();
    walker->unit = unit;
    walker->leader = k == 0;
    // Members form a chain. In a squad of three, member 0 leads and follows nothing, member 1
    // follows 0 and member 2 follows 1, while leaderObject is member 0 for all three.
    walker->leaderObject = k == 0 ? engine::Ref<engine::GameObject>(object) : leader;
    walker->followedObject = previous;
    // Ids run on across groups; two groups of two get 0 to 3.
    walker->id = nextWalkerId++;
    walker->squadSize = count;
    walker->indexInSquad = k;
    walker->PickDestination();
    // Its model kept on the ground it walks over (or the raised surface).
    object->AddComponent<SurfaceHeightFollower>();
    if (k == 0) leader = object;
    previous = object;
  }
}

// ---- building models ----

void SpawnManager::AddBuildingModel(const Building& building) {
  if (!enabled_) return;
  const int32_t type = building.GetTypeId();
  for (const engine::Ref<BattleUnit>& model : buildingModels) {
    // A model's id is the building type, so a second building of that type finds the first one's
    // model and adds nothing.
    if (model && model->GetId() == type) return;
  }
  std::shared_ptr<const BuildingModelRow> row = GameDataRegistry::Instance().GetBuildingModelRow(type);
  if (!row) return;
  engine::GameObject* object = BattleUnit::SpawnEffectWithValue(row->modelName, 0);
  BattleUnit* unit = UnitOf(object);
  if (unit == nullptr) return;
  if (type == 752) {  // a building type id, not a kind: its model is a level-1 unit of troop type 6
    unit->SetLevel(1);
    unit->SetTroopType(TroopType::Heavy6);
  }
  if (auto* renderer = object->GetComponent<engine::Renderer>()) renderer->SetReceiveShadows(false);
  ParentUnderWorldRoot(object);
  object->transform()->SetLocalPosition(building.transform()->localPosition());
  // This id comes from the building type, not from TakeUnitId; the duplicate test above and
  // RemoveBuildingModel search by it.
  unit->SetId(type);
  unit->movementLayer = 5;
  unit->ChangeState(0);
  buildingModels.emplace_back(unit);
  if (row->modelName == kCloseUpName) closeUpModel = object;
}

// Matches by type, not by building, so the shared model goes with whichever building of that type
// is passed.
void SpawnManager::RemoveBuildingModel(const Building& building) {
  const int32_t type = building.GetTypeId();
  for (auto it = buildingModels.begin(); it != buildingModels.end(); ++it) {
    if (*it && (*it)->GetId() == type) {
      engine::Object::Destroy((*it)->gameObject());
      buildingModels.erase(it);
      // Erasing invalidates the iterator, so the loop has to end here; one model per type means
      // there is no second match.
      return;
    }
  }
}

void SpawnManager::UpdateBuildingModels() {
  for (size_t i = 0; i < buildingModels.size(); ++i) {
    BattleUnit* unit = buildingModels[i].Get();
    // The model child moves, not the unit, which stays at its building's position.
    engine::GameObject* model = unit != nullptr ? unit->GetModel() : nullptr;
    if (model == nullptr) continue;
    engine::Transform* t = model->transform();
    auto* flight = model->GetComponent<VeskerAnimation>();
    engine::Vector3 p = t->localPosition();
    // During the first half unit of the rise the model is held over its building and turned
    // towards the first path point.
    if (p.y < 0.5f && flight != nullptr && !flight->pathPoints.empty()) {
      t->LookAt(flight->pathPoints.front());
      // LookAt may also tilt the model up or down; keeping just the y angle leaves it upright.
      t->SetLocalRotation(engine::Quaternion::Euler(0.0f, t->localEulerAngles().y, 0.0f));
      p = {0.0f, p.y, 0.0f};
      t->SetLocalPosition(p);
    }
    if (p.y < kModelHeight) {
      float y = engine::Mathf::MoveTowards(p.y, kModelHeight, kModelRisePerFrame);
      // Snaps the last 0.1, so a step that reaches about 5.9 ends at exactly 6 and the rise test
      // above fails on the next call.
      if (y + 0.1f >= kModelHeight) y = kModelHeight;
      t->SetLocalPosition({p.x, y, p.z});
      // The flight can therefore start on the next call at the earliest, once the model is at full
      // height.
      continue;
    }
    if (flight != nullptr && !flight->started) flight->Play();
  }
}

// ---- the close-up view ----

namespace {

// A function-local static is built on first use, so a listener can be added at any time. It is not
// part of the manager's fields, so ResetToStart leaves the listeners in place.
ListenerList<bool>& CloseUpListeners() {
  static ListenerList<bool> listeners;
  return listeners;
}

}  // namespace

// Without a model or its anchor child this returns before changing anything. Otherwise the exit
// popup is asked for first, then the listeners are told, then the labels are hidden.
void SpawnManager::EnterCloseUp() {
  engine::GameObject* model = closeUpModel.Get();
  if (model == nullptr) return;
  engine::Transform* anchor = model->transform()->Find(std::string(kCloseUpName));
  if (anchor == nullptr) return;
  SetCameraControl(false);
  closeUpActive = true;
  engine::GameObject* rigTemplate = engine::Prefabs::GetTemplate(kCloseUpRigResource);
  engine::GameObject* rig = rigTemplate != nullptr ? engine::Instantiate(rigTemplate) : nullptr;
  if (rig == nullptr) {
    closeUpRig = {};
    // Without a rig no popup comes to end the view, and the base's input
    // stays shut while it is active: the base is given back at once.
    closeUpActive = false;
    SetCameraControl(true);
    return;
  }
  closeUpRig = rig;
  rig->transform()->SetParent(anchor, true);
  rig->transform()->SetLocalPosition({5.0f, 5.0f, -5.0f});
  rig->transform()->SetLocalRotation(engine::Quaternion::Euler(30.0f, -35.0f, 20.0f));
  if (openCloseUpExitStep) openCloseUpExitStep();
  CloseUpListeners().Notify(true);
  WorldLabelManager::SetAllVisible(false);
  closeUpStartTime = engine::Time::time();
}

// LeaveCloseUp does not test this itself, so a caller that wants the delay has to ask first.
bool SpawnManager::CanLeaveCloseUp() const {
  return engine::Time::time() - closeUpStartTime > kCloseUpSettleSeconds;
}

int64_t SpawnManager::AddCloseUpListener(std::function<void(bool active)> listener) {
  return CloseUpListeners().Add(std::move(listener));
}

void SpawnManager::RemoveCloseUpListener(int64_t handle) { CloseUpListeners().Remove(handle); }

void SpawnManager::LeaveCloseUp() {
  // Cleared before the listeners are told, so they already see the view as ended.
  closeUpActive = false;
  // The rig goes whether or not its model is still there, so none is left behind.
  if (closeUpRig) engine::Object::Destroy(closeUpRig.Get());
  closeUpRig = {};
  CloseUpListeners().Notify(false);
  SetCameraControl(true);
  WorldLabelManager::SetAllVisible(true);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::SpawnManager, &SpawnManager::ResetToStart);
}  // namespace

}  // namespace game
