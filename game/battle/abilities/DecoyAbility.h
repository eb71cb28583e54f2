#pragma once
// A decoy dropped by a shot (ability type 130). When the shot that is the
// ability's caster lands (the caster's event 7), a decoy unit of type 304
// stands up at the target point and every unit on the map is ordered to
// walk to it. 7 s later the decoy blows up: every live entity within the
// level's radius of the target point takes the level's damage and the
// decoy is gone; half a second after, the ability ends and the units still
// carrying its order get their own orders back. A shot that never lands
// still blasts the point, 299.5 s after the start.
//
// It records nothing of its own: command 8 recreates it, and the decoy,
// its id and the orders follow from battle time, the shot and the world.
// Its order numbers come from the counter the rallies share.

#include <cstdint>
#include <set>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/core/Fixed.h"
#include "game/data/rows/TroopType.h"

namespace game {

class BattleUnit;
class CombatEntity;

class DecoyAbility : public BattleAbility {
 public:
  static constexpr int32_t kTypeId = 130;
  static constexpr TroopType kDecoyType = TroopType::Type304;
  static constexpr int32_t kDecoyLevel = 1;
  static constexpr const char* kDecoyPrefab = "Units/decoy_lure";
  static constexpr const char* kBlastEffect = "Effects/decoy_blast";
  // Followed by 0 or 1.
  static constexpr const char* kStartSoundPrefix = "decoy_start_";
  static constexpr float kStartSoundDelay = 2.0f;
  static constexpr float kDecoyYaw = -45.0f;
  static constexpr Fixed kDrawTime = Fixed::FromRaw(14336);     // 7.0 s
  static constexpr Fixed kBlastLead = Fixed::FromRaw(1024);     // 0.5 s before the end
  static constexpr Fixed kLandingWait = Fixed::FromRaw(614400); // 300 s

  DecoyAbility() { RunsByItself(); }

  // ---- prefab settings ----
  engine::Ref<engine::GameObject> prefabObject;
  std::string blastSound;

  // ---- state ----
  int32_t orderNumber = 0;
  std::set<int32_t> drawnIds;
  Fixed blastRadius;
  Fixed blastDamage;
  Fixed timer = kLandingWait;
  engine::Ref<BattleUnit> decoy;
  bool blasted = false;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  // The caster's event 7: a live shot landed.
  void OnCasterLanded(CombatEntity& raiser);
  void SpawnDecoy();
  void KillDecoy();

  // Every live unit of the side-2 and then the side-3 lists, first to last.
  template <class Action>
  static void ForEachUnit(Action&& action);
  void DrawUnit(BattleUnit& unit);
  void TryDrawUnit(BattleUnit& unit);
  void ReleaseUnit(BattleUnit& unit);

 private:
  template <class List>
  void Blast(List& list);
  engine::IEnumerator PlayStartSound();
};

}  // namespace game
