/*
 * Keeps the battle items of a run: which kind is selected, how many uses each has left, and what a
 * use does to its target. Selecting a kind marks the entities it suits and clears the marks of the
 * kind before. A tap asks CanTarget first and then calls UseOn, which counts the use, applies the
 * effect, reports it and gives the battle screen its controls back. All of these steps read the
 * one selected kind, so it must not change between the check and the end of the use.
 */
#include "game/battle/control/BattleItemModel.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/BaseLayout.h"
#include "game/base/SoundPlayer.h"
#include "game/models/BattleScreenLink.h"
#include "game/models/BattleState.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/models/ControlLink.h"
#include "game/models/SceneRefs.h"

namespace game {

namespace {

// A missing shield counts as damage too: an entity with full health and 30 of 50 shield can still
// be repaired or healed.
bool IsDamaged(CombatEntity& e) { return e.GetHealth() != e.GetMaxHealth() || e.GetShield() != e.GetMaxShield(); }

// Fills both values that IsDamaged compares, so a second tap on the same entity is refused until
// it takes damage again.
void HealToFull(CombatEntity& e) {
  e.SetHealth(e.GetMaxHealth());
  e.SetShield(e.GetMaxShield());
  e.RefreshHealthBar();
}

// Gives null when the prefab cannot be loaded. PlaceAt accepts that, so a missing effect does not
// stop the item's use.
engine::GameObject* SpawnEffect(const char* path) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path);
  return prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
}

void PlaceAt(engine::GameObject* effect, const engine::Component& at) {
  if (effect != nullptr) effect->transform()->SetPosition(at.transform()->position());
}

BattleScreenLink* OpenBattleScreen() { return BattleScreenLink::Made(); }

// The battle's state resets the items with a run and ends their selection
// with an ability's targeting.
[[maybe_unused]] const bool kControlLinkGiven =
    (ControlLink::resetBattleItems = [] { BattleItemModel::Instance().Reset(); },
     ControlLink::clearBattleItemKind = [] { BattleItemModel::Instance().SetSelectedKind(BattleItemModel::kNone); },
     true);

}  // namespace

// The selection goes first, so that SetSelectedKind removes the marks still on the field. Each
// usable kind then gets a default record, and counts from an earlier run are gone.
void BattleItemModel::Reset() {
  SetSelectedKind(kNone);
  // No table gives the uses of a run.
  itemRecords.clear();
  for (int32_t kind : {kRepair, kRebuild, kHeal}) itemRecords.emplace(kind, BattleItemRecord{});
}

// Selecting the same kind again returns early, so it does not refresh the marks: an entity damaged
// since the selection stays unmarked until the kind is left and chosen anew.
void BattleItemModel::SetSelectedKind(int32_t kind) {
  const int32_t previous = selectedKind;
  selectedKind = kind;
  if (kind == previous) return;
  HideKindIndicators(previous);
  ShowKindIndicators(kind);
}

namespace {

// The live combat entities of a spawned-object list.
template <class F>
void ForEachInList(int32_t list, F&& visit) {
  // A copy: an indicator change never spawns into the lists, but stay safe.
  const PrefabSpawner::ObjectList objects = PrefabSpawner::SpawnedList(list);
  // Skips references whose object is gone and objects without a present CombatEntity, so the
  // visitors need no null checks.
  for (const auto& ref : objects) {
    engine::GameObject* go = ref.Get();
    auto* e = go != nullptr ? go->GetComponent<CombatEntity>() : nullptr;
    if (BattleEntity::Present(e)) visit(*e);
  }
}

// Brings the health bar up to date along with the mark. The style differs by item: 0 for a repair
// and 2 for a heal, while a rebuild sets 1 directly.
void MarkWhenDamaged(CombatEntity& e, int32_t style) {
  if (!IsDamaged(e)) return;
  e.RefreshHealthBar();
  e.SetIndicator(style);
}

// A commander straight under the battle objects' root; one inside a
// building is not marked.
bool UnderObjectRoot(const CombatEntity& e) {
  // The parent is compared with the root by object name, and a missing root or parent gives false.
  const engine::GameObject* root = SceneRefs::objectRoot.Get();
  const engine::Transform* parent = e.transform()->parent();
  return root != nullptr && parent != nullptr && parent->gameObject()->name() == root->name();
}

}  // namespace

// Marks follow much the same conditions as CanTarget but do not decide a tap. For a heal they are
// narrower: a commander away from the object root gets no mark, though CanTarget does not look at
// its parent.
void BattleItemModel::ShowKindIndicators(int32_t kind) {
  switch (kind) {
    case kRepair:
      ForEachInList(kRepairListA, [](CombatEntity& e) {
        if (e.GetState() != CombatEntity::kStateDead) MarkWhenDamaged(e, 0);
      });
      ForEachInList(kRepairListB, [](CombatEntity& e) {
        if (e.GetState() != CombatEntity::kStateDead) MarkWhenDamaged(e, 0);
      });
      break;
    case kRebuild:
      ForEachInList(kRebuildList, [](CombatEntity& e) {
        // Only fallen entities are marked, with no look at damage, since a rebuild replaces the
        // entity instead of filling its health.
        if (e.GetState() == CombatEntity::kStateDead) e.SetIndicator(1);
      });
      break;
    case kHeal:
      ForEachInList(kCommanderList, [](CombatEntity& e) {
        const auto* unit = dynamic_cast<const BattleUnit*>(&e);
        if (unit != nullptr && unit->playerSide && UnderObjectRoot(e)) MarkWhenDamaged(e, 2);
      });
      break;
    default:
      break;
  }
}

