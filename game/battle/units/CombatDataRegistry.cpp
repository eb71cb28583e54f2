/*
 * Builds the combat data entries lazily from the config rows and hands them out by id to
 * everything else here: value lookups, effect creation, the dispatch of applied skills and the
 * aiming steps. Effects take their ids from one running counter, live in a shared map and are
 * stepped from a copy of it on each tick until they turn inactive. Aiming is a small state machine
 * over the selected entity, the chosen skill and level, and AimingState: choose, validate a target
 * or point where one is needed, then confirm. A confirm gives its order only in the Ready step and
 * moves on to Ordered, so the calls must come in that sequence.
 */
#include "game/battle/units/CombatDataRegistry.h"

#include "game/core/EnumCode.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/AuraStatEffect.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/DamageOverTimeEffect.h"
#include "game/battle/core/PeriodicDamageEffect.h"
#include "game/battle/core/ZoneStatEffect.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ConfigData.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderRow.h"

namespace game {

namespace {
bool IsDispatchMode(int32_t mode, std::initializer_list<int32_t> modes) {
  for (int32_t m : modes) {
    if (m == mode) return true;
  }
  return false;
}
}  // namespace

// The registry belongs to the current battle and is looked up again on each call.
CombatDataRegistry& CombatDataRegistry::Instance() { return Battle::Current().combatData(); }

void CombatDataRegistry::ResetForTesting() {
  // The fresh registry drops the live effects and the selection and starts the effect counter at 0
  // again.
  Instance() = CombatDataRegistry();
  // The flag is a static of the thread, so assigning a fresh registry does not touch it and it
  // needs its own reset.
  unitScreenMode = false;
  // The world steps the effects of the registry (a world reset on its own
  // lets go of that).
  BattleWorld::Instance().SetEffectsUpdate([] { CombatDataRegistry::Instance().UpdateEffects(); });
  // A reset takes the built entries with it; they are built again from the
  // table at their next use.
  Instance().ResetEntries();
}

namespace {

// The entry of a row's record; null for a kind without an entry class.
std::shared_ptr<CombatDataEntry> BuildEntry(const CombatDataRecord& record) {
  const CombatDataRow& row = record.row;
  std::shared_ptr<CombatDataEntry> entry = CombatDataEntry::Create(row.kind, row.id);
  if (!entry) return nullptr;
  entry->Id = row.id;
  entry->Kind = row.kind;
  entry->TargetMode = row.targetMode;
  entry->TargetSide = row.targetSide;
  entry->AmountMode = row.amountMode;
  entry->LevelText = row.levelText;
  entry->NameKey = row.nameKey;
  entry->DescriptionKey = row.descriptionKey;
  entry->ExtraText = row.secondTextKey;
  entry->IconName = row.iconName;
  // Any value but 0 here overrides the durations in the level records; see GetDurationSeconds.
  entry->OverrideValue = row.duration;
  entry->StatKey = record.statKey;
  entry->Levels = record.levels;
  return entry;
}

}  // namespace

// Compares the table's generation with the one last built from and rebuilds the whole map when
// they differ. A rebuild releases the map's hold on the old entries, so a raw pointer from Find
// must not be kept across a reload of the table unless something else owns the entry.
CombatDataRegistry::EntryMap& CombatDataRegistry::Entries() const {
  const uint64_t generation = ConfigData::Generation();
  if (builtGeneration_ != generation) {
    entries_ = EntryMap();
    for (const auto& [id, record] : ConfigData::Instance().records()) {
      // Rows whose kind has no entry class are left out, so Find answers null for them just as for
      // an unknown id.
      if (std::shared_ptr<CombatDataEntry> entry = BuildEntry(record)) entries_.emplace(id, std::move(entry));
    }
    builtGeneration_ = generation;
  }
  return entries_;
}

void CombatDataRegistry::ResetEntries() {
  entries_ = EntryMap();
  // Emptying the map is not enough: with the old generation still recorded, Entries would take the
  // empty map as up to date. The marker forces the mismatch that triggers the rebuild.
  builtGeneration_ = kUnbuilt;
}

// The pointer is borrowed from the map. Changes made through it are seen by later lookups and last
// until the entries are rebuilt.
CombatDataEntry* CombatDataRegistry::Find(int32_t id) const {
  const EntryMap& entries = Entries();
  auto it = entries.find(id);
  return it == entries.end() ? nullptr : it->second.get();
}

// ---- the combat data's values ----

int32_t CombatDataRegistry::GetMaxLevel(int32_t id) const {
  const CombatDataEntry* entry = Find(id);
  if (entry == nullptr || !entry->Levels) return 0;
  // Two level records give 1. An entry without a level list has already answered 0, the same as an
  // entry with a single level.
  return static_cast<int32_t>(entry->Levels->size()) - 1;
}

// The entry's own duration wins whatever the level, even one that does not exist: 90 on the entry
// and 40 on level 1 give 90 for levels 1 and 7. With 0 on the entry, level 1 gives 40 and a
// missing level gives INT32_MAX.
int32_t CombatDataRegistry::GetDurationSeconds(int32_t id, int32_t level) const {
  const CombatDataEntry* entry = Find(id);
  if (entry == nullptr) return INT32_MAX;
  if (entry->OverrideValue != 0) return entry->OverrideValue;
  const CombatDataLevel* record = entry->FindLevelEntry(level);
  return record ? record->IntParam3 : INT32_MAX;
}

// An unknown entry or level answers INT32_MAX, a requirement that no level can exceed.
int32_t CombatDataRegistry::GetLevelRequirement(int32_t id, int32_t level) const {
  const CombatDataEntry* entry = Find(id);
  const CombatDataLevel* record = entry ? entry->FindLevelEntry(level) : nullptr;
  return record ? record->Level : INT32_MAX;
}

std::string CombatDataRegistry::GetCombatDataName(int32_t id) const {
  const CombatDataEntry* entry = Find(id);
  return entry != nullptr ? LocalizedStringTable::Instance().GetTextByKey(entry->NameKey) : std::string();
}

// Walks the commander's skill slots in order and caps each skill by the slot before it. If the
// slots' own values are 5, 8 and 6, the skills are used at 5, 5 and 6.
int32_t CombatDataRegistry::GetLobbySkillLevel(int32_t skillId, int32_t commanderId, int32_t commanderLevel) const {
  constexpr int32_t kTopLobbySkillLevel = 12;
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  if (!row || skillId == 0) return 0;
  // Starting at the top level leaves the first slot uncapped by any neighbour.
  int32_t previous = kTopLobbySkillLevel;
  for (const int32_t id : row->slotValues) {
    const CombatDataEntry* entry = Find(id);
    const CombatDataLevel* level = entry != nullptr ? entry->FindLevelForValue(commanderLevel) : nullptr;
    // A slot without an entry, or without a level for this commander level, counts as 0 and so
    // also pulls the next slot down to 0.
    const int32_t value = std::min(level != nullptr ? level->Id : 0, kTopLobbySkillLevel);
    const int32_t used = std::min(value, previous);
    if (id == skillId) return used;
    // The next slot is measured against this slot's own value, not the lowered one. In the example
    // above the third skill is compared with 8, not 5, and keeps its 6.
    previous = value;
  }
  return 0;
}

std::shared_ptr<StatEffect> CombatDataRegistry::CreateEffect(CombatEntity* source, CombatDataEntry* entry,
                                                             int32_t levelId) {
  std::shared_ptr<const CombatDataEntry> held;
  if (entry != nullptr) {
    EntryMap& entries = Entries();
    // The id alone does not prove that the entry is the registry's, since one built at run time
    // may carry the same id. Comparing the pointers makes sure ownership is shared only for the
    // very object in the map.
    auto it = entries.find(entry->Id);
    // An entry outside the registry (built at run time) is held without
    // ownership; its creator keeps it.
    held = (it != entries.end() && it->second.get() == entry)
               ? std::shared_ptr<const CombatDataEntry>(it->second)
               : std::shared_ptr<const CombatDataEntry>(std::shared_ptr<const CombatDataEntry>(), entry);
  }
  return CreateEffect(source, std::move(held), levelId);
}

std::shared_ptr<StatEffect> CombatDataRegistry::CreateEffect(CombatEntity* source,
                                                             std::shared_ptr<const CombatDataEntry> held,
                                                             int32_t levelId) {
  // The counter rises before use, so the first effect gets id 1. All the create methods and
  // NextEffectId share it, which keeps ids unique across effect types and makes the map's id order
  // the order in which ids were given out.
  ++effectCounter_;
  const CombatDataEntry* entry = held.get();
  std::shared_ptr<StatEffect> effect;
  // A null entry is allowed and counts as id 0, which leads to a plain StatEffect.
  const int32_t id = entry ? entry->Id : 0;
  if (id == 108) {
    effect = std::make_shared<AuraStatEffect>(effectCounter_, held, levelId, source);
  } else if (id == 147) {
    effect = std::make_shared<ZoneStatEffect>(effectCounter_, held, levelId, source);
  } else {
    effect = std::make_shared<StatEffect>(effectCounter_, held, levelId, source);
  }
  // The map and the caller share ownership, so a caller may still hold an effect after
  // UpdateEffects has dropped it.
  effects_[effectCounter_] = effect;
  return effect;
}

std::shared_ptr<DamageModifierEffect> CombatDataRegistry::CreateModifierEffect(Fixed taken, Fixed bonus) {
  ++effectCounter_;
  auto effect = std::make_shared<DamageModifierEffect>(effectCounter_, taken, bonus);
  effects_[effectCounter_] = effect;
  return effect;
}

std::shared_ptr<PeriodicDamageEffect> CombatDataRegistry::CreatePeriodicDamageEffect(Fixed interval, Fixed duration,
                                                                                     CombatEntity* target,
                                                                                     const DamageMessage& message) {
  ++effectCounter_;
  auto effect = std::make_shared<PeriodicDamageEffect>(effectCounter_, interval, duration, target, message);
  effects_[effectCounter_] = effect;
  return effect;
}

std::shared_ptr<DamageOverTimeEffect> CombatDataRegistry::CreateDamageOverTimeEffect(CombatEntity* target,
                                                                                     Fixed duration,
                                                                                     const DamageMessage& message) {
  ++effectCounter_;
  auto effect = std::make_shared<DamageOverTimeEffect>(effectCounter_, duration, target, message);
  effects_[effectCounter_] = effect;
  return effect;
}

void CombatDataRegistry::StoreEffect(std::shared_ptr<StatEffect> effect) {
  // Reading the id in the same statement works because std::move is only a cast; the pointer is
  // emptied inside the assignment, after GetId has run. An effect already stored under that id is
  // replaced, and null is ignored.
  if (effect) effects_[effect->GetId()] = std::move(effect);
}

void CombatDataRegistry::UpdateEffects() {
  if (effects_.empty()) return;
  // A copy first: an update may create or end effects.
  std::vector<std::shared_ptr<StatEffect>> current;
  current.reserve(effects_.size());
  // The copied pointers also keep each effect alive through the loop if another effect's update
  // removes it from the map. Such an effect is still stepped in this pass, while one created
  // during the pass waits for the next tick.
  for (const auto& [id, effect] : effects_) current.push_back(effect);
  for (const auto& effect : current) {
    effect->Update();
    // Erasing by id does nothing if the effect's own update has already removed it.
    if (!effect->IsActive()) effects_.erase(effect->GetId());
  }
}

// Drops the selection directly, without calling the entity's visibility hook as SelectEntity does.
// The effect counter is not reset, so later effects do not reuse the ids of the cleared ones.
void CombatDataRegistry::Clear() {
  SelectedEntity = nullptr;
  effects_.clear();
}

void CombatDataRegistry::ApplyAround(CombatEntity* source, int32_t id, const std::string& effectName, int32_t anchor,
                                     int32_t levelId) {
  CombatDataEntry* entry = Find(id);
  // The mode lists of the three gated dispatchers do not overlap and together cover modes 1 to 16.
  // A request sent through the wrong one for its entry is therefore dropped. A new mode needs a
  // place in one of these lists and in AimingStateOf.
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {1, 2, 14, 16})) return;
  entry->ApplyAround(source, effectName, anchor, levelId);
}

