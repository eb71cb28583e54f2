#include "game/battle/control/BattleItemModel.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApi.h"
#include "game/base/Building.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/BattleScreenWindow.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/SceneRefs.h"
#include "game/ui/windows/WindowManager.h"

namespace game {

namespace {

bool IsDamaged(CombatEntity& e) { return e.GetHealth() != e.GetMaxHealth() || e.GetShield() != e.GetMaxShield(); }

void HealToFull(CombatEntity& e) {
  e.SetHealth(e.GetMaxHealth());
  e.SetShield(e.GetMaxShield());
  e.RefreshHealthBar();
}

engine::GameObject* SpawnEffect(const char* path) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  return prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
}

void PlaceAt(engine::GameObject* effect, const engine::Component& at) {
  if (effect != nullptr) effect->transform()->SetPosition(at.transform()->position());
}

BattleScreenWindow* OpenBattleScreen() { return WindowManager::Instance().Get<BattleScreenWindow>(); }

}  // namespace

void BattleItemModel::Reset() {
  selectedKind = kNone;
  itemRecords.clear();
}

BattleItemRecord* BattleItemModel::GetRecord(int32_t kind) {
  const auto it = itemRecords.find(kind);
  return it != itemRecords.end() ? &it->second : nullptr;
}

bool BattleItemModel::CanTarget(BattleEntity* entity) const {
  auto* e = dynamic_cast<CombatEntity*>(entity);
  if (!BattleEntity::Present(e)) return false;
  const int32_t category = e->GetCategory();
  switch (selectedKind) {
    case kRepair:
      return (category == kCategoryBuilding || category == kCategoryArmedStructure) &&
             e->GetState() != CombatEntity::kStateDead && IsDamaged(*e);
    case kRebuild:
      return category == kCategoryTrap && e->GetState() == CombatEntity::kStateDead;
    case kHeal: {
      auto* unit = dynamic_cast<BattleUnit*>(e);
      return unit != nullptr && category == kCategoryCommander && unit->playerSide && IsDamaged(*unit);
    }
    default:
      return false;
  }
}

void BattleItemModel::UseOn(BattleEntity* entity) {
  if (selectedKind == kNone || selectedKind == 4) return;
  // Uses are not bounded below: the battle screen offers only kinds left.
  if (BattleItemRecord* record = GetRecord(selectedKind)) record->usesLeft -= 1;
  ApplyEffect(entity);
  auto* e = dynamic_cast<CombatEntity*>(entity);
  ReportUse(BattleEntity::Present(e) ? e->GetId() : -1);
}

void BattleItemModel::ApplyEffect(BattleEntity* entity) {
  if (selectedKind == kNone || selectedKind == 4) return;
  auto* e = dynamic_cast<CombatEntity*>(entity);
  if (!BattleEntity::Present(e)) return;
  Building* building = e->gameObject()->GetComponent<Building>();
  switch (selectedKind) {
    case kRepair:
      HealToFull(*e);
      if (building != nullptr) PlaceAt(SpawnBuildingEffect(building->GetFootprintSize().x), *building);
      break;
    case kRebuild:
      if (building != nullptr) PlaceAt(SpawnBuildingEffect(building->GetFootprintSize().x), *building);
      break;
    case kHeal:
      HealToFull(*e);
      PlaceAt(SpawnUnitEffect(), *e);
      break;
    default:
      return;
  }
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kUseSound);
}

void BattleItemModel::ReportUse(int32_t entityBattleId) {
  switch (selectedKind) {
    case kRepair:
      ServerApi::StartBattleOfKind1(entityBattleId);  // 280006 with the stage and the entity
      break;
    case kRebuild:
      if (BattleScreenWindow* screen = OpenBattleScreen()) {
        BattleState::Instance().targetedAbilityType = kRebuildAbilityType;
        screen->EndAbilityTargeting(kRebuildAbilityType, false);
      }
      break;
    case kHeal:
      ServerApi::StartBattleOfKind3();  // 280008 with the stage
      break;
    default:
      break;
  }
}

engine::GameObject* BattleItemModel::SpawnBuildingEffect(int32_t footprintWidth) {
  return SpawnEffect(footprintWidth < kLargeFootprint ? kSmallBuildingEffect : kLargeBuildingEffect);
}

engine::GameObject* BattleItemModel::SpawnUnitEffect() { return SpawnEffect(kHealEffect); }

}  // namespace game
