/*
 * Carries a strike from its placed marks to its damage and effects, and applies the same strike
 * again from its records. StepPhase moves through the phases by `state`; `timer` is the one wait
 * they share, restarted by each effect or strike, and two indices count effects and strikes. Marks
 * lie in world space and become fixed-point ground points before damage is dealt. ApplyStrike and
 * ShowStrikeEffect take the strike as arguments and not from the marks, which lets ReplayRecord
 * call them on the prefab's component with no marks placed.
 */
#include "game/battle/abilities/MarkedStrikeAbility.h"

#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"

namespace game {

// ---- ability hooks ----

void MarkedStrikeAbility::Begin() {
  MarkingStrikeAbility::Begin();
  markEffectList.assign(std::begin(markEffectNames), std::end(markEffectNames));
}

// Each wait is tested before dt is added, so the action falls on the step after the timer has
// passed its limit. With steps of raw 32, the 409 between mark effects is passed after 13 steps
// (416) and the next effect shows on the 14th. False is returned only right after RemoveSelf.
bool MarkedStrikeAbility::StepPhase(Fixed dt) {
  switch (state) {
    case Phase::Marking:
      break;
    case Phase::Pause:
      if (timer > kPauseBeforeEffects) {
        BeginMarkEffects();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::MarkEffects:
      // Index 0 skips the wait, so the first effect shows at once. The third calls BeginStrikes
      // within the same step, and the first strike follows on the next.
      if (timer > kMarkEffectInterval || markEffectIndex == 0) {
        ShowMarkEffect(markEffectIndex);
        timer = Fixed::Zero;
        ++markEffectIndex;
        if (markEffectIndex == kMaxMarks) BeginStrikes();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Strikes:
      if (timer > kStrikeInterval || strikeIndex == 0) {
        // Both calls read strikeIndex, so it goes up only after them; raised earlier, it would
        // pass over the first mark.
        ApplyPathStep();
        PlayPathStepEffect();
        timer = Fixed::Zero;
        ++strikeIndex;
        // Counts to kMaxMarks, not to the marks placed: for a missing mark both calls above return
        // early, and the ability still ends here.
        if (strikeIndex == kMaxMarks) {
          RemoveSelf();
          return false;
        }
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Cleanup:
      StepCleanup(dt, markEffects);
      break;
  }
  return true;
}

void MarkedStrikeAbility::StepCamera() {
  if (fractionZoom) {
    zoomTime += engine::Time::deltaTime();
    // Only fractions below 1 are sent, so the zoom falls silent after one second of frame time.
    if (zoomTime < 1.0f) BattleViewEvents::Show(CameraZoomedToFraction{zoomTime});
  }
  MarkingStrikeAbility::StepCamera();
}

int32_t MarkedStrikeAbility::CasterVariant() const {
  // The cast gives null for no caster and also for a caster that is not a BattleUnit; both yield
  // -1.
  const auto* unit = dynamic_cast<const BattleUnit*>(caster.Get());
  return unit != nullptr ? unit->commanderVariant : -1;
}

void MarkedStrikeAbility::ApplyPathStep() {
  if (strikeIndex < 0 || static_cast<size_t>(strikeIndex) >= marks.size()) return;
  const FixedVector ground = WorldToGround(marks[static_cast<size_t>(strikeIndex)]);
  ApplyStrike(typeId, level, ground.x, ground.y, CasterVariant());
}

void MarkedStrikeAbility::PlayPathStepEffect() {
  if (strikeIndex < 0 || static_cast<size_t>(strikeIndex) >= marks.size()) return;
  const engine::Vector3& mark = marks[static_cast<size_t>(strikeIndex)];
  ShowStrikeEffect(BattleHost::Current().Scene().mainCamera, CasterVariant(),
                   {mark.x, kStrikeEffectHeight, mark.z});
}

// ---- operations ----

bool MarkedStrikeAbility::AcceptsMark(const engine::Vector3& p) const {
  for (const engine::Vector3& m : marks) {
    if (engine::Vector3::Distance(m, p) < static_cast<float>(minimumSpacing)) return false;
  }
  return p.z != 0.0f && p.x != 0.0f && MarkingStrikeAbility::AcceptsMark(p);
}

void MarkedStrikeAbility::CenterCamera() {
  fractionZoom = false;
  MarkingStrikeAbility::CenterCamera();
}

void MarkedStrikeAbility::UseFractionZoom() {
  approachZoom = false;
  fractionZoom = true;
  zoomTime = 0.0f;
}

void MarkedStrikeAbility::ShowMarkEffect(int32_t index) {
  PlayOnce(markEffectSound);
  // Recorded ahead of the checks, so an empty name still leaves a record; the replay builds its
  // own name from the index.
  BattleCommandLog::Instance().RecordMarkEffect(index);
  if (index < 0 || static_cast<size_t>(index) >= markEffectList.size()) return;
  const std::string& name = markEffectList[static_cast<size_t>(index)];
  if (name.empty()) return;
  engine::GameObject* effect = BattleUnit::SpawnEffectWithValue(name, 0);
  lastMarkEffect = effect;
  // Only effects that were really made are kept, for OnDestroy to hand to EndStrike.
  if (effect != nullptr) markEffects.emplace_back(effect);
}

void MarkedStrikeAbility::BeginStrikes() {
  // A second call finds another phase and returns, so it can neither restart the timer nor record
  // a second start.
  if (state != Phase::MarkEffects) return;
  state = Phase::Strikes;
  timer = Fixed::Zero;
  BattleCommandLog::Instance().RecordMarkedStrikeStart();
}

// The variant goes into the record only, for the replay to choose its effects by; the damage does
// not depend on it.
void MarkedStrikeAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant) {
  PlayOnce(strikeSound);
  BattleCommandLog::Instance().RecordMarkedStrike(strikeLevel, FixedVector{x, y}, casterVariant);
  ArtilleryStrikeAbility::StrikeArea(type, strikeLevel, x, y);
}

void MarkedStrikeAbility::ShowStrikeEffect(engine::Camera* camera, int32_t casterVariant,
                                           const engine::Vector3& position) {
  if (casterVariant == GameDataRegistry::Instance().GetCommanderDefaultVariant(kDefaultEffectCommander)) {
    // The second effect stays as it was: the prefab's setting, or the one an earlier strike of
    // another variant chose.
    firstStrikeEffect = kDefaultVariantStrikeEffect;
  } else {
    firstStrikeEffect = kStrikeEffects[0];
    secondStrikeEffect = kStrikeEffects[1];
  }
  AbilityRegistry& registry = AbilityRegistry::Instance();
  if (camera != nullptr) registry.ShakeObject(camera, 0.5f, {0.5f, 0.5f, 0.0f});
  registry.SpawnEffect(firstStrikeEffect, position, engine::Quaternion::identity);
  registry.SpawnEffect(secondStrikeEffect, position, engine::Quaternion::identity);
  PlayOnce(strikeEffectSound);
}

// ---- replay ----

bool MarkedStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  const bool strike = record.size() == 6 && record[1] == static_cast<int64_t>(CommandCode::MarkedStrike) &&
                      FitsInt32(record[2]) && FitsInt32(record[5]);
  // The size is tested first, so a short record is not read past its end, and the range test keeps
  // the index + 1 below from overflowing.
  const bool effect =
      record.size() == 3 && record[1] == static_cast<int64_t>(CommandCode::MarkEffect) && FitsInt32(record[2]);
  if (!strike && !effect) {
    engine::Debug::LogError("Malformed marked strike record refused");
    return false;
  }
  if (effect) {
    // Recorded indices start at 0 and effect names at 1: index 0 plays the name ending in mark_1.
    BattleUnit::SpawnEffectWithValue(kReplayMarkEffectPrefix + std::to_string(record[2] + 1), 0);
    return true;
  }
  auto* ability = dynamic_cast<MarkedStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Marked strike prefab missing: the strike is not replayed");
    return false;
  }
  // Raw values go straight back into Fixed with no float between, so the replay strikes exactly
  // the recorded point.
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  const auto variant = static_cast<int32_t>(record[5]);
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, variant);
  ability->ShowStrikeEffect(nullptr, variant, GroundPosition(point));
  return true;
}

}  // namespace game