void CombatDataRegistry::ApplyToTarget(CombatEntity* source, CombatEntity* target, int32_t id,
                                       const std::string& effectName, int32_t anchor, int32_t levelId) {
  // Outside the unit screen both entities must be present; on the unit screen absent ones are
  // passed on, so the entry has to cope with them.
  if (!unitScreenMode && (!BattleEntity::Present(source) || !BattleEntity::Present(target) || id == 0)) return;
  CombatDataEntry* entry = Find(id);
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {4, 5, 6, 15})) return;
  entry->ApplyToTarget(source, target, effectName, anchor, levelId);
}

// Applies the entry with a null source and checks neither its target mode nor the target's
// presence, so the caller answers for the match.
void CombatDataRegistry::ApplyToTargetUnsourced(CombatEntity* target, int32_t id, const std::string& effectName,
                                                int32_t anchor, int32_t levelId) {
  if (CombatDataEntry* entry = Find(id)) entry->ApplyToTarget(nullptr, target, effectName, anchor, levelId);
}

void CombatDataRegistry::ApplyAtPoint(CombatEntity* source, FixedVector point, int32_t id,
                                      const std::string& effectName, int32_t anchor, int32_t levelId) {
  if (!unitScreenMode && (!BattleEntity::Present(source) || id == 0)) return;
  CombatDataEntry* entry = Find(id);
  // Covers the modes that AimingStateOf sends to AwaitPoint together with the area modes 12 and
  // 13.
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {3, 7, 8, 9, 10, 11, 12, 13})) return;
  entry->ApplyAtPoint(source, point, effectName, anchor, levelId);
}

