/*
 * Flies a carrier from a start offset to the caster's position, drops crates on free points along
 * the flight line, and turns each landed crate into a battle unit. Begin fixes the end point, the
 * drop points and the flight time; after that Step drives everything from the elapsed battle time.
 * dropPoints, landed and crates run in parallel by index and must stay the same length once the
 * crates are out. The ability removes itself when landedCount reaches the number of drop points.
 */
#include "game/battle/abilities/AirdropAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/math/Convert.h"
#include "engine/math/Quaternion.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// Drop points are kept in map space and converted when something is placed. Without a map root
// both spaces count as the same and the point passes through unchanged.
engine::Vector3 ToWorld(const engine::Vector3& mapPoint) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->TransformPoint(mapPoint) : mapPoint;
}

engine::Vector3 ToMap(const engine::Vector3& worldPoint) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->InverseTransformPoint(worldPoint) : worldPoint;
}

// Flight seconds by the path's length: the first row whose length it
// reaches; a shorter path keeps the prefab's time.
struct FlightRow {
  float length;
  float seconds;
};
// Must stay sorted from long to short, because the search stops at the first match. A path of 50
// fails 90 and 72 and matches 48, so it takes 1.4 s; in rising order it would stop at 12.
constexpr FlightRow kFlightRows[] = {{90.0f, 2.0f}, {72.0f, 1.7f}, {48.0f, 1.4f},
                                     {36.0f, 1.2f}, {24.0f, 0.8f}, {12.0f, 0.5f}};

// Within the square footprint of a building record, its edges included.
bool OnFootprint(FixedVector p, const CombatEntity& building) {
  // Halved in fixed point, so odd widths keep their half: a building of width 3 at (10, 10) covers
  // 8.5 to 11.5 on both axes. The width is widened to 64 bits before it is scaled.
  const Fixed half = Fixed::Divide(Fixed::FromRaw(int64_t{building.GetFootprintWidth()} * Fixed::kOneRaw),
                                   Fixed::FromRaw(2 * Fixed::kOneRaw));
  const FixedVector b = building.GetPosition();
  return Fixed::Abs(p.x - b.x) <= half && Fixed::Abs(p.y - b.y) <= half;
}

}  // namespace

void AirdropAbility::Begin() {
  // The battle screen stays open during the flight.
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  // Step returns at once while this is 1, so nothing moves or lands until the drop points and the
  // carrier are set up.
  busy = 1;
  // The fallback target when the caster is null or no longer present; the flight then still has an
  // end point.
  endPoint = {1.0f, 1.0f, 1.0f};
  endPointWorld = endPoint;
  if (CombatEntity* c = caster.Get(); BattleEntity::Present(c)) {
    endPoint = ToMap(c->transform()->position());
    endPointWorld = ToWorld(endPoint);
  }
  ComputeDropPoints();
  if (!carrierPrefabName.empty()) {
    carrier = PrefabSpawner::SpawnEffectAAt(carrierPrefabName, endPointWorld, engine::Quaternion::identity);
    if (engine::GameObject* c = carrier.Get()) {
      engine::Transform* t = c->transform();
      t->SetParent(transform(), true);
      t->SetLocalPosition(startOffset);
      engine::Vector3 heading = endPointWorld - startOffset;
      heading.y = 0.0f;
      heading = heading.normalized();
      // With the start straight above the end, nothing is left of the heading once its height is
      // removed. The carrier then keeps its spawn rotation, as a zero vector gives no direction to
      // look in.
      if (heading != engine::Vector3{}) t->SetRotation(engine::Quaternion::LookRotation(heading));
      if (engine::Camera* own = view->ownCamera.Get()) {
        engine::Transform* ct = own->gameObject()->transform();
        ct->SetParent(t, true);
        ct->SetLocalPosition(kCameraMount);
        ct->SetLocalEulerAngles(kCameraAngles);
      }
    }
  }
  PlayFlightSound();
  elapsed = Fixed::Zero;
  crates.clear();
  busy = 0;
}

