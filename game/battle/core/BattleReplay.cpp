#include "game/battle/core/BattleReplay.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/log/Debug.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/abilities/BombingRunAbility.h"
#include "game/battle/abilities/CirclingBarrageAbility.h"
#include "game/battle/abilities/ClusterDiveAbility.h"
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/GuidedStrikeAbility.h"
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/abilities/MarkedStrikeAbility.h"
#include "game/battle/abilities/TapStrikeAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FocusTargetPicker.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

constexpr int32_t kStateDead = 4;
// A quarter turn divided by two: each further deploy marker of a replay is
// set off from its point in the next of eight directions.
constexpr float kMarkerStepAngle = 0.7853982f;

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The shape a record of its code must have; records of a loaded report were
// checked with it already, but Run also takes a live log's records.
bool HasShape(const std::vector<int64_t>& r) {
  if (r.size() < 2) return false;
  const std::optional<std::string_view> signature = BattleReport::ArgumentSignature(r[1]);
  if (!signature) return false;
  if (*signature == "?" || *signature == "*") return true;
  if (r.size() != 2 + signature->size()) return false;
  for (size_t i = 0; i < signature->size(); ++i) {
    if ((*signature)[i] == 'i' && !FitsInt32(r[2 + i])) return false;
  }
  return true;
}

// The ability whose start a code records (the abilities steered in steps);
// 0 for any other code.
int32_t StartedAbilityType(int64_t code) {
  static constexpr std::pair<CommandCode, int32_t> kStarts[] = {
      {CommandCode::Ability104Started, 104}, {CommandCode::Ability103Spawned, 103},
      {CommandCode::Ability117Started, 117}, {CommandCode::MarkedStrikeStart, 127},
      {CommandCode::Ability145Started, 145}, {CommandCode::TapStrikeStart, 148},
      {CommandCode::Ability153Started, 153}, {CommandCode::Ability154Started, 154},
      {CommandCode::Ability157Started, 157}, {CommandCode::Ability122Started, 122},
      {CommandCode::Ability161Started, 161}};
  for (const auto& [started, type] : kStarts) {
    if (code == static_cast<int64_t>(started)) return type;
  }
  return 0;
}

int32_t I(int64_t v) { return static_cast<int32_t>(v); }
Fixed F(int64_t raw) { return Fixed::FromRaw(raw); }
FixedVector P(const std::vector<int64_t>& r, size_t at) { return {F(r[at]), F(r[at + 1])}; }

// The first deployment of a replay ends its preparation phase.
void EndPreparation(BattleCommandLog& log) {
  const int32_t preparation = BattleHost::Current().Figures().deploySeconds;
  if (log.PreparationElapsed.ToFloat() <= static_cast<float>(preparation)) {
    log.BattleElapsed = Fixed::Zero;
    log.PreparationElapsed = Fixed::FromFloat(static_cast<float>(preparation + 10000));
  }
}

// A deployment the player made by hand (side flag clear, mark flag set)
// shows the deploy marker, once per kind of deployment.
void MarkDeployment(BattleCommandLog& log, bool& markNext, FixedVector point, bool sideFlag, bool markFlag) {
  if (sideFlag || !markFlag || !markNext) return;
  const float angle = static_cast<float>(log.DeployMarkerCount) * kMarkerStepAngle;
  log.PlaceDeployMarker(point - FixedVector::FromFloats(std::cos(angle), std::sin(angle)));
  markNext = false;
}

void RegisterUnit(BattleCommandLog& log, int32_t id, CombatEntity* unit) {
  if (!log.ReplayUnits.emplace(id, engine::Ref<CombatEntity>(unit)).second) {
    engine::Debug::LogWarning("Replay deploys id " + std::to_string(id) + " twice; the first unit keeps it");
  }
}

}  // namespace

BattleReplay& BattleReplay::Instance() { return Battle::Current().replay(); }

void BattleReplay::ResetToStart() { Instance() = BattleReplay(); }

CombatEntity* BattleReplay::FindCommander(int64_t id) {
  if (!FitsInt32(id)) return nullptr;
  CombatEntity* e = BattleWorld::Instance().FindCombatEntity(kCategoryCommander, I(id));
  return BattleEntity::Present(e) ? e : nullptr;
}