Fixed CombatDataRegistry::GetLevelDuration(int32_t id, int32_t levelId) const {
  const CombatDataEntry* entry = Find(id);
  // Only Kind1 entries report a duration here; other kinds answer zero even if their level record
  // holds one.
  if (entry == nullptr || entry->Kind != CombatDataKind::Kind1) return Fixed::Zero;
  const CombatDataLevel* level = entry->FindLevelEntry(levelId);
  return level ? level->Duration : Fixed::Zero;
}


// ---- skill aiming ----

AimingStep CombatDataRegistry::AimingStateOf(int32_t targetMode) {
  // The groups mirror the dispatchers: point and area modes end in ApplyAtPoint, target modes in
  // ApplyToTarget, and the modes that are Ready at once in ApplyAround.
  switch (targetMode) {
    case 3: case 7: case 8: case 9: case 10: case 11:
      return AimingStep::AwaitPoint;
    case 4: case 5: case 6: case 15:
      return AimingStep::AwaitTarget;
    case 12: case 13:
      return AimingStep::AwaitArea;
    case 1: case 2: case 14: case 16:
      return AimingStep::Ready;
    default:
      return AimingStep::None;
  }
}

// Switches the visibility hook off on the old selection before switching it on for the new one.
// Entities that are not a CombatEntity can be selected but get no hook call.
void CombatDataRegistry::SelectEntity(BattleEntity* e) {
  auto* previous = dynamic_cast<CombatEntity*>(SelectedEntity.Get());
  if (!BattleEntity::Present(e)) {
    if (BattleEntity::Present(previous)) previous->SelectVisibilityHook(false);
    SelectedEntity.Reset();
  } else {
    // Selecting the same entity again must not switch it off first, hence the comparison.
    if (BattleEntity::Present(previous) && previous != e) previous->SelectVisibilityHook(false);
    SelectedEntity = e;
    if (auto* selected = dynamic_cast<CombatEntity*>(e)) selected->SelectVisibilityHook(true);
  }
  // This runs for a repeated selection too, so selecting the same entity again abandons a skill
  // being aimed.
  ChosenSkillId = 0;
  AimingState = AimingStep::None;
}

