/*
 * Drives one building on the map from its record: its state, its timed work, its costs and
 * refunds, and the fighting values of its battle entity. Init has to come first, since it takes
 * the record, registers the building and replays the stored state through SetState, which passes
 * each change on to the entity, the scaffold and the builder. Update measures running work against
 * the clock and hands finished work to BaseView, while FinishWork, CancelWork and Sell settle the
 * profile, the refund and the labels. Numbers are worked out from the shared level rows when asked
 * for, so bonuses never change a row. OnDestroy must take the building out of the notifier
 * registry, which keeps a plain pointer to it.
 */
#include "game/base/SpawnManager.h"
#include "game/base/presentation/BuilderWorker.h"
#include "game/base/presentation/EffectModeSwitch.h"
#include "game/base/presentation/MotionManager.h"
#include "game/base/Building.h"

#include <cmath>

#include "engine/math/Convert.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/text/OrderedMap.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/TimerRegistry.h"
#include "game/platform/ClientSettings.h"
#include "game/data/GameDataRegistry.h"
#include "game/base/ProductionQueue.h"
#include "game/core/GameClock.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/UnitProductionModel.h"
#include "engine/media/Animation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/FixedDamageStructure.h"
#include "game/battle/units/UnitDisplayTable.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerStateModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/InventoryCounts.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/SceneLink.h"
#include "game/models/SceneFlags.h"
#include "game/models/PlayerWallet.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

// Runs once: a null record or a second call changes nothing. Without a type row the building is
// still set up, with the footprint and kind that the record already has.
void Building::Init(std::shared_ptr<MapObjectData> record) {
  if (!record || initialised_) return;
  record_ = std::move(record);
  typeRow_ = GameDataRegistry::Instance().GetBuildingTypeRow(record_->typeId);
  if (typeRow_) {
    record_->footprint = {typeRow_->footprint.width, typeRow_->footprint.height};
    record_->kind = typeRow_->kind;
  } else {
    DebugLog::Log("Building without a type row: " + std::to_string(record_->typeId));
  }
  SetCell(record_->cell.x, record_->cell.y);
  initialised_ = true;
  RegisterEventHandler();
  // After 10 the counter goes back to 0, so indicatorCounter_ starts somewhere from 0 to 10.
  if (++staggerCounter_ > 10) staggerCounter_ = 0;
  indicatorCounter_ = staggerCounter_;
  if (SceneFlags::baseView && !SceneFlags::visitView) {
    PlayerProfile& profile = PlayerProfile::Instance();
    const bool working = record_->state == kStateWorking || record_->state == kStateSecondaryWork;
    // A paid-line building still at level 0 is left off the work list; StartWork makes the same
    // exception.
    if (working && !(GetKind() == BuildingKind::PaidLine && GetLevel() == 0)) profile.AddToWorkList(*this);
    profile.SetValue(GetTypeId(), GetLevel());
  }
  ApplyLevelStats();
  // The record's state is replayed so that the state's entry runs once.
  const int32_t state = record_->state;
  // With the new state in place SetState sees a change and does not return early. It also leaves
  // kStateNew in previousState_, by which DriveWorker knows a freshly loaded base from work that
  // has just begun.
  record_->state = kStateNew;
  SetState(state);
}

// The keys are positions counted from 0, so a queue of three units of one type and then two of
// another is sent as 0 and 1 with the counts 3 and 2.
void Building::SendProductionQueue() {
  // The server API's call, from the queue's own items, head first.
  engine::OrderedMap<int32_t, UnitProductionOrder> units;
  int32_t index = 0;
  for (const UnitCountEntry& item : PlayerDataLoader::Instance().GetProductionQueue(*this).GetItems()) {
    units.insert_or_assign(index++, UnitProductionOrder{item.unitId, item.count});
  }
  ServerApi::SendProductionQueue(engine::Ref<Building>(this), 0, units);
}

int32_t Building::GetQueuedUnitCount() const {
  return PlayerDataLoader::Instance().GetProductionQueue(*this).GetUnitCount();
}

void Building::AddToProductionQueue(TroopType unitType, int32_t number) {
  ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*this);
  // An empty queue starts its clock now and is no longer held. This has to be checked before
  // Enqueue, after which the queue is not empty. Adding to a queue that already runs leaves its
  // start time alone.
  if (queue.items.empty()) {
    queue.startTimeMs = GameClock::NowMilliseconds();
    queue.held = false;
  }
  bool found = false;
  for (UnitCountEntry& item : queue.items) {
    if (item.unitId != unitType) continue;
    item.count += number;
    found = true;
  }
  // A new item takes the queue's boost.
  if (!found) queue.Enqueue({unitType, number});
}

void Building::SetTimerStart(int64_t milliseconds) {
  if (record_) record_->timerStart = milliseconds;
}

// The component lookup is repeated only when the transform's subtree has changed. A lookup that
// found nothing is remembered too, so a building without an entity does not search on every call.
// Whether the entity counts as present is checked on every call, even when the lookup is reused.
BattleEntity* Building::GetEntity() const {
  if (!gameObject()) return nullptr;
  const uint64_t changes = transform()->subtreeChanges();
  // entityLooked_ forces the first lookup, because the change count alone could already match the
  // remembered one.
  if (!entityLooked_ || changes != entityLookedAt_) {
    entity_ = gameObject()->GetComponent<BattleEntity>();
    entityLookedAt_ = changes;
    entityLooked_ = true;
  }
  BattleEntity* entity = entity_.Get();
  return BattleEntity::Present(entity) ? entity : nullptr;
}

