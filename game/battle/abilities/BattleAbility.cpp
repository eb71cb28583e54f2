#include "game/battle/abilities/BattleAbility.h"

#include <algorithm>
#include <array>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

namespace {

constexpr std::array<int32_t, 9> kSpeedRestoringTypes = {103, 104, 117, 127, 140, 141, 142, 145, 148};

}  // namespace

bool BattleAbility::IsUnitScreenMode() { return BattleHost::Current().GameMode() == ClientMode::UnitScreen; }

bool BattleAbility::RestoresGameSpeed() const {
  return IsUnitScreenMode() &&
         std::find(kSpeedRestoringTypes.begin(), kSpeedRestoringTypes.end(), typeId) != kSpeedRestoringTypes.end();
}

void BattleAbility::CentreCameraOnMap() {
  const float c = static_cast<float>(BattleWorld::Instance().GetGridWidth() / 2);
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 centre = root != nullptr ? root->TransformPoint({c, 0.0f, c}) : engine::Vector3{c, 0.0f, c};
  BattleHost::Current().CentreCamera(centre);
}

void BattleAbility::Init(int32_t type, int32_t abilityLevel, CombatEntity* castBy) {
  typeId = type;
  level = abilityLevel;
  if (IsUnitScreenMode()) level = BattleHost::Current().WaveAbilityLevel();
  caster = castBy;
}

void BattleAbility::SetTargetPoint(FixedVector point) {
  targetPoint = point;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  targetWorldPosition = root ? root->TransformPoint(point.ToVector3()) : point.ToVector3();
}

void BattleAbility::SetTargetEntity(BattleEntity* entity) { targetEntity = entity; }

void BattleAbility::Begin() {
  hubWindowResumed = false;
  battleWindowResumed = false;
  BattleHost::Current().BeginAbilityView(*this);
}

void BattleAbility::ResumeWindows() { BattleHost::Current().ResumeAbilityWindows(*this); }

void BattleAbility::OnDestroy() {
  BattleHost::Current().EndAbilityView(*this);
  panel.Reset();
}

void BattleAbility::Start() {
  if (!BattleEntity::simulationRunning) Begin();
}

void BattleAbility::Update() {
  if (!BattleEntity::simulationRunning) Step();
}

}  // namespace game
