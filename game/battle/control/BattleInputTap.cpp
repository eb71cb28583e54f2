// Taps that aim: an ability of the wave-defence battle that waits for its
// place, a commander skill chosen on the hub, and a battle item of the
// wave-defence battle. The hover points follow the finger meanwhile for the
// abilities that aim by them.

#include <algorithm>
#include <array>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/TapAimedAbility.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/BattleItemModel.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/models/BattleScreenLink.h"
#include "game/models/BattleState.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/MapStructure.h"
#include "game/battle/units/Wall.h"
#include "game/models/FlowLink.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"

namespace game {

using engine::Vector3;

namespace {

// A linear search, enough for the short fixed lists of types below.
template <size_t N>
bool IsIn(const std::array<int32_t, N>& set, int32_t type) {
  return std::find(set.begin(), set.end(), type) != set.end();
}

// A point tap does nothing while the last skill use answered 5.
constexpr std::array<int32_t, 7> kThrottledTypes = {107, 111, 112, 129, 133, 134, 156};
// A point tap onto a live structure or a commander does nothing.
constexpr std::array<int32_t, 4> kNoObjectTypes = {125, 129, 156, 160};
// The wave-defence branch drops this type just as it drops 0, before any ground cast, so a tap
// neither casts it nor ends its targeting.
constexpr int32_t kNeverTapped = 137;
constexpr int32_t kTapEffectKind = 10;
// The one skill that HandleBattleTap starts on a tapped entity instead of at a point.
constexpr int32_t kEntitySkill = 132;

// Looks for the three structure components in turn and takes the first found. A dead structure
// gives false, so a fallen wall does not block a point tap while a standing one does.
bool IsLiveStructure(const engine::GameObject& object) {
  const CombatEntity* entity = object.GetComponent<ArmedStructure>();
  if (entity == nullptr) entity = object.GetComponent<Wall>();
  if (entity == nullptr) entity = object.GetComponent<MapStructure>();
  return BattleEntity::Present(entity) && entity->GetState() != CombatEntity::kStateDead;
}

// Tells whether an active ability is one of the two classes that take taps. A reference that
// yields null fails both casts and is passed over.
bool IsTapAimedAbilityRunning() {
  for (const auto& ability : AbilityRegistry::Instance().GetActive()) {
    const BattleAbility* a = ability.Get();
    if (dynamic_cast<const LineStrikeAbility*>(a) != nullptr || dynamic_cast<const TapAimedAbility*>(a) != nullptr) {
      return true;
    }
  }
  return false;
}

// Gives null when nothing is selected or the selection is not a CombatEntity, so the abilities can
// be started without a caster.
CombatEntity* SkillCaster() {
  return dynamic_cast<CombatEntity*>(CombatDataRegistry::Instance().GetSelectedEntity());
}

}  // namespace

// Casts the same screen point twice, once in the usual way and once from the active effect, and
// keeps a separate ground point for each. A cast that misses leaves its last point standing. While
// the aim points are frozen, neither point moves and nothing is published.
void BattleInputController::UpdateHoverPoints(const Vector3& screen) {
  if (aimPointsFrozen) return;
  engine::RaycastHit hit;
  if (Cast(screen, kGroundLayer, hit)) hoverGroundPoint = hit.point;
  if (CastFrom(SceneObjects::activeEffect.Get(), screen, kGroundLayer, hit)) abilityHoverPoint = hit.point;
  PublishAim();
}

// Settles first whether a tap may aim at all and at what, then acts on a finger lifted without
// moving. The point modes end in a cast on the ground and the target mode in a cast on map
// objects. Each failed check returns without using up the ability or recording a command.
void BattleInputController::HandleBattleTap() {
  // Runs ahead of all the checks, so the hover points take the final finger position even when the
  // release turns out to be a drag.
  if (touchReleased) UpdateHoverPoints(touchEndPosition);

  const bool waveDefence = BattleState::IsInBattle();
  // The wave-defence battle keeps this value, so its taps always take the point branch and never
  // reach the target part at the end.
  AimingStep tapMode = AimingStep::AwaitPoint;
  // With deployment open on the hub a tap aims only while an ability that
  // aims by taps runs.
  bool tapAimedOpen = false;
  const DeployBarModel& bar = DeployBarModel::Instance();
  if (!waveDefence) {
    if (DeployBarLink::Open() == nullptr) return;
    tapAimedOpen = !bar.IsDeployLocked();
    if (tapAimedOpen && !IsTapAimedAbilityRunning()) return;
    // A skill the bar is aiming answers what it aims at itself, else the
    // roster's aim does.
    tapMode = bar.skillAiming ? bar.skillAimKind : CombatDataRegistry::Instance().AimingState;
  }
  // A held finger only moves the hover points. A finger lifted after a drag casts nothing.
  if (!touchReleased || touchMoved) {
    if (touchHeld) UpdateHoverPoints(touchPosition);
    return;
  }
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  const int32_t skill = aim.GetChosenSkillId();
  engine::RaycastHit hit;
  if (tapMode == AimingStep::AwaitPoint || tapMode == AimingStep::AwaitArea) {
    ProgressRecordManager& roster = ProgressRecordManager::Instance();
    if (IsIn(kThrottledTypes, skill) && roster.GetTargetingState() == AimingStep::Ready) return;
    if (IsIn(kNoObjectTypes, skill)) {
      // Structures and commanders lie on different layers, so each needs a cast of its own. Both
      // write into the same hit, which the ground cast further down fills again.
      const bool onStructure = Cast(touchEndPosition, kMapObjectLayer, hit) && hit.collider != nullptr &&
                               IsLiveStructure(*hit.collider->gameObject());
      const bool onCommander = Cast(touchEndPosition, kCommanderLayer, hit) && hit.collider != nullptr &&
                               hit.collider->gameObject()->GetComponent<CommanderUnit>() != nullptr;
      if (onStructure || onCommander) return;
    }
    if (waveDefence) {
      BattleState& battle = BattleState::Instance();
      const int32_t type = battle.targetedAbilityType;
      // Type 0 means no ability waits for its place. The end of this branch sets it back to 0, so
      // a second tap cannot cast the same ability again.
      if (type == 0 || type == kNeverTapped) return;
      if (!Cast(touchEndPosition, kGroundLayer, hit)) return;
      Vector3 p = ToMapLocal(hit.point);
      // A point beyond the map edge casts at the nearest inner point.
      const int32_t x = engine::SaturateToInt32(p.x);
      const int32_t z = engine::SaturateToInt32(p.z);
      const BaseGrid& layout = BaseGrid::Instance();
      // With a width of 40, a point at x = 45 moves to 39 and one at x = -3 moves to 0.1, while 39
      // stays as it is. The height bounds z in the same way.
      if (x < 0) p.x = 0.1f;
      if (x > layout.width - 1) p.x = static_cast<float>(layout.width - 1);
      if (z < 0) p.z = 0.1f;
      if (z > layout.height - 1) p.z = static_cast<float>(layout.height - 1);
      // Registry types start as abilities with a level and a caster. The others become an effect
      // at the point, which gets neither.
      if (IsIn(kRegistryTypes, type)) {
        AbilityRegistry::Instance().ActivateAt(type, battle.abilityLevel, p, SkillCaster());
        FlowLink::Get().ShowPendingBattleViews();
      } else {
        ProjectileFactory::Instance().SpawnAbilityEffect(type, kTapEffectKind, p);
      }
      // The screen ends its targeting before the type is cleared, and the cast stands even when no
      // screen exists.
      if (BattleScreenLink* screen = BattleScreenLink::Made()) screen->EndAbilityTargeting(type, false);
      battle.targetedAbilityType = 0;
      return;
    }
    if (tapAimedOpen && bar.IsAimedSkillCoolingDown()) return;
    if (!Cast(touchEndPosition, kGroundLayer, hit)) return;
    const Vector3 p = ToMapLocal(hit.point);
    // The fixed vector is flat: its y holds the map's z, and the validation takes it in that form.
    const FixedVector point = FixedVector::FromFloats(p.x, p.z);
    if (!aim.ValidateTargetPoint(point.x, point.y)) return;
    const int32_t level = aim.ChosenLevelId;
    // Level and caster are read before TargetPoint, so whatever that call changes in the selection
    // does not reach the activation below.
    CombatEntity* caster = SkillCaster();
    roster.TargetPoint(p.x, p.z);  // records command 5
    // The command is recorded for every skill that gets this far, but only registry skills also
    // start an ability here.
    if (IsIn(kRegistrySkills, skill)) AbilityRegistry::Instance().ActivateAt(skill, level, p, caster);
    FlowLink::Get().ShowPendingBattleViews();
    return;
  }
  // Only a hub tap gets here, since the wave-defence battle has returned above. Any other aiming
  // step ignores the tap.
  if (tapMode != AimingStep::AwaitTarget) return;
  if (!Cast(touchEndPosition, kMapObjectLayer, hit) || hit.collider == nullptr) return;
  engine::GameObject* target = hit.collider->gameObject();
  if (!aim.ValidateTargetEntity(target)) return;
  // Skill 132 starts its ability on the entity and is then recorded like the rest. For other
  // skills the recorded command is all that happens here.
  if (skill == kEntitySkill) {
    AbilityRegistry::Instance().ActivateOnEntity(kEntitySkill, aim.ChosenLevelId, target->GetComponent<BattleEntity>(),
                                                 SkillCaster());
    FlowLink::Get().ShowPendingBattleViews();
  }
  ProgressRecordManager::Instance().TargetUnit(target);  // records command 4
}

// Turns a clean tap into an item use: it finds the object under the finger, asks CanTarget whether
// the selected item suits it, and only then calls UseOn, which does no such check itself.
void BattleInputController::HandleItemTap() {
  if (!BattleState::IsInBattle()) return;
  BattleItemModel& items = BattleItemModel::Instance();
  const int32_t kind = items.GetSelectedKind();
  if (kind == BattleItemModel::kNone || !touchReleased || touchMoved) return;
  // A heal looks for a unit first, the other items for a building.
  const bool heal = kind == BattleItemModel::kHeal;
  engine::RaycastHit hit;
  // The second layer is tried only when the first is missed. A heal that hits a unit it may not
  // heal is refused there and does not go on to a building behind it.
  if (!Cast(touchEndPosition, heal ? kUnitLayer : kMapObjectLayer, hit) &&
      !Cast(touchEndPosition, heal ? kMapObjectLayer : kUnitLayer, hit)) {
    return;
  }
  if (hit.collider == nullptr) return;
  // The object hit may carry no CombatEntity. The pointer is then null, and CanTarget turns it
  // down.
  auto* entity = hit.collider->gameObject()->GetComponent<CombatEntity>();
  if (items.CanTarget(entity)) items.UseOn(entity);
}

}  // namespace game