BattleUnit* BattleReplay::FindTroop(int64_t id) {
  if (!FitsInt32(id)) return nullptr;
  auto* unit = dynamic_cast<BattleUnit*>(BattleWorld::Instance().FindCombatEntity(kCategoryUnit, I(id)));
  return BattleEntity::Present(unit) ? unit : nullptr;
}

CombatEntity* BattleReplay::FindEntity(int64_t category, int64_t id) {
  if (!FitsInt32(category) || !FitsInt32(id)) return nullptr;
  CombatEntity* e = BattleWorld::Instance().FindCombatEntity(I(category), I(id));
  return BattleEntity::Present(e) ? e : nullptr;
}

void BattleReplay::Run(const std::vector<int64_t>& r) {
  if (!HasShape(r)) {
    engine::Debug::LogError("Replay record of a malformed shape refused");
    return;
  }
  BattleCommandLog& log = BattleCommandLog::Instance();
  CombatDataRegistry& aim = CombatDataRegistry::Instance();
  if (const int32_t type = StartedAbilityType(r[1]); type != 0) BattleViewEvents::Show(ReplayAbilityNoticeShown{type});
  switch (r[1]) {
    case 0:
      Deploy(r);
      break;
    case 1:
      DeployCommanderFrom(r);
      break;
    case 2: {
      CombatEntity* commander = r[4] >= 0 ? FindCommander(r[4]) : nullptr;
      aim.SelectEntity(commander);
      // Aiming state 5: the skill aims at the commander itself.
      const AimingStep aiming = aim.ChooseSkill(I(r[2]), I(r[3]));
      if (r[5] == 1 && aiming == AimingStep::Ready && aim.ConfirmSkillOnSelf() == AimingStep::Ordered) Cancel();
      break;
    }
    case 3:
      Cancel();
      break;
    case 4: {
      CombatEntity* target = FindEntity(r[2], r[3]);
      if (target == nullptr) break;
      engine::GameObject* go = target->gameObject();
      if (aim.ValidateTargetEntity(go) && aim.ConfirmSkillOnTarget(go) == AimingStep::Ordered) Cancel();
      break;
    }
    case 5: {
      const Fixed x = F(r[2]);
      const Fixed y = F(r[3]);
      if (aim.ValidateTargetPoint(x, y) && aim.ConfirmSkillAtPoint(x, y) == AimingStep::Ordered) Cancel();
      break;
    }
    case 6:
      if (auto* commander = dynamic_cast<CommanderUnit*>(FindCommander(r[2]))) {
        const FixedVector point = P(r, 3);
        commander->OrderMove(point.x, point.y);
      }
      break;
    case 7:
      // A target the world no longer holds gives no order.
      if (auto* commander = dynamic_cast<CommanderUnit*>(FindCommander(r[2]))) {
        commander->OrderAttack(FindEntity(r[3], r[4]), true);
      }
      break;
    case 8:
      AbilityRegistry::Instance().ReplayRecord(r);
      break;
    case 18:
      BattleHost::Current().ActivateGroup(I(r[2]));
      break;
    case 22:
      if (BattleUnit* unit = FindTroop(r[2])) {
        if (auto* picker = unit->GetComponent<FocusTargetPicker>()) picker->SetChosenTarget(FindEntity(r[3], r[4]));
      }
      break;
    case 23:
    case 24:
    case 25:
    case 46:
      LineStrikeAbility::ReplayRecord(r);
      break;
    case 29:
    case 30:
    case 31:
      BombingRunAbility::ReplayRecord(r);
      break;
    case 20:
    case 21:
      MarkedStrikeAbility::ReplayRecord(r);
      break;
    case 27:
    case 28:
      TapStrikeAbility::ReplayRecord(r);
      break;
    case 33:
      ArtilleryStrikeAbility::ReplayRecord(r);
      break;
    // ---- hand-held weapons with their own view ----
    case 11:
    case 13:
    case 14:
    case 15:
      TurretControlAbility::ReplayRecord(r);
      break;
    case 16:
      break;  // the barrage's start shows only as the bar's notice
    case 17:
      CirclingBarrageAbility::ReplayRecord(r);
      break;
    case 37:
      DivingStrikeAbility::ReplayRecord(r);
      break;
    case 9:
    case 44:
      break;  // their starts show only as the bar's notice
    case 10:
      GuidedStrikeAbility::ReplayRecord(r);
      break;
    case 45:
      ClusterDiveAbility::ReplayRecord(r);
      break;
    case 39:
    case 40:
      GunshipAbility::ReplayRecord(r);
      break;
    case 41: {
      // The base layout's building; a battle map's own defenders are
      // placed in the battle world only.
      CombatEntity* building = BattleHost::Current().FindBaseEntity(I(r[2]));
      if (!BattleEntity::Present(building)) building = BattleWorld::Instance().EntityById(I(r[2]));
      if (!BattleEntity::Present(building)) building = log.FindReplayObject(I(r[2]));
      Kill(building);
      break;
    }
    case 42:
      Kill(log.FindReplayUnit(I(r[2])));
      break;
    case 43:
      Kill(log.FindReplayCommander(I(r[2])));
      break;
    case 47:
      BattleHost::Current().CollectReplayedDrop(I(r[2]));
      break;
    case 49:
    case 50:
    case 51:
    case 52:
      BattleHost::Current().ReplayStageTurn(r);
      break;
    case 48:
      break;  // read by the stage's own placement of its drops (TakeReplayDropArea)
    default:
      break;  // codes of abilities not in the game, their start notices, and the codes never recorded
  }
}