AimingStep CombatDataRegistry::ChooseSkill(int32_t skillId, int32_t levelId) {
  // Cleared before any check, so each early return also ends the aiming of the previous skill and
  // a later confirm finds nothing to order.
  AimingState = AimingStep::None;
  if (!BattleEntity::Present(SelectedEntity.Get())) return AimingStep::None;
  // Stored before the lookup: an unknown skill still becomes the chosen one, but the state stays
  // None and ActingCommander refuses it.
  ChosenSkillId = skillId;
  ChosenLevelId = levelId;
  const CombatDataEntry* entry = skillId != 0 ? Find(skillId) : nullptr;
  if (entry == nullptr) return AimingStep::None;
  if (const CombatDataLevel* level = entry->FindLevelEntry(levelId)) {
    if (const AimingStep state = AimingStateOf(entry->TargetMode); state != AimingStep::None) {
      AimingState = state;
      // Skills that act at once show the reach of their effect, the aimed
      // ones how far they may be cast.
      const Fixed radius = state == AimingStep::Ready ? level->Radius : level->CastRange;
      if (auto* commander = dynamic_cast<CommanderUnit*>(SelectedEntity.Get())) commander->ShowSkillRange(radius, true);
    }
  }
  if (entry->Id == kMarkingSkillId) MarkHubBuildings();
  return AimingState;
}