void AirdropAbility::ComputeDropPoints() {
  const CombatDataLevel* row = LevelRow();
  dropPoints.clear();
  const FixedVector from = FixedVector::FromFloats(startOffset.x, startOffset.z);
  const FixedVector to = FixedVector::FromFloats(endPoint.x, endPoint.z);
  const Fixed d = FixedVector::Distance(from, to);
  for (const FlightRow& r : kFlightRows) {
    if (Fixed::GreaterOrEqualFloat(d, r.length)) {
      flightTime = r.seconds;
      break;
    }
  }

  // Points from the target back to the start, so subtracting multiples of it walks from the start
  // to the target and on beyond it.
  const FixedVector u = (from - to).Normalized();
  const Fixed one = Fixed::FromRaw(Fixed::kOneRaw);
  std::vector<FixedVector> candidates;
  bool started = false;
  // The sample limit ends the walk even when it never comes near the target. The coordinate check
  // inside stops it only on the high side of x and y.
  for (int32_t i = 0; i < kMaxSamples && static_cast<int32_t>(candidates.size()) < kMaxCandidates; ++i) {
    const FixedVector s = from - FixedVector::Scale(u, Fixed::FromFloat(kSampleSpacing * static_cast<float>(i)));
    if (Fixed::GreaterThanFloat(s.x, kSampleLimit) || Fixed::GreaterThanFloat(s.y, kSampleLimit)) break;
    if (!started) {
      // Candidates start with the first sample within 1 unit of the target on both axes. Every
      // later sample counts too, so the drops line up from the target onwards in flight direction.
      started = s.x >= to.x - one && s.x <= to.x + one && s.y >= to.y - one && s.y <= to.y + one;
    }
    if (started) candidates.push_back(s);
  }

  // Without a level row the count is 0, so there are no drop points.
  const int32_t maxCount = row != nullptr ? row->IntParam4 : 0;
  BattleWorld::RegistrationList& buildings = BattleWorld::Instance().GetCategory1Records();
  for (const FixedVector& c : candidates) {
    // Free only when some building was looked at and none covers it.
    bool free = false;
    for (const auto& record : buildings) {
      const CombatEntity* b = record ? record->Entity() : nullptr;
      if (b == nullptr) continue;
      if (OnFootprint(c, *b)) {
        free = false;
        break;
      }
      free = true;
    }
    if (free && static_cast<int32_t>(dropPoints.size()) < maxCount) {
      // The height is the point's index, so the first crate appears at 0, the second at 1 and so
      // on. The unit made later ignores it and is placed at height 0.
      dropPoints.push_back({c.x.ToFloat(), static_cast<float>(dropPoints.size()), c.y.ToFloat()});
    }
  }
  landed.assign(dropPoints.size(), false);
}

void AirdropAbility::Step() {
  if (busy == 1) return;
  elapsed = elapsed + BattleClock::GetDeltaTime();
  // Checked before LandCrates, so the ability goes in the step after its last landing. With no
  // drop points and landedCount at 0, it ends here before the carrier has moved.
  if (landedCount == static_cast<int32_t>(dropPoints.size())) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (Fixed::GreaterOrEqualFloat(elapsed, flightTime + kViewReturnSeconds)) {
    // There is no latch here: the event is queued again in each later step until the ability is
    // gone. The resumed flags in AbilityView are what keep each window to one resume.
    BattleViewEvents::Show(AbilityViewReturned{view});
  }
  // Not only in the steps before the view goes back: a step that passes
  // both times at once still drops the crates.
  if (!cratesSpawned && Fixed::GreaterOrEqualFloat(elapsed, flightTime)) SpawnCrates();
  MoveCarrier();
  LandCrates();
}

void AirdropAbility::SpawnCrates() {
  cratesSpawned = true;
  // Takes the actual time of appearance, not flightTime, so a long step that overshoots the flight
  // does not shorten the fall.
  cratesAppearedAt = elapsed;
  for (const engine::Vector3& point : dropPoints) {
    engine::GameObject* crate = cratePrefabName.empty() ? nullptr
                                                        : PrefabSpawner::SpawnEffectAAt(cratePrefabName, ToWorld(point),
                                                                                        engine::Quaternion::identity);
    if (crate != nullptr) {
      crate->transform()->SetParent(transform(), true);
      SeatRider(*crate, point);
    }
    // A crate that could not be made is stored as null, to keep the indices in line with
    // dropPoints; its unit still lands on time.
    crates.emplace_back(crate);
  }
}

