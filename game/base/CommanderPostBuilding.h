#pragma once
// A base building to whose slot a commander can be assigned (the slot key
// is the building's data id; the own table outside a battle layout, the
// visited base's inside it). On the home base the commander stands on the
// post, idles and wanders a little; on a base shown for a battle it steps
// down to defend the post, falls, recovers and returns. Five states drive
// it: 0 empty, 1 idle, 2 wander, 3 recover, 4 defend.
//
// Reactions: the post entity's fall (event 1) clears the commander; the
// commander's fall (its event 1) starts the recovery after a fall, its
// return (event 5) the recovery after a return, and its full health again
// (event 6) the idle state.

#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/core/Fixed.h"
#include "game/core/GenericStateMachine.h"

namespace game {

class BattleUnit;
class CombatEntity;
class ProgressRecord;

class CommanderPostBuilding : public Building {
 public:
  static constexpr int32_t kStateEmpty = 0;
  static constexpr int32_t kStateIdle = 1;
  static constexpr int32_t kStateWander = 2;
  static constexpr int32_t kStateRecover = 3;
  static constexpr int32_t kStateDefend = 4;
  // Above this building level the commander stands higher on the post.
  static constexpr int32_t kHighStandLevel = 7;
  static constexpr float kLowStand = 0.15f;
  static constexpr float kHighStand = 0.3f;
  static constexpr float kWanderReach = 0.4f;
  static constexpr float kWanderSpeed = 0.8f;
  static constexpr float kEffectSeconds = 3.0f;
  // Events of battle entities the post reacts to.
  static constexpr int32_t kEventFallen = 1;
  static constexpr int32_t kEventReturn = 5;
  static constexpr int32_t kEventFullHealth = 6;

  void Start() override;
  // The building's step; then, while the post stands, the state's step and
  // the recovering commander's health bar and effect.
  void Update() override;

  // State 1 with a commander assigned to the slot, else 0.
  void RefreshAssignment();
  void ReassignCommander();
  int32_t GetStateKey() const;
  int32_t GetMode() const { return mode_; }
  BattleUnit* GetCommander() const;
  // The post entity has fallen (state 4).
  bool IsPostDestroyed() const;
  void SetCommanderActive(bool active);
  // A battle rebuilt: the saved commander state of the post.
  void RestoreBattleState(int32_t battleId, Fixed health, int32_t stateKey, int32_t mode, bool postFallen, float x,
                          float y, float z);

  // The post's world label: the building's name label (kind 19, its name
  // and level).
  void ShowLabel() { ShowNameLabel(true); }
  void HideLabel() { ShowNameLabel(false); }

  // ---- the commander ----
  // Creates the assigned commander on the post when it has no live one.
  void SpawnCommander();
  void AttachCommander();
  void PlaceCommanderForBattle();
  void SpawnCommanderAt(float x, float y, float z);

  // ---- reactions ----
  void ReactFallen();
  void ReactReturn(CombatEntity& reporter);
  void ReactIdle();
  void ReactDefend();
  void ReactClear();

  // The record assigned to the post's slot, or null.
  std::shared_ptr<ProgressRecord> AssignedRecord() const;

  Fixed restoreHealth() const { return restoreHealth_; }
  float effectTimer() const { return effectTimer_; }

 private:
  class PostState;
  void EnterState(int32_t key);
  void UpdateState(int32_t key, int32_t updates);
  // A new commander object from the record's prefab, or null.
  BattleUnit* CreateCommander(ProgressRecord& record, int32_t battleId);
  void RemoveCommander();

  GenericStateMachine<int32_t> machine_;
  bool started_ = false;
  engine::Ref<BattleUnit> commander_;
  engine::Ref<CombatEntity> postEntity_;
  engine::Quaternion savedRotation_ = engine::Quaternion::identity;
  int32_t mode_ = 0;  // 0 none, 1 after a fall, 2 after a return
  Fixed restoreHealth_;
  bool restorePending_ = false;
  int32_t pendingBattleId_ = 0;
  Fixed pendingHealth_;
  engine::Vector3 pendingPosition_;
  int32_t commanderBattleId_ = 0;
  float effectTimer_ = 0.0f;
  // Idle and wander timing.
  float elapsed_ = 0.0f;
  float wait_ = 0.0f;
  engine::Vector3 wanderStart_;
  engine::Vector3 wanderTarget_;
  float travel_ = 0.0f;
  bool recoverPending_ = false;
};

}  // namespace game