// State changes go through this method, so a building killed in battle is not set back to an idle
// look.
BattleEntity* Building::GetAnimatedEntity() const {
  BattleEntity* entity = GetEntity();
  // The dead state shares its number with the home base's marked state; only
  // a battle's kill leaves it at no health.
  const auto* combat = dynamic_cast<const CombatEntity*>(entity);
  if (combat != nullptr && combat->GetState() == CombatEntity::kStateDead && combat->PeekHealth() <= Fixed::Zero) {
    return nullptr;
  }
  return entity;
}

// An unbuilt clan building keeps its unbuilt look even while its record is pending; the mark is
// for the others.
int32_t Building::IdleEntityState() const {
  if (GetKind() == BuildingKind::Clan && GetLevel() == 0) return kEntityClanUnbuilt;
  return record_ && record_->pending ? kEntityMarked : kEntityIdle;
}

void Building::SetEntityState(int32_t state) const {
  if (BattleEntity* entity = GetAnimatedEntity()) entity->ChangeState(state);
}

// Setting the state that is already there does nothing, so the entry of a state does not run twice
// in a row. The previous state is stored before the switch, because the moving case and
// DriveWorker both read it.
void Building::SetState(int32_t state) {
  if (!record_ || record_->state == state) return;
  previousState_ = record_->state;
  record_->state = state;
  switch (state) {
    case kStateIdle:
      SetEntityState(IdleEntityState());
      RemoveScaffold();
      break;
    case kStateWorking:
      // Work shows the plain idle state and not IdleEntityState, so neither the pending mark nor
      // the unbuilt clan look appears during it.
      SetEntityState(kEntityIdle);
      if (!BattleState::IsInBattle()) CreateScaffold();
      break;
    case kStateMoving:
      // The home cell is taken only when the move begins from new or idle; from another state the
      // cell stored earlier stays.
      if (previousState_ == kStateNew || previousState_ == kStateIdle) homeCell_ = cell_;
      SetEntityState(IdleEntityState());
      break;
    case kStateMovingWhileWorking:
      homeCell_ = cell_;
      SetEntityState(kEntityIdle);
      break;
    default:
      break;
  }
  DriveWorker(state);
}

namespace {
// Work on these kinds gets no worker, neither when it starts nor when the building is moved during
// it.
bool WorksWithoutBuilder(BuildingKind kind) {
  return kind == BuildingKind::Wall || kind == BuildingKind::Kind9 || kind == BuildingKind::PaidLine;
}
// Free and flying-model buildings finish their work on the client, at once.
bool FinishesLocally(BuildingKind kind) { return kind == BuildingKind::Free || kind == BuildingKind::FlyingModel; }
}  // namespace

// Acts on two states only: work that begins calls a worker to the site, and moving the building
// during its work holds that worker. The release is left to ReleaseWorker.
void Building::DriveWorker(int32_t state) {
  const BuildingKind kind = GetKind();
  MotionManager& motion = MotionManager::Instance();
  if (state == kStateWorking) {
    // Workers are shown only on the player's own base, not on a visited one or in another scene.
    const bool homeBase = SceneFlags::baseView && !SceneFlags::visitView;
    if (!homeBase || WorksWithoutBuilder(kind) || FinishesLocally(kind)) return;
    // A worker already bound to this building is used again, so that one site does not take two.
    BuilderWorker* worker = motion.FindWorkerByBuilding(GetDataId());
    if (worker == nullptr) worker = motion.SpawnWorker();
    // When no worker can be had the work still runs; its timing does not depend on one.
    if (worker == nullptr) return;
    // A base loaded with the work running shows the worker at its site.
    if (previousState_ != kStateNew) {
      worker->AssignTo(this);
    } else {
      worker->PlaceAtTarget(this);
    }
  } else if (state == kStateMovingWhileWorking && !WorksWithoutBuilder(kind)) {
    if (BuilderWorker* worker = motion.FindWorkerByBuilding(GetDataId())) worker->Hold();
  }
}

void Building::ReleaseWorker() {
  if (BuilderWorker* worker = MotionManager::Instance().FindWorkerByBuilding(GetDataId())) worker->Release();
}

