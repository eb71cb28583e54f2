/*
 * Drives the commander that stands on a base building through a state machine whose states only
 * forward to EnterState and UpdateState, so their data lives in the building. Assignment, a battle
 * restore and entity events choose the next state. Entering idle or recover spawns the assigned
 * commander when no live one exists, and idle and wander take turns by timer. Callers write the
 * mode and the health or pending values before they change the state, because the entry and the
 * delayed recover step read them. Start registers the states and so has to come before any of
 * this.
 */
#include "game/base/CommanderPostBuilding.h"

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/PlayerProfile.h"
#include "game/models/BattleState.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/DebugLog.h"
#include "game/core/RandomService.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/ExtraValuesLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/CommanderSlotModel.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/SceneFlags.h"

namespace game {

namespace {

// Battle states of the post entity and its commander.
constexpr int32_t kEntityFallen = 4;
constexpr int32_t kEntityStanding = 7;
constexpr int32_t kEntityAlerted = 11;
constexpr int32_t kCommanderIdle = 0;
constexpr int32_t kCommanderWalk = 14;
constexpr int32_t kCommanderRecovering = 15;
constexpr float kIdleWaitMin = 8.0f;
constexpr float kIdleWaitMax = 16.0f;
// The recover state waits this many updates before it applies the health.
constexpr int32_t kRecoverSkippedUpdates = 2;

float Random(float min, float max) { return RandomService::Instance().Range(min, max); }

// The health a recovering commander gains per second: the first further
// value of the post type's level row at that level; none (logged) without
// the row.
Fixed RecoveryRate(int32_t level) {
  constexpr int32_t kPostType = 29;
  const auto row = PlayerProfile::Instance().GetLevelRowOf<Type29LevelRow>(kPostType, level);
  if (!row) {
    DebugLog::Error("No level row " + std::to_string(level) + " of the commander post; its commander recovers nothing");
    return Fixed::Zero;
  }
  return Fixed::FromFloat(static_cast<float>(row->values[0]));
}

}  // namespace

// A state of the post: its entry and per-frame step are the post's.
class CommanderPostBuilding::PostState : public GenericState<int32_t> {
 public:
  explicit PostState(CommanderPostBuilding& post) : post_(post) {}
  void OnEnter() override {
    // The count starts anew on each entry, which gives every recovery its full delay.
    updates_ = 0;
    post_.EnterState(Key);
  }
  // The handler gets 0 on the first update after an entry. The increment is complete before the
  // call, so if the state is entered again from inside it, the count reset there is not
  // overwritten.
  void OnUpdate() override { post_.UpdateState(Key, updates_++); }