void BattleReplay::Deploy(const std::vector<int64_t>& r) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  ReplayDeploy d;
  d.unitId = I(r[2]);
  d.troopType = TroopTypeOf(I(r[3]));
  d.point = P(r, 4);
  d.level = I(r[6]);
  d.sideFlag = r[7] == 1;
  d.markFlag = r[8] == 1;
  d.grouped = r[9] == 1;
  d.extra = F(r[10]);
  d.groupId = I(r[11]);

  EndPreparation(log);
  // Put down again by the battle's own mode step, in the tick before.
  if (log.OwnSpawnIds.contains(d.unitId)) return;
  const bool hasRow =
      hasTroopRow ? hasTroopRow(d.troopType) : GameDataRegistry::Instance().GetTroopRow(d.troopType) != nullptr;
  if (!hasRow) return;
  MarkDeployment(log, log.MarkNextUnit, d.point, d.sideFlag, d.markFlag);
  // Every spawn that records a deployment is rebuilt by the host's unit
  // model, under the recorded id, side and level.
  BattleUnit* unit = deployTroop ? deployTroop(d) : BattleHost::Current().DeployReplayedTroop(d);
  if (unit == nullptr) return;
  if (!d.sideFlag && d.markFlag) log.DeployMarkerCount += 1;
  RegisterUnit(log, d.unitId, unit);
}

void BattleReplay::DeployCommanderFrom(const std::vector<int64_t>& r) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  ReplayDeployCommander d;
  d.entityId = I(r[2]);
  d.commanderId = I(r[3]);
  d.level = I(r[4]);
  d.variant = I(r[5]);
  d.point = P(r, 6);
  d.sideFlag = r[8] == 1;
  d.markFlag = r[9] == 1;
  d.guest = r[10] == 1;

  EndPreparation(log);
  for (size_t k = 0; k < std::size(kCommanderStatTypes); ++k) d.stats[kCommanderStatTypes[k]] = F(r[11 + k]);
  GameDataRegistry& data = GameDataRegistry::Instance();
  const bool hasRows = data.GetCommanderRow(d.commanderId) != nullptr &&
                       data.GetCommanderVariantRow(d.commanderId, d.variant) != nullptr;
  if (!hasRows) return;
  MarkDeployment(log, log.MarkNextCommander, d.point, d.sideFlag, d.markFlag);
  CombatEntity* commander = BattleHost::Current().DeployReplayedCommander(d);
  if (commander == nullptr) return;
  if (!d.sideFlag && d.markFlag) log.DeployMarkerCount += 1;
  RegisterUnit(log, d.entityId, commander);
}

void BattleReplay::Cancel() { CombatDataRegistry::Instance().CancelSkill(); }

void BattleReplay::Kill(CombatEntity* e) {
  // Deaths of a replay come only from here: a hit leaves at least 1.0.
  if (!BattleEntity::Present(e) || e->GetState() == kStateDead) return;
  e->SetHealth(Fixed::Zero);
  e->RefreshHealthBarOnly();
  e->ChangeState(kStateDead);
}

}  // namespace game