// The early returns go from outside in: no valid id, not the own base, in a battle, input locked.
// On a visit and in battle only the pending visual stops are carried out. Under an input lock only
// EarlyTick runs, and no work time is lost, because the elapsed time is measured from the start
// again on the next full tick.
void Building::Update() {
  if (!record_ || record_->id <= 0) return;
  if (!SceneFlags::baseView || SceneFlags::visitView) {
    ApplyPendingVisualStops();
    return;
  }
  if (BattleState::IsInBattle()) {
    ApplyPendingVisualStops();
    return;
  }
  if (ClientSettings::Instance().IsInputLocked()) {
    EarlyTick();
    return;
  }
  const BuildingKind kind = GetKind();
  const bool localFinish = FinishesLocally(kind);
  if (record_->state == kStateWorking) {
    elapsedWorkMs_ = GameClock::MillisecondsSince(record_->timerStart);
    // Multiplied in 64 bits, since a 32-bit product would overflow above 2,147,483 seconds. Kinds
    // that finish locally get 0 and so go straight to the finishing branch.
    const int64_t durationMs = localFinish ? 0 : int64_t{1000} * GetNextLevelDuration();
    // The exact end still counts as running: work of 60 seconds shows progress at 60000 ms and
    // finishes at 60001. A duration of 0, as when there is no next level row, finishes at once.
    if (durationMs != 0 && elapsedWorkMs_ <= durationMs) {
      UpdateWorkProgress();
    } else {
      remainingWorkSeconds_ = 0;
      workProgress_ = 1.0f;
      if (!localFinish) {
        // The server is told before the client finishes the work; kinds that finish locally send
        // no such report.
        ServerApi::ReportBuildingWorkDone(*this);
        BaseView::Instance().FinishBuildingWork(*this);
      } else if (record_->state == kStateWorking) {
        BaseView::Instance().FinishBuildingWork(*this);
      }
      // A resource producer counts its output from the end of the work.
      if (kind == BuildingKind::Resource) {
        // The output counts from the planned end and not from this tick. Work of 60 seconds
        // started at 1,000,000 ms and noticed at 1,075,000 ms collects from 1,060,000, so the 15
        // seconds in between are not lost.
        PlayerDataLoader::Instance().GetCollectState(GetDataId())->collectStartMs = record_->timerStart + durationMs;
      }
      // The level is read after the finish calls above. At level 2 or more the rest of this tick
      // is left out.
      if (GetLevel() >= 2) return;
    }
  } else if (record_->state == kStateIdle) {
    // Idle buildings of these kinds end their tick here, so the steps below, including the first
    // display mode, do not run for them.
    if (localFinish || WorksWithoutBuilder(kind)) return;
    StepIdleEntity();
  }
  EarlyTick();
  MidTick();
  LateTick();
  UpdateBoostVisuals();
  // The counter is compared before it is raised, so starting from 0 the pointer is refreshed on
  // every twelfth tick that gets this far.
  if (pointerCounter_++ >= 11) {
    pointerCounter_ = 0;
    UpdateTutorialPointer();
  }
  // The display mode is applied once, on the first tick that reaches this line.
  if (!firstTickDone_) ApplyDisplayMode();
  firstTickDone_ = true;
}

void Building::ApplyDisplayMode() {
  SetEntityDisplayFlag(EffectModeSwitch::GetPhase() == EffectMode::FirstEffect);
}

void Building::SetEntityDisplayFlag(bool on) {
  // A building without a battle entity, or an entity without a model view, is passed over.
  CombatEntity* entity = GetBattleEntity();
  if (EntityModelView* view = entity != nullptr ? entity->GetModelView() : nullptr) view->displayFlag = on;
}

// Runs on every idle tick, so it changes the entity's state only when the wanted one differs;
// otherwise the state would be entered anew each time.
void Building::StepIdleEntity() {
  BattleEntity* entity = GetAnimatedEntity();
  if (entity == nullptr) return;
  const BuildingKind kind = GetKind();
  if (kind == BuildingKind::ArmyCamp) {
    const int32_t army = UnitStatsModel::Instance().GetArmySize();
    if (army < 1 && entity->GetState() != kEntityIdle) entity->ChangeState(kEntityIdle);
    // The camp leaves only the plain idle state for the army look, so a marked camp keeps its mark
    // while units are present.
    if (army >= 1 && entity->GetState() == kEntityIdle) entity->ChangeState(kEntityArmyPresent);
  } else if (kind == BuildingKind::Clan) {
    // Level 0 is tested first, so an unbuilt clan building shows as unbuilt even with member
    // requests waiting.
    const int32_t wanted = GetLevel() == 0                                  ? kEntityClanUnbuilt
                           : !ClanModel::Instance().memberRequests.empty() ? kEntityClanFilled
                                                                            : kEntityClanEmpty;
    if (entity->GetState() != wanted) entity->ChangeState(wanted);
  }
}

// The elapsed seconds are cut to whole ones, so the time left is rounded up: with 60 seconds of
// work and 15500 ms gone, 60 - 15 leaves 45 seconds, while the progress uses the milliseconds and
// is 15500 / 60000, about 0.26. A time left below 0 or a duration of 0 shows as done.
void Building::UpdateWorkProgress() {
  const int32_t duration = GetNextLevelDuration();
  remainingWorkSeconds_ = engine::SaturateToInt32(static_cast<double>(duration - elapsedWorkMs_ / 1000));
  if (remainingWorkSeconds_ >= 0 && duration != 0) {
    workProgress_ = static_cast<float>(elapsedWorkMs_) / static_cast<float>(int64_t{duration} * 1000);
  } else {
    remainingWorkSeconds_ = 0;
    workProgress_ = 1.0f;
  }
}

// Carries out requests made earlier, each once. A flag is cleared even when there is no view, so
// the request is dropped then and not kept for a later one.
void Building::ApplyPendingVisualStops() {
  engine::GameObject* view = nullptr;
  if (BattleEntity* entity = GetEntity()) view = entity->gameObject();
  if (stopAnimationsPending_) {
    stopAnimationsPending_ = false;
    if (view != nullptr) {
      for (engine::Animation* animation : view->GetComponentsInChildren<engine::Animation>()) animation->Stop();
      for (engine::ParticleSystem* particles : view->GetComponentsInChildren<engine::ParticleSystem>()) particles->Stop();
    }
  }
  // Hiding comes after the stops, so with both requests pending the animations and particles are
  // stopped while the view is still active.
  if (hideViewPending_) {
    hideViewPending_ = false;
    if (view != nullptr) view->SetActive(false);
  }
}