 private:
  // The state belongs to a machine that is itself a member of the post, so the reference does not
  // outlive its target.
  CommanderPostBuilding& post_;
  int32_t updates_ = 0;
};

void CommanderPostBuilding::Start() {
  Building::Start();
  postEntity_ = GetComponent<CombatEntity>();
  if (CombatEntity* post = postEntity_.Get()) {
    post->AddEventHandler(kEventFallen, [this](CombatEntity&) { ReactClear(); });
  }
  // The states are added once even if Start runs again. The loop relies on the keys being
  // consecutive, 0 to 4.
  if (!started_) {
    for (int32_t key = kStateEmpty; key <= kStateDefend; ++key) {
      machine_.AddState(key, std::make_unique<PostState>(*this));
    }
  }
  started_ = true;
}

void CommanderPostBuilding::Update() {
  Building::Update();
  CombatEntity* post = postEntity_.Get();
  // Once the post has fallen its machine is no longer stepped, so no timer can bring a commander
  // back.
  if (post == nullptr || post->GetState() == kEntityFallen) return;
  machine_.Update();
  BattleUnit* commander = GetCommander();
  if (commander == nullptr || commander->GetState() != kCommanderRecovering) return;
  commander->RefreshHealthBar();
  // The timer begins at 0, so the first recovering update already sets it to 3 seconds. From then
  // on it counts down and starts over.
  effectTimer_ -= engine::Time::deltaTime();
  if (effectTimer_ <= 0.0f) effectTimer_ = kEffectSeconds;
}

std::shared_ptr<ProgressRecord> CommanderPostBuilding::AssignedRecord() const {
  return CommanderSlotModel::Instance().GetAssigned(GetDataId(), !SceneFlags::IsBattleLayout);
}

// This only changes the state. The empty state has no entry step, so removing a standing commander
// is left to ReassignCommander and ReactClear.
void CommanderPostBuilding::RefreshAssignment() { machine_.ChangeState(AssignedRecord() ? kStateIdle : kStateEmpty); }

void CommanderPostBuilding::ReassignCommander() {
  // The old commander goes first because SpawnCommander leaves a live one in place. Passing
  // through empty then makes the move to idle a real change, whose entry creates the new
  // commander.
  RemoveCommander();
  machine_.ChangeState(kStateEmpty);
  if (!AssignedRecord()) return;
  machine_.ChangeState(kStateIdle);
  // This follows the idle state because that state's entry puts the entity to standing and would
  // undo the alert.
  if (CombatEntity* post = postEntity_.Get()) post->ChangeState(kEntityAlerted);
}

int32_t CommanderPostBuilding::GetStateKey() const {
  const auto* state = machine_.CurrentState();
  // Before the first change of state the key is -1, which matches none of the states, so
  // ReactClear then does nothing.
  return state != nullptr ? state->Key : -1;
}

BattleUnit* CommanderPostBuilding::GetCommander() const {
  BattleUnit* commander = commander_.Get();
  // A commander that is referenced but no longer present counts as none, which lets the next spawn
  // replace it.
  return BattleEntity::Present(commander) ? commander : nullptr;
}

bool CommanderPostBuilding::IsPostDestroyed() const {
  const CombatEntity* post = postEntity_.Get();
  return post != nullptr && post->GetState() == kEntityFallen;
}

void CommanderPostBuilding::SetCommanderActive(bool active) {
  if (BattleUnit* commander = GetCommander()) commander->gameObject()->SetActive(active);
}

void CommanderPostBuilding::RestoreBattleState(int32_t battleId, Fixed health, int32_t stateKey, int32_t mode,
                                               bool postFallen, float x, float y, float z) {
  // The saved values are stored before any change of state, since the entry of idle or recover
  // runs SpawnCommander, which applies them at once.
  restorePending_ = true;
  pendingBattleId_ = battleId;
  pendingHealth_ = health;
  pendingPosition_ = engine::Vector3{x, y, z};
  if (stateKey == kStateDefend) {
    // A commander saved while defending goes back to the field only if its post is gone. With the
    // post standing it recovers as after a return: a saved health of 50 becomes restoreHealth_
    // during the spawn and is applied again on the third update.
    if (postFallen) {
      // The commander has to exist before the change, because the defend entry places an existing
      // one and creates none.
      SpawnCommanderAt(x, y, z);
      machine_.ChangeState(kStateDefend);
    } else {
      mode_ = 2;
      machine_.ChangeState(kStateRecover);
    }
  } else if (stateKey == kStateRecover) {
    mode_ = mode;
    machine_.ChangeState(kStateRecover);
  } else {
    mode_ = 0;
    machine_.ChangeState(kStateIdle);
  }
}

// ---- states ----

void CommanderPostBuilding::EnterState(int32_t key) {
  switch (key) {
    case kStateIdle: {
      SpawnCommander();
      elapsed_ = 0.0f;
      wait_ = Random(kIdleWaitMin, kIdleWaitMax);
      mode_ = 0;
      if (BattleUnit* commander = GetCommander()) commander->ChangeState(kCommanderIdle);
      CombatEntity* post = postEntity_.Get();
      if (post != nullptr && post->GetState() != kEntityStanding) post->ChangeState(kEntityStanding);
      break;
    }
    case kStateWander: {
      elapsed_ = 0.0f;
      travel_ = 0.0f;
      BattleUnit* commander = GetCommander();
      // With no commander travel_ stays 0, so the next update goes straight back to idle.
      if (commander == nullptr) break;
      engine::Transform* t = commander->transform();
      wanderStart_ = t->localPosition();
      // The target is in the post's local space, up to 0.4 from its middle along x and z, and
      // keeps the current standing height.
      wanderTarget_ = engine::Vector3{Random(-kWanderReach, kWanderReach), wanderStart_.y,
                                      Random(-kWanderReach, kWanderReach)};
      const bool atOrigin = wanderTarget_.x == 0.0f && wanderTarget_.z == 0.0f;
      // LookAt needs a world position while the target is local to the parent, hence the
      // conversion.
      if (!atOrigin && t->parent() != nullptr) t->LookAt(t->parent()->TransformPoint(wanderTarget_));
      const float dx = wanderTarget_.x - wanderStart_.x;
      const float dz = wanderTarget_.z - wanderStart_.z;
      // The duration follows from distance and speed: from (0, 0) to (0.3, 0.4) is 0.5 units,
      // which at 0.8 per second takes 0.625 seconds.
      travel_ = std::sqrt(dx * dx + dz * dz) / kWanderSpeed;
      commander->ChangeState(kCommanderWalk);
      break;
    }
    case kStateRecover:
      if (BattleUnit* commander = GetCommander()) {
        // The id is kept before the commander is destroyed, so that the one spawned next takes the
        // same battle id.
        commanderBattleId_ = commander->GetId();
        RemoveCommander();
      }
      SpawnCommander();
      recoverPending_ = true;
      break;
    case kStateDefend:
      PlaceCommanderForBattle();
      break;
    default:
      break;
  }
}

void CommanderPostBuilding::UpdateState(int32_t key, int32_t updates) {
  switch (key) {
    case kStateIdle:
      elapsed_ += engine::Time::deltaTime();
      if (elapsed_ > wait_) machine_.ChangeState(kStateWander);
      break;
    case kStateWander: {
      elapsed_ += engine::Time::deltaTime();
      BattleUnit* commander = GetCommander();
      // A travel time of 0 fails this test, which also keeps the division below from dividing by
      // zero.
      if (commander != nullptr && elapsed_ < travel_) {
        const float f = elapsed_ / travel_;
        commander->transform()->SetLocalPosition(wanderStart_ + (wanderTarget_ - wanderStart_) * f);
      } else {
        machine_.ChangeState(kStateIdle);
      }
      break;
    }
    case kStateRecover: {
      // Updates 0 and 1 pass and update 2 does the work. The flag keeps it from running again
      // until the state is entered anew.
      if (updates < kRecoverSkippedUpdates || !recoverPending_) break;
      recoverPending_ = false;
      BattleUnit* commander = GetCommander();
      CombatEntity* post = postEntity_.Get();
      if (commander == nullptr || post == nullptr) break;
      // After a fall the post is alerted, after a return it stands, and both give the commander
      // the noted health. In mode 0 it keeps the health it was spawned with.
      if (mode_ == 1 || mode_ == 2) {
        post->ChangeState(mode_ == 1 ? kEntityAlerted : kEntityStanding);
        commander->SetHealth(restoreHealth_);
      }
      if (commander->GetHealth() < commander->GetMaxHealth()) {
        commander->ChangeState(kCommanderRecovering);
        // The rate depends on the post's level, not the commander's. The full health event,
        // handled since AttachCommander, later ends the recovery by moving the post to idle.
        commander->SetRegenRate(RecoveryRate(post->GetLevel()));
      }
      break;
    }
    default:
      break;
  }
}

// ---- the commander ----

BattleUnit* CommanderPostBuilding::CreateCommander(ProgressRecord& record, int32_t battleId) {
  engine::GameObject* go = PrefabSpawner::SpawnEffectB(record.GetPrefabName());
  if (go == nullptr) return nullptr;
  auto* unit = go->GetComponent<BattleUnit>();
  if (unit == nullptr) {
    // A prefab without a battle unit is of no use here, so its fresh object is destroyed rather
    // than left in the scene.
    engine::Object::Destroy(go);
    return nullptr;
  }
  // Taken before the commander is parented to the post or turned by wandering.
  // PlaceCommanderForBattle gives this rotation back when it steps down.
  savedRotation_ = go->transform()->rotation();
  if (!unit->GetView() && SceneObjects::defaultView) unit->SetView(SceneObjects::defaultView);
  unit->SetId(battleId);
  unit->postId = GetDataId();
  // A run's guard defends the base: the stage's end does not wait for it.
  BattleState::TakeForPlayer(*unit);
  return unit;
}

void CommanderPostBuilding::SpawnCommander() {
  const std::shared_ptr<ProgressRecord> record = AssignedRecord();
  if (!record) return;
  if (GetCommander() == nullptr) {
    int32_t battleId = commanderBattleId_;
    // A new commander draws the next unit id and moves the counter on: with 12 next, it gets 12
    // and the counter becomes 13. A recovering one keeps its earlier id. The test works because
    // the machine already reports the new state while its entry runs.
    if (GetStateKey() != kStateRecover) {
      UnitStatsModel& stats = UnitStatsModel::Instance();
      battleId = stats.GetNextUnitId();
      stats.SetNextUnitId(battleId + 1);
    }
    commander_ = CreateCommander(*record, battleId);
    if (BattleUnit* created = GetCommander()) {
      AttachCommander();
      // A battle's run keeps one record per post to restore it from.
      if (BattleState::IsInBattle() && GetStateKey() != kStateRecover) {
        const engine::Vector3 local = created->transform()->localPosition();
        // The height is saved as 0 and not as the stand height of 0.15 or 0.3, because only the
        // place on the ground is kept.
        BattleState::Instance().FindOrAddCommanderPost(battleId, GetDataId(), created->GetMaxHealth(), GetStateKey(),
                                                       mode_, local.x, 0.0f, local.z);
      }
    }
  }
  BattleUnit* commander = GetCommander();
  // Without a commander the saved values stay pending for a later spawn. Once applied they are
  // used up, so later commanders start with their own health and id.
  if (!restorePending_ || commander == nullptr) return;
  commander->SetHealth(pendingHealth_);
  commander->SetId(pendingBattleId_);
  // The delayed recover step sets the health from restoreHealth_ and would otherwise replace the
  // restored value with an old one.
  if (GetStateKey() == kStateRecover) restoreHealth_ = pendingHealth_;
  restorePending_ = false;
}

void CommanderPostBuilding::AttachCommander() {
  BattleUnit* commander = GetCommander();
  const std::shared_ptr<ProgressRecord> record = AssignedRecord();
  if (commander == nullptr || !record) return;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(record->commanderId);
  if (!row) return;
  // Parented before the position is set, since that position is local to the post.
  commander->transform()->SetParent(transform());
  commander->seeker = true;
  const ProgressRecordManager::ItemValues* items = record->ItemValues ? &*record->ItemValues : nullptr;
  ProgressRecordManager::SetupBattleEntity(*commander, *row, *record, FixedVector::Zero, false, items);
  // Level 7 still gets the low stand of 0.15, and level 8 is the first to get 0.3.
  const float stand = GetLevel() > kHighStandLevel ? kHighStand : kLowStand;
  commander->transform()->SetLocalPosition(engine::Vector3{0.0f, stand, 0.0f});
  commander->AddEventHandler(kEventFullHealth, [this](CombatEntity&) { ReactIdle(); });
}

void CommanderPostBuilding::PlaceCommanderForBattle() {
  BattleUnit* commander = GetCommander();
  const std::shared_ptr<ProgressRecord> record = AssignedRecord();
  if (commander == nullptr || !record) return;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(record->commanderId);
  if (!row) return;
  engine::Transform* t = commander->transform();
  if (engine::GameObject* root = SceneObjects::battleRoot.Get()) t->SetParent(root->transform());
  t->SetRotation(savedRotation_);
  // Read after the change of parent, so that the height is cleared in the space of the battle root
  // and the commander comes down to its ground.
  engine::Vector3 local = t->localPosition();
  local.y = 0.0f;
  t->SetLocalPosition(local);
  commander->seeker = true;
  commander->behaviourFlag = 0;
  const GridPoint& cell = GetCell();
  const FixedVector at = FixedVector::FromFloats(static_cast<float>(cell.x), static_cast<float>(cell.y));
  // The health is carried across the setup, so a wounded commander steps down with what it had
  // left.
  const Fixed health = commander->GetHealth();
  const ProgressRecordManager::ItemValues* items = record->ItemValues ? &*record->ItemValues : nullptr;
  ProgressRecordManager::SetupBattleEntity(*commander, *row, *record, at, true, items);
  commander->SetHealth(health);
  commander->AddEventHandler(kEventFallen, [this](CombatEntity&) { ReactFallen(); });
  commander->AddEventHandler(kEventReturn, [this](CombatEntity& e) { ReactReturn(e); });
  commander->ChangeState(kEntityStanding);
  mode_ = 0;
}

void CommanderPostBuilding::SpawnCommanderAt(float x, float y, float z) {
  const std::shared_ptr<ProgressRecord> record = AssignedRecord();
  if (!record || GetCommander() != nullptr) return;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(record->commanderId);
  if (!row) return;
  commander_ = CreateCommander(*record, commanderBattleId_);
  BattleUnit* commander = GetCommander();
  if (commander == nullptr) return;
  if (engine::GameObject* root = SceneObjects::battleRoot.Get()) commander->transform()->SetParent(root->transform());
  commander->seeker = false;
  commander->behaviourFlag = 0;
  const ProgressRecordManager::ItemValues* items = record->ItemValues ? &*record->ItemValues : nullptr;
  ProgressRecordManager::SetupBattleEntity(*commander, *row, *record, FixedVector::Zero, false, items);
  commander->transform()->SetLocalPosition(engine::Vector3{x, y, z});
  commander->AddEventHandler(kEventFallen, [this](CombatEntity&) { ReactFallen(); });
  mode_ = 0;
}

void CommanderPostBuilding::RemoveCommander() {
  if (BattleUnit* commander = GetCommander()) commander->DestroySelf();
  // The reference is cleared at once, so a SpawnCommander that follows in the same step finds no
  // commander and creates one.
  commander_.Reset();
}

// ---- reactions ----

void CommanderPostBuilding::ReactFallen() {
  // The fall is noted before the post is checked, so it counts even when the post itself has
  // already fallen and no recovery follows.
  if (const std::shared_ptr<ProgressRecord> record = AssignedRecord()) {
    FlowLink::Get().NoteFallenCommander(record->commanderId);
  }
  if (postEntity_.Get() == nullptr || IsPostDestroyed()) return;
  mode_ = 1;
  restoreHealth_ = Fixed::FromRaw(Fixed::kOneRaw);
  machine_.ChangeState(kStateRecover);
}

void CommanderPostBuilding::ReactReturn(CombatEntity& reporter) {
  if (postEntity_.Get() == nullptr || IsPostDestroyed()) return;
  mode_ = 2;
  // The health is taken before the change of state, because the recover entry destroys the
  // commander that may be reporting here.
  restoreHealth_ = reporter.GetHealth();
  machine_.ChangeState(kStateRecover);
}

void CommanderPostBuilding::ReactIdle() {
  if (postEntity_.Get() == nullptr || IsPostDestroyed()) return;
  machine_.ChangeState(kStateIdle);
}

void CommanderPostBuilding::ReactDefend() {
  if (GetCommander() != nullptr) machine_.ChangeState(kStateDefend);
}

void CommanderPostBuilding::ReactClear() {
  const int32_t key = GetStateKey();
  // A defending commander is left alone when its post falls and fights on. If it falls later,
  // ReactFallen notes it but starts no recovery.
  if (key != kStateIdle && key != kStateWander && key != kStateRecover) return;
  RemoveCommander();
  machine_.ChangeState(kStateEmpty);
}

}  // namespace game