void CombatDataRegistry::MarkHubBuildings() {
  const BattleHost& host = BattleHost::Current();
  for (const engine::Ref<engine::GameObject>& ref : PrefabSpawner::SpawnedList(2)) {
    engine::GameObject* object = ref.Get();
    // A spawned object may be gone by now or carry no CombatEntity; both cases come out as null
    // and are passed over.
    auto* entity = object != nullptr ? object->GetComponent<CombatEntity>() : nullptr;
    if (!BattleEntity::Present(entity) || entity->GetState() == CombatEntity::kStateDead) continue;
    if (host.BaseBuildingType(entity->GetId()) != kMarkedBuildingType) continue;
    entity->RefreshHealthBar();
    entity->SetIndicator(0);
  }
}

// Does not look at the building type, so the indicator goes from each live entity in the list, not
// only from those MarkHubBuildings would pick.
void CombatDataRegistry::ClearHubMarks() {
  for (const engine::Ref<engine::GameObject>& ref : PrefabSpawner::SpawnedList(2)) {
    engine::GameObject* object = ref.Get();
    auto* entity = object != nullptr ? object->GetComponent<CombatEntity>() : nullptr;
    if (BattleEntity::Present(entity) && entity->GetState() != CombatEntity::kStateDead) entity->DestroyIndicator();
  }
}

void CombatDataRegistry::HideSkillRange() {
  if (auto* commander = dynamic_cast<CommanderUnit*>(SelectedEntity.Get())) commander->ShowSkillRange(Fixed::Zero, false);
}

// Besides skipping the selection check, this shows no range and marks no buildings; only the
// chosen ids and the state change.
AimingStep CombatDataRegistry::ChooseSkillQuiet(int32_t skillId, int32_t levelId) {
  ChosenLevelId = levelId;
  AimingState = AimingStep::None;
  ChosenSkillId = skillId;
  const CombatDataEntry* entry = skillId != 0 ? Find(skillId) : nullptr;
  if (entry != nullptr && entry->FindLevelEntry(levelId) != nullptr) {
    if (const AimingStep state = AimingStateOf(entry->TargetMode); state != AimingStep::None) AimingState = state;
  }
  return AimingState;
}

void CombatDataRegistry::CancelSkill() {
  if (BattleEntity::Present(SelectedEntity.Get())) {
    HideSkillRange();
    // ChosenSkillId still names the skill being cancelled here, which is how its marks are known
    // to need clearing.
    if (ChosenSkillId == kMarkingSkillId) ClearHubMarks();
  }
  // The chosen ids stay as they were; the None state alone is enough to make the confirm methods
  // refuse.
  AimingState = AimingStep::None;
}

// The common gate of the three confirm methods. Requiring Ready stops an order for a skill still
// waiting for its target, and a second order for one already given.
CommanderUnit* CombatDataRegistry::ActingCommander() const {
  auto* commander = dynamic_cast<CommanderUnit*>(SelectedEntity.Get());
  if (!BattleEntity::Present(commander) || ChosenSkillId == 0 || AimingState != AimingStep::Ready) return nullptr;
  return commander->CanUseSkill() ? commander : nullptr;
}

AimingStep CombatDataRegistry::ConfirmSkillOnSelf() {
  CommanderUnit* commander = ActingCommander();
  if (commander == nullptr) return AimingState;
  commander->UseSkill(ChosenSkillId, ChosenLevelId);
  commander->ShowSkillRange(Fixed::Zero, false);
  // Once the state is Ordered, a repeated confirm returns it without calling UseSkill again, until
  // a skill is chosen or validated anew.
  AimingState = AimingStep::Ordered;
  return AimingState;
}