// A level row held by the building itself goes before the table. Otherwise level 0 reads the row
// of level 1, so an unbuilt building has values as well.
std::shared_ptr<const BuildingLevelRow> Building::GetCurrentLevelRow() const {
  if (levelRow_) return levelRow_;
  return GameDataRegistry::Instance().GetBuildingLevelRow(GetTypeId(), std::max(GetLevel(), 1));
}

// Reads one level above the current one, so once the level has been raised it describes the
// following upgrade and no longer the one just done.
std::shared_ptr<const BuildingLevelRow> Building::GetNextLevelRow() const {
  if (!record_) return nullptr;
  return GameDataRegistry::Instance().GetBuildingLevelRow(GetTypeId(), GetLevel() + 1);
}

// The top level comes from the player's profile, so it is the highest this player may reach and
// not the end of the table.
std::shared_ptr<const BuildingLevelRow> Building::GetMaxLevelRow() const {
  if (!typeRow_ || !typeRow_->upgradable) return nullptr;
  return GameDataRegistry::Instance().GetBuildingLevelRow(GetTypeId(), PlayerProfile::Instance().GetMaxLevel(GetTypeId()));
}

bool Building::IsBelowMaxLevel() const {
  if (!typeRow_ || !typeRow_->upgradable) return false;
  return GetLevel() < PlayerProfile::Instance().GetMaxLevel(GetTypeId());
}

// A speed of 20 turns 3600 seconds into 3600 x 100 / 120 = 3000. Fractions round up: 100 seconds
// at speed 30 are 76.9 and become 77. A speed of 0 or below leaves the time as it is.
int32_t Building::ApplySpeedValue(int32_t seconds, int32_t speed) {
  if (speed <= 0) return seconds;
  // The product wraps in 32 bits as the shipped client computed it.
  const auto scaled = static_cast<int32_t>(static_cast<uint32_t>(seconds) * 100u);
  return engine::SaturateToInt32(std::ceil(static_cast<float>(scaled) / static_cast<float>(100 + speed)));
}

// Returns 0 without a next level row, which Update takes as finished. A negative speed value
// counts as 0, and the value used is kept in appliedSpeedValue_.
int32_t Building::GetNextLevelDuration() const {
  const auto row = GetNextLevelRow();
  if (!row) return 0;
  // Computed from the shared row each time: the row itself keeps the
  // table's duration for every other reader.
  appliedSpeedValue_ = std::max(InventoryCounts::Instance().GetOwnValue(kSpeedGroup), 0);
  return ApplySpeedValue(row->durationSeconds, appliedSpeedValue_);
}

// Without a next row the requirement is 0, so this value alone does not hold an upgrade back;
// CanUpgrade checks the top level separately.
int32_t Building::GetNextLevelRequiredMainLevel() const {
  const auto row = GetNextLevelRow();
  return row ? row->requiredMainLevel : 0;
}

ResourceBundle Building::GetUpgradeCost() const {
  const auto row = GetNextLevelRow();
  return row ? row->cost : ResourceBundle(0, 0, 0, 0);
}

// Only an idle building below its top level passes, and the profile's value for type 1 must reach
// the main level the next row asks for. The cost is not looked at here, so a caller has to check
// it separately.
bool Building::CanUpgrade() const {
  if (!typeRow_ || !typeRow_->upgradable) return false;
  if (GetState() != kStateIdle) return false;
  PlayerProfile& profile = PlayerProfile::Instance();
  if (GetLevel() >= profile.GetMaxLevel(GetTypeId())) return false;
  return GetNextLevelRequiredMainLevel() <= profile.GetValue(1);
}

namespace {

// Integer division truncating toward zero; nothing for a divisor of 0.
int32_t Divide(int32_t amount, int32_t divisor) { return divisor == 0 ? 0 : static_cast<int32_t>(int64_t{amount} / divisor); }

// Without the game constants the divisor is 0, which Divide turns into a refund of nothing and not
// into a division by zero.
int32_t SellDivisor() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants ? constants->CostDivisorA : 0;
}

int32_t CancelDivisor() {
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  return constants ? constants->CostDivisorB : 0;
}

}  // namespace

// Adds up the costs of all levels reached, then divides once. With costs of 100, 200 and 400 and a
// divisor of 2 the refund is 350. Levels without a row are skipped, and an unbuilt building gives
// nothing back.
ResourceBundle Building::GetSellRefund() const {
  ResourceBundle refund{std::string(kRefundOwner)};
  for (int32_t level = 1; level <= GetLevel(); ++level) {
    if (auto row = GameDataRegistry::Instance().GetBuildingLevelRow(GetTypeId(), level)) refund.AddBundle(row->cost);
  }
  const int32_t divisor = SellDivisor();
  refund.SetResource1(Divide(refund.GetResource1(), divisor));
  refund.SetResource2(Divide(refund.GetResource2(), divisor));
  // The premium part of the costs is not given back.
  refund.SetPremium(0);
  return refund;
}

