#include "game/battle/abilities/ArtilleryStrikeAbility.h"

#include <charconv>

#include "engine/assets/Prefabs.h"
#include "engine/log/Debug.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

const CombatDataLevel* LevelEntry(int32_t type, int32_t level) {
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(type);
  return entry != nullptr ? entry->FindLevelEntry(level) : nullptr;
}

// The battle's generator on words of its own.
class PointGenerator {
 public:
  explicit PointGenerator(uint64_t seed)
      : w0_(static_cast<uint32_t>(seed >> 32) | 1u), w1_(static_cast<uint32_t>(seed) | 1u) {}
  uint32_t Next() { return BattleRandom::Step(w0_, w1_); }
  // A Fixed in [-s, s), by raw values; 0 for s of 0 or less.
  Fixed Spread(Fixed s) {
    const int64_t r = s.Raw();
    if (r <= 0) return Fixed::Zero;
    const uint64_t width = static_cast<uint64_t>(r) * 2u;
    const uint64_t draw = (uint64_t{Next()} << 32) | Next();
    return Fixed::FromRaw(static_cast<int64_t>(draw % width) - r);
  }

 private:
  uint32_t w0_;
  uint32_t w1_;
};

}  // namespace

std::string ArtilleryStrikeAbility::PointText(float v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

// ---- ability hooks ----

void ArtilleryStrikeAbility::Begin() {
  // Past the marking strikes' start: the artillery leaves the battle's busy
  // flag alone while it aims; only its end clears it.
  BattleAbility::Begin();
  state = Phase::Marking;
  if (const CombatDataLevel* entry = LevelEntry(typeId, level)) spread = entry->Radius;
}

bool ArtilleryStrikeAbility::StepPhase(Fixed dt) {
  switch (state) {
    case Phase::Marking:
      break;
    case Phase::Pause:
      if (timer > kAimingHold) {
        FinishAiming();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Waves:
      if (timer > kWaveStep || waveCounter == 0) {
        timer = Fixed::Zero;
        ++waveCounter;
        if (waveCounter == kMaxZones) StartFiring();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Firing:
      // Shell k leaves on the first step at or after k * 0.7 s of battle
      // time since the first one: the time past the interval stays on the
      // timer, so the shells keep to that schedule whatever the step.
      if (shotIndex == 0 && !shotFired) {
        const engine::Ref<ArtilleryStrikeAbility> alive(this);
        PlayPathStepEffect();
        if (!alive) return false;  // the last shot ended the strike
        timer = Fixed::Zero;
        shotFired = true;
        break;
      }
      timer = timer + dt;
      if (shotFired && timer > kShellAway && shotIndex < kShellCount) {
        ++shotIndex;
        if (shotIndex < kShellCount) shotFired = false;
      }
      if (!shotFired && shotIndex < kShellCount && timer >= kFiringInterval) {
        const engine::Ref<ArtilleryStrikeAbility> alive(this);
        PlayPathStepEffect();
        if (!alive) return false;  // the last shot ended the strike
        timer = timer - kFiringInterval;
        shotFired = true;
      }
      break;
    case Phase::Cleanup:
      StepCleanup(dt, extraObjects);
      break;
  }
  return true;
}

void ArtilleryStrikeAbility::ApplyPathStep() {
  if (shotIndex < 0 || static_cast<size_t>(shotIndex) >= impactPoints.size()) return;
  const FixedVector ground = WorldToGround(impactPoints[static_cast<size_t>(shotIndex)]);
  StrikeAt(typeId, level, ground.x, ground.y, -1);
}

void ArtilleryStrikeAbility::PlayPathStepEffect() {
  if (shotIndex < 0 || static_cast<size_t>(shotIndex) >= impactPoints.size()) return;
  if (!BattleEntity::Present(caster.Get())) {
    // A caster gone while firing fires no shell; its shot still counts, so
    // the strike ends and the buttons it holds come free.
    CountImpact();
    return;
  }
  const engine::Vector3& point = impactPoints[static_cast<size_t>(shotIndex)];
  LaunchShell(point.x, 1.0f, point.z);
}

// ---- operations ----

void ArtilleryStrikeAbility::LaunchShell(float x, float y, float z) {
  if (!BattleEntity::Present(caster.Get())) return;
  ProjectileFactory::Instance().FireCameraStrike(level, {x, y, z});
}

void ArtilleryStrikeAbility::OnShellLanded(float x, float y, float z) {
  const std::string tx = PointText(x);
  const std::string tz = PointText(z);
  bool found = false;
  for (const engine::Vector3& p : impactPoints) {
    if (PointText(p.x) == tx && PointText(p.z) == tz) {
      found = true;
      break;
    }
  }
  if (!found) return;
  const FixedVector ground = WorldToGround({x, y, z});
  StrikeAt(typeId, level, ground.x, ground.y, -1);
  CountImpact();
}

void ArtilleryStrikeAbility::CountImpact() {
  ++impacts;
  if (impacts != impactPointsPerZone) return;
  SkipToCleanup();
  RemoveSelf();  // destroys this component: nothing may follow
}

void ArtilleryStrikeAbility::StrikeAt(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t extra) {
  PlayOnce(strikeSound);
  BattleCommandLog::Instance().RecordAbility154Cast(strikeLevel, FixedVector{x, y}, extra);
  StrikeArea(type, strikeLevel, x, y);
}

void ArtilleryStrikeAbility::StrikeArea(int32_t type, int32_t strikeLevel, Fixed x, Fixed y) {
  const CombatDataLevel* entry = LevelEntry(type, strikeLevel);
  if (entry == nullptr) return;
  const Fixed r = entry->DamageRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  DamageMessage hit(entry->Amount, std::string(), 1000, 2);
  hit.detachHitEffect = false;

  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  auto strike = [&](auto& list, bool needsWorldFlag) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      if (!BattleEntity::Present(&e)) return;
      const FixedVector p = e.GetPosition();
      if (!math.WithinRange(x, y, p.x, p.y, r, r2) || e.GetState() == CombatEntity::kStateDead) return;
      if (needsWorldFlag && !world.messagesEnabled) return;
      e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    });
  };
  if (IsUnitScreenMode()) {
    strike(world.GetSide2Targets(), false);
    strike(world.GetSide3Targets(), true);
    return;
  }
  strike(world.GetCategory2Sensors(), true);
  strike(world.GetCategory1Records(), true);
  strike(world.GetCategory6Records(), true);
  strike(world.GetSide2Sensors(), true);
  strike(world.GetSide3Sensors(), true);
}