// Walks the same lists as ShowKindIndicators but without its damage and state conditions. An
// entity may have been repaired or have fallen since it was marked, and its mark must still go.
void BattleItemModel::HideKindIndicators(int32_t kind) {
  switch (kind) {
    case kRepair:
      ForEachInList(kRepairListA, [](CombatEntity& e) { e.DestroyIndicator(); });
      ForEachInList(kRepairListB, [](CombatEntity& e) { e.DestroyIndicator(); });
      break;
    case kRebuild:
      ForEachInList(kRebuildList, [](CombatEntity& e) { e.DestroyIndicator(); });
      break;
    case kHeal:
      ForEachInList(kCommanderList, [](CombatEntity& e) {
        const auto* unit = dynamic_cast<const BattleUnit*>(&e);
        if (unit != nullptr && unit->playerSide) e.DestroyIndicator();
      });
      break;
    default:
      break;
  }
}

// Gives null for a kind without a record. The pointer leads into itemRecords, so it must not be
// kept across Reset, which clears them.
BattleItemRecord* BattleItemModel::GetRecord(int32_t kind) {
  const auto it = itemRecords.find(kind);
  return it != itemRecords.end() ? &it->second : nullptr;
}

// Judges the entity by the selected kind alone and changes nothing. Remaining uses play no part,
// so a kind with 0 left still accepts a target.
bool BattleItemModel::CanTarget(BattleEntity* entity) const {
  auto* e = dynamic_cast<CombatEntity*>(entity);
  if (!BattleEntity::Present(e)) return false;
  const int32_t category = e->GetCategory();
  switch (selectedKind) {
    case kRepair:
      // All three conditions must hold: a building at 10 of 100 passes, the same one at 100 does
      // not, and a damaged trap fails by its category.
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

// Expects a target that CanTarget has accepted, as only the kind is checked here. The count drops
// before the effect, and the screen is refreshed last, when effect and report are done. The kind
// stays selected, so the next tap can use it again.
void BattleItemModel::UseOn(BattleEntity* entity) {
  if (selectedKind == kNone || selectedKind == 4) return;
  // Uses are not bounded below: the battle screen offers only kinds left.
  if (BattleItemRecord* record = GetRecord(selectedKind)) record->usesLeft -= 1;
  // The id first: a rebuild destroys the entity.
  auto* e = dynamic_cast<CombatEntity*>(entity);
  // Without a present entity the id is -1, and ReportUse is still called with it.
  const int32_t battleId = BattleEntity::Present(e) ? e->GetId() : -1;
  ApplyEffect(entity);
  ReportUse(battleId);
  if (BattleScreenLink* screen = OpenBattleScreen()) {
    screen->RefreshResourceBar();
    screen->ShowBattleControls();
  }
}

// Does the work of the selected kind on the entity itself, without counting or reporting. The
// sound at the end is shared by the three kinds, and an unknown kind returns before it.
void BattleItemModel::ApplyEffect(BattleEntity* entity) {
  if (selectedKind == kNone || selectedKind == 4) return;
  auto* e = dynamic_cast<CombatEntity*>(entity);
  if (!BattleEntity::Present(e)) return;
  // May be null. A repair then still heals but shows no effect, and a rebuild skips the removal
  // but still asks the layout for the new building.
  Building* building = e->gameObject()->GetComponent<Building>();
  switch (selectedKind) {
    case kRepair:
      HealToFull(*e);
      // Healing the entity does not change the base's totals, so the damage counted for this
      // building is taken off them separately.
      BattleState::Instance().ClearBuildingDamage(*e);
      if (building != nullptr) PlaceAt(SpawnBuildingEffect(building->GetFootprintSize().x), *building);
      break;
    case kRebuild: {
      const int32_t battleId = e->GetId();
      if (building != nullptr) {
        // The effect copies the building's position, so it has to be placed before the object is
        // destroyed. From the next call on, neither the building nor the entity may be touched,
        // and only the saved id is used.
        PlaceAt(SpawnBuildingEffect(building->GetFootprintSize().x), *building);
        BaseView::Instance().DestroyBuildingObjectNow(*building);
      }
      BaseLayout::Instance().RebuildBuildings({battleId});
      break;
    }
    case kHeal:
      HealToFull(*e);
      PlaceAt(SpawnUnitEffect(), *e);
      break;
    default:
      return;
  }
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kUseSound);
}

// A repair and a heal each send a server command, but only the repair names its entity. A rebuild
// sends none and tells the battle screen instead.
void BattleItemModel::ReportUse(int32_t entityBattleId) {
  switch (selectedKind) {
    case kRepair:
      ServerApi::StartBattleOfKind1(entityBattleId);  // 280006 with the stage and the entity
      break;
    case kRebuild:
      if (BattleScreenLink* screen = OpenBattleScreen()) {
        // Set before the call, so the battle state already names the rebuild ability while the
        // screen ends its targeting. Without a screen the type is left alone.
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

// A width equal to kLargeFootprint already gets the large effect.
engine::GameObject* BattleItemModel::SpawnBuildingEffect(int32_t footprintWidth) {
  return SpawnEffect(footprintWidth < kLargeFootprint ? kSmallBuildingEffect : kLargeBuildingEffect);
}

engine::GameObject* BattleItemModel::SpawnUnitEffect() { return SpawnEffect(kHealEffect); }

}  // namespace game