// Refunds a share of the level under way only, not of earlier ones. The cost is that of the next
// level, so this has to run while the level is still the old one.
ResourceBundle Building::GetCancelRefund() const {
  ResourceBundle refund{std::string(kRefundOwner)};
  const ResourceBundle cost = GetUpgradeCost();
  const int32_t divisor = CancelDivisor();
  refund.SetResource1(Divide(cost.GetResource1(), divisor));
  refund.SetResource2(Divide(cost.GetResource2(), divisor));
  return refund;
}

namespace {

// A group's inventory bonus of the shown base's owner: the own table outside
// a battle layout, the opponent's inside one.
int64_t InventoryBonus(int32_t group) {
  return InventoryCounts::Instance().GetValue(!SceneFlags::IsBattleLayout, group);
}

}  // namespace

Fixed Building::ApplyBonusPercent(Fixed value, int32_t group) {
  // Summed in 64 bits: a bonus near the top of int32 must not wrap.
  const int64_t percent = int64_t{100} + InventoryBonus(group);
  return Fixed::DivideByFloat(Fixed::MultiplyByFloat(value, static_cast<float>(percent)), 100.0f);
}

// The name is the building's data id as text. A second call first removes the entry under the old
// name, so a building whose id has changed is not left listed under both.
void Building::RegisterEventHandler() {
  if (eventRegistry_ != nullptr && !eventName_.empty()) eventRegistry_->Unregister(eventName_, this);
  eventRegistry_ = &NotifierRegistry::Instance();
  eventName_ = std::to_string(GetDataId());
  eventRegistry_->Register(eventName_, this);
}

void Building::OnDestroy() {
  // The registry keeps plain pointers: a building that goes must not stay in it.
  if (eventRegistry_ != nullptr) eventRegistry_->Unregister(eventName_, this);
  // Clearing the pointer keeps a second call from unregistering again.
  eventRegistry_ = nullptr;
}

namespace {

// The board bonus counts in ten-thousandths: 2500 gives a factor of 1.25.
constexpr float kBoardBonusUnits = 10000.0f;
// The state a clan or squad-drop building's entity is given at level 1 and
// above.
constexpr int32_t kProducerEntityState = 1;

bool InBoardBattle() { return FlowLink::Get().IsBoardBattleMode(); }

// value x (1 + bonus / 10000), the board battle's factor, with the product
// kept in 64 bits (MultiplyByFloat would stop it at the 32-bit raw limit).
Fixed WithBoardBonus(Fixed value, int32_t bonus) {
  const float factor = 1.0f + static_cast<float>(bonus) / kBoardBonusUnits;
  return Fixed::FromRaw(engine::SaturateToInt64(static_cast<float>(value.Raw()) * factor));
}

// Widened to 64 bits before the multiplication, so a large table value does not overflow.
Fixed Whole(int32_t n) { return Fixed::FromRaw(int64_t{n} * Fixed::kOneRaw); }

// The armed row's columns as the battle map reads them too: 8 range (A),
// 9 damage, 10 area radius (B), 11 the kind multiplier, 12 to 14 the target
// layers, damage kind and hit mode, 15 the evasion (C), 16 the structure's
// value (D), 17 and 18 the hit and critical ratings (E and F, with the
// offsets of the battle's modifier row), 19 the minimum range (G), 21 to 23
// the cone's angle and two values.
void ApplyArmedStats(ArmedStructure& armed, const CombatLevelRow& row, bool board) {
  // Range and area radius are taken from the row as they are; the inventory and board bonuses
  // below raise the damage only.
  armed.SetRange(Fixed::FromFloat(row.floats8to11[0]));
  armed.SetAreaRadius(Fixed::FromFloat(row.floats8to11[2]));
  const Fixed base = Fixed::FromFloat(row.floats8to11[1]);
  // Structures with fixed damage get no inventory bonus, but the board battle's factor still
  // applies to them.
  const bool fixedDamage = dynamic_cast<const FixedDamageStructure*>(&armed) != nullptr;
  Fixed damage = fixedDamage ? base : Building::ApplyBonusPercent(base, Building::kArmedDamageGroup);
  // The board factor comes on top of the inventory bonus: 100 damage with 20 % and a board bonus
  // of 500 becomes 120 and then 126.
  if (board) damage = WithBoardBonus(damage, PlayerStateModel::Instance().battleDamageBonus);
  armed.SetAttackDamage(damage);
  armed.bonusFactor = Fixed::FromFloat(row.floats8to11[3]);
  armed.targetLayers = row.ints12to14[0];
  armed.damageKind = row.ints12to14[1];
  // The hit mode has to be set before the cone branches below, which read it back from the
  // structure.
  armed.hitMode = row.ints12to14[2];
  armed.SetEvasion(Fixed::FromFloat(row.floats15to20[0]));
  armed.valueC = Fixed::FromFloat(row.floats15to20[1]);
  const int32_t modifier = FlowLink::Get().BattleModifierId();
  armed.hitValue = Fixed::FromFloat(UnitDisplayTable::AddOffsetA(modifier, row.floats15to20[2]));
  armed.criticalChance = Fixed::FromFloat(UnitDisplayTable::AddOffsetB(modifier, row.floats15to20[3]));
  armed.minimumRange = Fixed::FromFloat(row.floats15to20[4]);
  const auto& cone = row.floats21to24;
  if (armed.hitMode == ArmedStructure::kHitModeCone) {
    // The angle is the first value in the row but the last argument here.
    armed.SetConeRecord(Fixed::FromFloat(cone[1]), Fixed::FromFloat(cone[2]), cone[0]);
  } else if (armed.hitMode == ArmedStructure::kHitModeLingeringCone) {
    // The lingering cone hurts by the damage before any bonus.
    armed.SetLingeringConeRecord(base, Fixed::FromFloat(cone[1]), Fixed::FromFloat(cone[2]), cone[0]);
  }
}

// A trap building's row: its range and area radius (H and I), its damage,
// four integers (target layers, hit mode, damage kind, trigger filter) and
// the time of the field its shots leave (J).
void ApplyTrapStats(HiddenTrap& trap, const MultiValueLevelRow& row, bool board) {
  trap.SetRange(Fixed::FromFloat(row.floats[0]));
  trap.SetAreaRadius(Fixed::FromFloat(row.floats[1]));
  // Traps have an inventory group of their own, so a bonus for armed structures does not raise
  // their damage.
  Fixed damage = Building::ApplyBonusPercent(Fixed::FromFloat(row.floats[2]), Building::kPaidLineDamageGroup);
  if (board) damage = WithBoardBonus(damage, PlayerStateModel::Instance().battleDamageBonus);
  trap.SetDamage(damage);
  trap.targetLayers = row.ints[0];
  // The trap row holds the hit mode before the damage kind, the other way round from the armed
  // row.
  trap.hitMode = row.ints[1];
  trap.damageKind = row.ints[2];
  trap.triggerFilter = row.ints[3];
  trap.effectTime = Fixed::FromFloat(row.column16);
}

// A commander post's production value, raised by the production group.
float CommanderPostValue(const ProductionLevelRow& row) {
  // A production value of 50 with a bonus of 20 % gives 60. The result is a float because it is
  // stored in the structure's range.
  return Building::ApplyBonusPercent(Whole(row.productionValue), Building::kProductionGroup).ToFloat();
}

}  // namespace

