/*
 * Picks the nearest hostile object within a unit's attack range, leaving out the unit's current
 * target. FindTarget fills Hostiles from the gatherer's live objects, and on each call removes
 * destroyed entries, measures the rest and sorts those in range. During a replay it returns the
 * target given to SetRecordedTarget instead, without searching.
 */
#include "game/battle/units/NearestTargetFinder.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/core/BattleObjectGatherer.h"

namespace game {

void NearestTargetFinder::Start() {
  ResetValue = 0;
  Range = 0.0f;
}

bool NearestTargetFinder::IsHostile(const engine::GameObject& object, bool ownSideDefends) const {
  // FindTarget passes the searching unit's own seeker flag, so units are hostile when their flags
  // differ. Other combat entities are hostile only to a unit whose flag is false, and those with
  // the wall name to none.
  if (const auto* unit = object.GetComponent<BattleUnit>()) return unit->seeker != ownSideDefends;
  if (object.GetComponent<CombatEntity>() != nullptr) {
    if (object.name().find(kWallName) != std::string::npos) return false;
    return !ownSideDefends;
  }
  return false;
}

BattleEntity* NearestTargetFinder::FindTarget(BattleUnit& e) {
  Range = e.GetAttackRange().ToFloat() + kRangeMargin;
  // Range is already updated here, but the candidates and Result keep what the last search left.
  if (BattleCommandLog::Instance().IsReplaying()) return RecordedTarget.Get();
  Candidates.clear();
  Result.Reset();

  BattleObjectGatherer* gatherer = BattleObjectGatherer::Current();
  if (gatherer == nullptr && GathererPrefab != nullptr) {
    engine::GameObject* made = engine::Instantiate(GathererPrefab, engine::Vector3::zero, transform()->rotation());
    gatherer = made != nullptr ? made->GetComponent<BattleObjectGatherer>() : nullptr;
  }
  if (!Collected && gatherer != nullptr) {
    for (const engine::Ref<BattleEntity>& live : gatherer->LiveObjects) {
      if (!live) continue;
      engine::GameObject* object = live->gameObject();
      const bool listed = std::any_of(Hostiles.begin(), Hostiles.end(),
                                      [&](const engine::Ref<engine::GameObject>& h) { return h.Get() == object; });
      if (!listed && IsHostile(*object, e.seeker)) Hostiles.emplace_back(object);
    }
    // Finding nothing leaves the flag false, so the next call gathers again; after the first find
    // the list only shrinks.
    Collected = !Hostiles.empty();
  }

  const engine::Vector3 here = transform()->position();
  const BattleEntity* current = e.GetSensorTarget();
  for (size_t i = 0; i < Hostiles.size();) {
    engine::GameObject* object = Hostiles[i].Get();
    if (object == nullptr) {
      ++i;
      continue;
    }
    auto* entity = object->GetComponent<BattleEntity>();
    if (entity != nullptr && entity->GetState() == BattleObjectGatherer::kDestroyedState) {
      // Gone for good; the entry that moves into its place is looked at next.
      Hostiles.erase(Hostiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Advanced before the skips below, which would otherwise look at the same entry forever. The
    // erase above must not advance, since the next entry has moved into this index.
    ++i;
    if (BattleEntity::Equal(entity, current)) continue;
    const float d = engine::Vector3::Distance(here, object->transform()->position());
    // A target exactly at Range still counts.
    if (d > Range) continue;
    Candidates.emplace_back(object, d);
  }
  // Ties in distance may come out in any order.
  std::sort(Candidates.begin(), Candidates.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // With no candidate, Result stays empty from the reset above and the search returns null.
  if (!Candidates.empty()) Result = Candidates.front().first;
  if (!Result) return nullptr;
  return Result->GetComponent<BattleEntity>();
}

void NearestTargetFinder::SetRecordedTarget(BattleEntity* target) { RecordedTarget = target; }

}  // namespace game