bool ArtilleryStrikeAbility::AcceptsMark(const engine::Vector3& p) const {
  for (const engine::Vector3& point : impactPoints) {
    if (engine::Vector3::Distance(point, p) < static_cast<float>(minimumSpacing)) return false;
  }
  return p.x != 0.0f && p.z != 0.0f && MarkingStrikeAbility::AcceptsMark(p);
}

void ArtilleryStrikeAbility::OnMarkPlaced(const engine::Vector3& centre) {
  PointGenerator generator(BattleRandom::GetStateWords() ^ impactPoints.size());
  for (int32_t i = 0; i < impactPointsPerZone; ++i) {
    const float dx = generator.Spread(spread).ToFloat();
    const float dz = generator.Spread(spread).ToFloat();
    impactPoints.push_back({centre.x + dx, centre.y, centre.z + dz});
  }
}

void ArtilleryStrikeAbility::StartFiring() {
  if (state != Phase::Waves) return;
  state = Phase::Firing;
  timer = Fixed::Zero;
  BattleCommandLog::Instance().RecordAbility154Started();
}

// ---- replay ----

bool ArtilleryStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 6 || record[1] != static_cast<int64_t>(CommandCode::Ability154Cast) || !FitsInt32(record[2]) ||
      !FitsInt32(record[5])) {
    engine::Debug::LogError("Malformed artillery strike record refused");
    return false;
  }
  auto* ability = dynamic_cast<ArtilleryStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Artillery strike prefab missing: the strike is not replayed");
    return false;
  }
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  // The strike alone: the prefab's component has no caster, so no shell
  // flies (the damage of the recorded battle came with the landing).
  ability->StrikeAt(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, static_cast<int32_t>(record[5]));
  return true;
}

// ---- prefabs ----

}  // namespace game