// The common work is in ApplyLevelStatsToEntity, which needs no building; only the second flag for
// two types is added here, as it depends on the type and not on the kind.
void Building::ApplyLevelStats() {
  const auto row = GetCurrentLevelRow();
  BattleEntity* entity = GetEntity();
  ApplyLevelStatsToEntity(GetKind(), row.get(), entity, GetLevel());
  const BuildingKind kind = GetKind();
  const int32_t type = GetTypeId();
  if (kind == BuildingKind::Resource || kind == BuildingKind::Storage) {
    if (type == kDoubleFlagTypes[0] || type == kDoubleFlagTypes[1]) {
      if (auto* producer = dynamic_cast<MapStructure*>(entity)) {
        // The dynamic cast also covers a missing entity: it gives null, and no flag is set.
        producer->SetWallFlag(true);
        producer->SetSecondFlag(true);
      }
    }
  }
}

// Does nothing without a row or when the entity is not a combat one. Health and level are set for
// every kind; after that one branch at most adds the values of the kind. Armed structures and
// traps get theirs at level 0 too, from the row of level 1 that GetCurrentLevelRow returns, while
// the producer kinds at the end need level 1.
void Building::ApplyLevelStatsToEntity(BuildingKind kind, const BuildingLevelRow* row, BattleEntity* entity,
                                       int32_t level) {
  auto* combat = dynamic_cast<CombatEntity*>(entity);
  if (row == nullptr || combat == nullptr) return;
  const bool board = InBoardBattle();
  Fixed health = Whole(row->hitPoints);
  // In a board battle a bonus of 500 turns 1000 hit points into 1050.
  if (board) health = WithBoardBonus(health, PlayerStateModel::Instance().battleHealthBonus);
  combat->SetMaxHealth(health);
  // An unbuilt building fights (and shows) as level 1.
  combat->SetLevel(level == 0 ? 1 : level);

  // Producer buildings fight as map structures: the first production flag
  // is the structure's wall flag, the second its second flag, the
  // production value its range.
  auto* producer = dynamic_cast<MapStructure*>(combat);
  // Null when the row is of another class; the branches that need these columns test it and leave
  // the values as they were.
  const auto* combatRow = dynamic_cast<const CombatLevelRow*>(row);
  if (kind == BuildingKind::Resource || kind == BuildingKind::Storage) {
    if (producer != nullptr) producer->SetWallFlag(true);
  } else if (kind == BuildingKind::Defence || kind == BuildingKind::ItemSlots) {
    auto* armed = dynamic_cast<ArmedStructure*>(combat);
    if (armed != nullptr && combatRow != nullptr) ApplyArmedStats(*armed, *combatRow, board);
  } else if (kind == BuildingKind::PaidLine) {
    auto* trap = dynamic_cast<HiddenTrap*>(combat);
    const auto* trapRow = dynamic_cast<const MultiValueLevelRow*>(row);
    if (trap != nullptr && trapRow != nullptr) ApplyTrapStats(*trap, *trapRow, board);
  } else if (level >= 1 && producer != nullptr) {
    if (kind == BuildingKind::Clan && combatRow != nullptr) {
      producer->SetSecondFlag(true);
      producer->ChangeState(kProducerEntityState);
      // The clan building's range holds how many units it can take in, not a distance.
      producer->range = static_cast<float>(combatRow->GarrisonCapacity());
    } else if (kind == BuildingKind::CommanderPost) {
      if (const auto* production = dynamic_cast<const ProductionLevelRow*>(row)) {
        // The commander post gets the second flag and its value but, unlike the clan and
        // squad-drop buildings, no change of state.
        producer->SetSecondFlag(true);
        producer->range = CommanderPostValue(*production);
      }
    } else if (kind == BuildingKind::SquadDrop && combatRow != nullptr) {
      producer->SetSecondFlag(true);
      producer->ChangeState(kProducerEntityState);
      const float base = static_cast<float>(combatRow->int22);
      // A base of 40 with a bonus of 25 gives 50. The division is done in float, so percentages
      // below 100 are not cut to 0.
      producer->range = base + base * (static_cast<float>(InventoryBonus(kSquadDropGroup)) / 100.0f);
    }
  }
}