// Checks in turn that the target is alive, that its category fits the skill and that it is within
// reach, and only then sets Ready. A refusal leaves AimingState untouched.
bool CombatDataRegistry::ValidateTargetEntity(engine::GameObject* target) {
  if (ChosenSkillId == 0 || target == nullptr) return false;
  const CombatDataEntry* entry = Find(ChosenSkillId);
  auto* t = target->GetComponent<CombatEntity>();
  BattleEntity* selected = SelectedEntity.Get();
  if (entry == nullptr || !BattleEntity::Present(t) || !BattleEntity::Present(selected) ||
      t->GetState() == CombatEntity::kStateDead) {
    return false;
  }
  const CombatDataLevel* level = entry->FindLevelEntry(ChosenLevelId);
  if (level == nullptr) return false;
  // A cast range of exactly minus one means no distance limit. Zero and other negative ranges are
  // refused on the next line.
  const Fixed unlimited = Fixed::FromRaw(-Fixed::kOneRaw);
  if (!(level->CastRange > Fixed::Zero) && level->CastRange != unlimited) return false;
  const int32_t c = t->GetCategory();
  bool fits = false;
  // The marking skill takes the hub's buildings, whatever its target mode.
  if (entry->Id == kMarkingSkillId) {
    fits = BattleHost::Current().BaseBuildingType(t->GetId()) == kMarkedBuildingType;
  } else {
    switch (entry->TargetMode) {
    case 4: fits = c == kCategoryArmedStructure; break;
    case 5: fits = c == kCategoryBuilding || c == kCategoryArmedStructure || c == kCategoryWall; break;
    case 6: fits = c == kCategoryWall; break;
    case 15:
      fits = c == kCategoryBuilding || c == kCategoryArmedStructure || c == kCategoryCommander || c == kCategoryWall;
      break;
    default: break;
    }
  }
  if (!fits) return false;
  Fixed reach = level->CastRange;
  if (c == kCategoryBuilding || c == kCategoryArmedStructure) {
    // Distance is measured to the building's centre, so half its width is added to let its near
    // edge count. With a cast range of 5 and a width of 3 the reach is 6.5. Walls and commanders
    // get no such addition.
    reach = reach + Fixed::FromFloat(static_cast<float>(t->GetFootprintWidth()) * 0.5f);
  }
  const FixedVector from = selected->position;
  const FixedVector to = t->position;
  if (level->CastRange != unlimited && !FixedMath::Instance().InCircle(from.x, from.y, to.x, to.y, reach)) return false;
  AimingState = AimingStep::Ready;
  return true;
}

AimingStep CombatDataRegistry::ConfirmSkillOnTarget(engine::GameObject* target) {
  CommanderUnit* commander = ActingCommander();
  if (commander == nullptr) return AimingState;
  commander->UseSkillOnTarget(ChosenSkillId, ChosenLevelId,
                              target != nullptr ? target->GetComponent<CombatEntity>() : nullptr);
  commander->ShowSkillRange(Fixed::Zero, false);
  AimingState = AimingStep::Ordered;
  return AimingState;
}

bool CombatDataRegistry::ValidateTargetPoint(Fixed x, Fixed y) {
  const CombatDataEntry* entry = ChosenSkillId != 0 ? Find(ChosenSkillId) : nullptr;
  BattleEntity* selected = SelectedEntity.Get();
  if (entry == nullptr || !BattleEntity::Present(selected)) return false;
  const CombatDataLevel* level = entry->FindLevelEntry(ChosenLevelId);
  if (level == nullptr || !(level->CastRange > Fixed::Zero)) return true;
  // The unit screen accepts the point without testing range or grid.
  if (unitScreenMode) {
    AimingState = AimingStep::Ready;
    return true;
  }
  if (!FixedMath::Instance().InCircle(selected->position.x, selected->position.y, x, y, level->CastRange)) return false;
  AimingState = AimingStep::Ready;
  // The point must lie on the map's grid; a cell is the point truncated.
  const BattleWorld& world = BattleWorld::Instance();
  // Saturating keeps a coordinate too large for an int32 from becoming an undefined conversion; it
  // ends up at the limit and fails the bounds test. On a grid 40 cells wide, x = 39.9 falls in
  // cell 39 and passes, while x = 40 is outside.
  const auto cx = engine::SaturateToInt32(x.ToFloat());
  const auto cy = engine::SaturateToInt32(y.ToFloat());
  return cx >= 0 && cx <= world.GetGridWidth() - 1 && cy >= 0 && cy <= world.GetGridHeight() - 1;
}

// The point is passed on unchecked; the Ready state asked for by ActingCommander is the only link
// to an earlier ValidateTargetPoint, so the caller should confirm the same point it validated.
AimingStep CombatDataRegistry::ConfirmSkillAtPoint(Fixed x, Fixed y) {
  CommanderUnit* commander = ActingCommander();
  if (commander == nullptr) return AimingState;
  commander->UseSkillAtPoint(ChosenSkillId, ChosenLevelId, x, y);
  AimingState = AimingStep::Ordered;
  return AimingState;
}

}  // namespace game