engine::GameObject* AirdropAbility::SeatRider(engine::GameObject& crate, const engine::Vector3& point) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(std::string(kUnitFolder) + kDropUnitPrefab);
  engine::GameObject* copy =
      prefab != nullptr ? engine::Instantiate(prefab, ToWorld(point), engine::Quaternion::identity) : nullptr;
  if (copy == nullptr) return nullptr;
  engine::Transform* seat = crate.transform()->Find(kCrateSeatChild);
  copy->transform()->SetParent(seat != nullptr ? seat : crate.transform(), false);
  copy->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
  if (auto* rider = copy->GetComponent<BattleUnit>()) {
    rider->SetTroopType(kDropUnitType);
    rider->fixedDamage = true;
    // It only rides: out of the world, it goes with its crate.
    rider->Unregister();
  }
  return copy;
}

void AirdropAbility::MoveCarrier() {
  engine::GameObject* c = carrier.Get();
  if (c == nullptr) return;
  engine::Transform* t = c->transform();
  if (Fixed::GreaterOrEqualFloat(elapsed, flightTime)) {
    // Past the end point the carrier repeats the offset of its last interpolated step, so it flies
    // on in the same direction.
    t->SetLocalPosition(t->localPosition() + carrierStep);
    return;
  }
  const float along = Fixed::DivideByFloat(elapsed, flightTime).ToFloat();
  const engine::Vector3 before = t->localPosition();
  t->SetLocalPosition(engine::Vector3::Lerp(startOffset, endPointWorld, along));
  carrierStep = t->localPosition() - before;
}

void AirdropAbility::LandCrates() {
  if (!cratesSpawned) return;
  const Fixed falling = elapsed - cratesAppearedAt;
  for (size_t i = 0; i < dropPoints.size(); ++i) {
    if (landed[i]) continue;
    // Crates land one after another, each kFallStepSeconds after the one before. A long step can
    // pass several of these times, and then all of them land in it.
    if (!Fixed::GreaterOrEqualFloat(falling, kFallSeconds + kFallStepSeconds * static_cast<float>(i))) continue;
    landed[i] = true;
    if (i < crates.size()) {
      if (engine::GameObject* crate = crates[i].Get()) engine::Object::DestroyImmediate(crate);
    }
    SpawnDroppedUnit(dropPoints[i].x, dropPoints[i].z);
    // Counts the landing even if no unit came of it. Otherwise a missing row or a refused set-up
    // would leave the total short and the ability would never end.
    ++landedCount;
  }
}

void AirdropAbility::SpawnDroppedUnit(float x, float z) {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  levelDuration = row->Duration;
  levelRadius = row->Radius;
  troopId = row->Amount;
  levelParam = row->Param3;
  // The row's Amount serves as the troop id here; zero or less means the crate lands empty.
  if (troopId <= Fixed::Zero) return;
  auto* prefab = engine::Resources::Load<engine::GameObject>(std::string(kUnitFolder) + kDropUnitPrefab);
  engine::GameObject* go =
      prefab != nullptr ? engine::Instantiate(prefab, ToWorld({x, 0.0f, z}), engine::Quaternion::identity) : nullptr;
  auto* unit = go != nullptr ? go->GetComponent<BattleUnit>() : nullptr;
  if (unit == nullptr) {
    if (go != nullptr) engine::Object::DestroyImmediate(go);
    return;
  }
  // Drawn before the set-up because the set-up needs it, so a refused unit uses up its id as well.
  const int32_t id = AbilityRegistry::Instance().entityIdCounters[1]++;
  unit->fixedDamage = true;
  const int32_t troop = engine::SaturateToInt32(troopId.ToFloat());
  if (!BattleHost::Current().SetUpAbilityUnit(*unit, troop, kDropUnitType, FixedVector::FromFloats(x, z), id,
                                              level)) {
    // No half-made unit enters the battle.
    engine::Object::DestroyImmediate(go);
    return;
  }
  // Registration waits until the set-up has succeeded, so the early returns above have nothing to
  // take back out of the world.
  unit->RegisterInWorld();
  unit->SetHealth(unit->GetMaxHealth());
  BattleCommandLog::Instance().RegisterReplayEntity(unit, id);
}

void AirdropAbility::PlayFlightSound() { BattleViewEvents::Show(SoundPlayed{kFlightSoundName}); }

void AirdropAbility::OnDestroy() {
  if (engine::GameObject* c = carrier.Get()) engine::Object::DestroyImmediate(c);
  carrier.Reset();
  TapAimedAbility::OnDestroy();
}

BattleAbility* AirdropAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<AirdropAbility>();
  // The row supplies only the crate's prefab name here. If carrierPrefabName is left empty, Begin
  // makes no carrier, and the crates still drop on the same timing.
  ability->cratePrefabName = row.effect;
  return ability;
}

}  // namespace game