// Sets the commander post's value again when the bonus has changed. It starts from the row and not
// from the stored value, so repeated calls do not add the bonus twice.
void Building::RefreshBonusStat() {
  if (GetKind() != BuildingKind::CommanderPost) return;
  auto* producer = dynamic_cast<MapStructure*>(GetEntity());
  const auto row = std::dynamic_pointer_cast<const ProductionLevelRow>(GetCurrentLevelRow());
  if (producer != nullptr && row != nullptr) producer->range = CommanderPostValue(*row);
}

// Without a sound player in the scene nothing is played.
void Building::PlaySound(int32_t soundId) const {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(soundId);
}

void Building::StartWork() {
  SetState(kStateWorking);
  // The timer starts after the state is set; both are done before this method returns, so the next
  // Update measures from this moment.
  SetTimerStart(GameClock::NowMilliseconds());
  PlayerProfile& profile = PlayerProfile::Instance();
  if (!(GetKind() == BuildingKind::PaidLine && GetLevel() == 0)) profile.AddToWorkList(*this);
  profile.SetValue(GetTypeId(), GetLevel());
  const int32_t width = GetFootprintSize().x;
  // The kind goes first, then the footprint: width 1 is silent, 2 plays sound 1, 3 and 4 play
  // sound 2, and anything wider sound 3. Here 0 stands for no sound.
  const int32_t sound = GetKind() == BuildingKind::PaidLine ? kPaidLineStartSound
                        : GetKind() == BuildingKind::Wall   ? kWallStartSound
                        : width < 2      ? 0
                        : width == 2     ? 1
                        : width <= 4     ? 2
                                         : 3;
  if (sound != 0) PlaySound(sound);
}

// Expects the level to have been raised already: the sounds, the experience, the profile and the
// capacity change all use GetLevel as the level just reached.
void Building::FinishWork() {
  remainingWorkSeconds_ = 0;
  ModeSlotModel::Instance().workFinishedBadge = true;
  ReleaseWorker();
  SetState(kStateIdle);
  ShowTimerLabel(false);
  const BuildingKind kind = GetKind();
  const int32_t level = GetLevel();
  if (kind == BuildingKind::ArmyCamp) SpawnManager::Instance().RespawnArmy();
  if (kind == BuildingKind::MainBuilding) {
    // The new level and the one before it are passed, so the capacity change covers this single
    // step.
    SceneLink::Get().ApplyCapacityChange(GetTypeId(), level, level - 1);
    AnalyticsBridge::TrackCustomEvent(kMainLevelEvent, {{std::string(kLevelKey), std::to_string(level)}});
  }
  PlayerProfile& profile = PlayerProfile::Instance();
  profile.RemoveFromWorkList(*this);
  profile.SetValue(GetTypeId(), level);
  // A garrison building that reached a level holds more (its garrison starts at level 1).
  CurrentEntryManager::Instance().SetCapacity(GetDataId(), level);
  // A missing row or one without experience shows no text and sends no event.
  if (auto row = GetCurrentLevelRow(); row && row->experience > 0) {
    WorldLabelManager::ShowFloatingTextAt(4, std::string(WorldLabelManager::kGainPrefix) + std::to_string(row->experience),
                                          gameObject(), 0.0f);
    PlayerWallet::AddExperience(row->experience);
    AnalyticsBridge::TrackEvent(kExperienceEvent, kBaseCategory, kBaseCategory, row->experience,
                                std::to_string(GetTypeId()));
  }
  // Walls are silent at level 1 but play the upgrade sound from level 2 on. That sound goes
  // through PlayThrottled, unlike the first-level one.
  if (kind != BuildingKind::Kind9 && kind != BuildingKind::PaidLine) {
    if (level == 1) {
      if (kind != BuildingKind::Wall) PlaySound(kFirstLevelSound);
    } else if (level > 1) {
      if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->PlayThrottled(kUpgradeSound, kUpgradeSoundQuiet);
    }
  }
  OnWorkFinished();
  if (IsSelected()) {
    // Switching the label off and on builds it anew, so it does not keep showing what it said
    // before the work ended.
    ShowNameLabel(false);
    ShowNameLabel(true);
  }
}

// Ends the work without touching the level, so the refund is still worked out from the level that
// was being built.
void Building::CancelWork() {
  ReleaseWorker();
  SetState(kStateIdle);
  ShowTimerLabel(false);
  PlayerProfile::Instance().RemoveFromWorkList(*this);
  const ResourceBundle refund = GetCancelRefund();
  ResourceOps::AddBundle(refund);
  OnRefundShown(WorldLabelManager::ShowBundleGain(refund, gameObject(), 0.0f));
  const std::string type = std::to_string(GetTypeId());
  // A resource that was not refunded sends no event.
  if (refund.GetResource1() > 0) AnalyticsBridge::TrackEvent(kRefundEvent1, kBaseCategory, kBaseCategory, refund.GetResource1(), type);
  if (refund.GetResource2() > 0) AnalyticsBridge::TrackEvent(kRefundEvent2, kBaseCategory, kBaseCategory, refund.GetResource2(), type);
}

// Clears the building's traces and pays the refund, but does not destroy the object; that is left
// to the caller.
void Building::Sell() {
  OnRemoved();
  // Storage gives back the capacity of its current level, so this relies on the type and level
  // still being readable after OnRemoved.
  if (GetKind() == BuildingKind::Storage) SceneLink::Get().RemoveStorageCapacity(GetTypeId(), GetLevel());
  const ResourceBundle refund = GetSellRefund();
  ResourceOps::AddBundle(refund);
  // The first resource in the refund that is not 0 picks the sound; a refund of nothing is silent.
  const int32_t sound = refund.GetResource1() != 0   ? kSellSound1
                        : refund.GetResource2() != 0 ? kSellSound2
                        : refund.GetResource3() != 0 ? kSellSound3
                                                     : 0;
  if (sound != 0) PlaySound(sound);
  WorldLabelManager::ShowBundleGain(refund, gameObject(), 0.0f);
}

// Lets go of what other parts hold for this building: its worker, its place on the work list, the
// labels, the indicator and the tutorial pointer. Without this they would go on showing a building
// that is gone.
void Building::OnRemoved() {
  ReleaseWorker();
  PlayerProfile::Instance().RemoveFromWorkList(*this);
  RefreshWorkIndicator(false);
  RemoveIndicator();
  ShowNameLabel(false);
  ShowTimerLabel(false);
  SetTutorialPointer(false);
  if (upgradeMarker_) upgradeMarker_->SetActive(false);
}

// Kinds not named here are not listed, so a new kind stays out until it gets a case.
bool Building::IsListedKind(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::MainBuilding:
    case BuildingKind::Production:
    case BuildingKind::Resource:
    case BuildingKind::Storage:
    case BuildingKind::ArmyCamp:
    case BuildingKind::UnitUpgrade:
    case BuildingKind::Visitor:
    case BuildingKind::CommanderPost:
      return true;
    default:
      return false;
  }
}

void Building::ResetHighlight() {
  highlighted_ = false;
  highlightAccepted_ = false;
  highlightCandidate_ = false;
  highlightSteps_ = 0;
}

// The step count is left alone, so changing the colour of a running highlight does not start it
// over; ResetHighlight sets it to 0.
void Building::SetHighlight(bool accepted, bool candidate) {
  highlighted_ = true;
  highlightAccepted_ = accepted;
  highlightCandidate_ = candidate;
}

void Building::ClearHighlight() { ResetHighlight(); }

int32_t Building::GetRemainingTimerSeconds() const {
  return TimerRegistry::Instance().GetRemainingSeconds(GetDataId());
}

// Production reads the category 2 table and resource buildings category 3; other kinds have no
// value and give 0. GetProducerOutput makes the same choice for the second value of those tables.
int32_t Building::GetProducerValue() const {
  switch (static_cast<BuildingKind>(GetKind())) {
    case BuildingKind::Production: return GameDataRegistry::Instance().GetCategory2LevelValue(GetTypeId(), GetLevel());
    case BuildingKind::Resource: return GameDataRegistry::Instance().GetCategory3LevelValue(GetTypeId(), GetLevel());
    default: return 0;
  }
}

int32_t Building::GetProducerOutput() const {
  switch (static_cast<BuildingKind>(GetKind())) {
    case BuildingKind::Production: return GameDataRegistry::Instance().GetCategory2LevelValueB(GetTypeId(), GetLevel());
    case BuildingKind::Resource: return GameDataRegistry::Instance().GetCategory3LevelValueB(GetTypeId(), GetLevel());
    default: return 0;
  }
}

namespace {
// Rounds up, so a small amount does not vanish: 101 at 50 % is 50.5 and becomes 51.
int32_t ScaleByCostPercent(int32_t amount) {
  const float percent = static_cast<float>(ClientSettings::Instance().GetCostPercent()) / 100.0f;
  return engine::SaturateToInt32(std::ceil(static_cast<float>(amount) * percent));
}
}  // namespace

int32_t Building::GetProducerOutputScaled() const {
  if (!IsProducerKind(GetKind())) return 0;
  return ScaleByCostPercent(GetProducerOutput());
}

// A building at work has nothing ready, whatever its level yields, and neither has one whose
// scaled output is 0.
bool Building::HasOutputReady() const {
  return IsProducerKind(GetKind()) && GetState() != kStateWorking && GetProducerOutputScaled() > 0;
}

int32_t Building::GetReadyOutputOfType() const { return TimerRegistry::SumReadyAmount(GetTypeId()); }
// The total of the type is scaled once, after the sum. Three buildings with 5 each at 50 % give 15
// and then 8, where scaling each one first would give 9.
int32_t Building::GetReadyOutputOfTypeScaled() const { return ScaleByCostPercent(GetReadyOutputOfType()); }
int32_t Building::GetReadyBuildingCount() const { return TimerRegistry::CountReadyBuildings(GetTypeId()); }

}  // namespace game
