#include "game/battle/abilities/MarkedStrikeAbility.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/GameDataRegistry.h"

namespace game {

namespace {

void PlayOnce(const std::string& clip) { BattleAbility::PlayClipOnce(BattleHost::Current().Scene().audio, clip); }

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& o : objects) {
    if (engine::GameObject* go = o.Get()) engine::Object::DestroyImmediate(go);
  }
  objects.clear();
}

}  // namespace

// ---- ability hooks ----

void MarkedStrikeAbility::Begin() {
  BattleAbility::Begin();
  BattleHost::Current().SetAbilityInProgress(true);
  state = Phase::Marking;
  markEffectList.assign(std::begin(markEffectNames), std::end(markEffectNames));
}

void MarkedStrikeAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  switch (state) {
    case Phase::Marking:
      if (timer > kArmingDelay) {
        armed = true;
      } else {
        timer = timer + dt;
        armed = false;
        if (const AbilityAim aim = BattleHost::Current().Aim(); aim.present) lastTouchPoint = aim.start;
      }
      break;
    case Phase::Pause:
      if (timer > kPauseBeforeEffects) {
        BeginMarkEffects();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::MarkEffects:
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
        ApplyPathStep();
        PlayPathStepEffect();
        timer = Fixed::Zero;
        ++strikeIndex;
        if (strikeIndex == kMaxMarks) {
          // The panel's ability is this one; without a panel it still ends.
          BattleAbility* owner = BattleHost::Current().PanelAbility(*this);
          AbilityRegistry::Instance().RemoveAbility(owner != nullptr ? owner : this);
          return;  // destroyed: its end hook did the clean-up
        }
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Cleanup:
      if (timer > kCleanupDelay && !cleanupDone) {
        cleanupDone = true;
        DestroyAll(markEffects);
      } else {
        timer = timer + dt;
      }
      break;
  }
  if (fractionZoom) {
    zoomTime += engine::Time::deltaTime();
    // The zoom to the fraction while zoomTime < 1: pending(CameraMover::ZoomToFraction)
  }
  if (approachZoom) {
    zoomTime += engine::Time::deltaTime();
    BattleHost::Current().EaseCameraHeight(static_cast<float>(cameraTargetHeight), zoomTime);
  }
  TryPlaceMark();
}

void MarkedStrikeAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  BattleHost::Current().SetAbilityInProgress(false);
  DestroyAll(markEffects);
  ClearMarkers();
}

int32_t MarkedStrikeAbility::CasterVariant() const {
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

void MarkedStrikeAbility::TryPlaceMark() {
  if (state != Phase::Marking || !armed) return;
  if (static_cast<int32_t>(markers.size()) >= kMaxMarks) {
    state = Phase::Pause;
    timer = Fixed::Zero;
    return;
  }
  const AbilityAim aim = BattleHost::Current().Aim();
  if (!aim.present) return;
  const engine::Vector3 p = aim.start;
  for (const engine::Vector3& m : marks) {
    if (engine::Vector3::Distance(m, p) < static_cast<float>(minimumSpacing)) return;
  }
  // The point seen while arming is never a mark.
  if (p.z == 0.0f || p.x == 0.0f || !(p != lastTouchPoint)) return;

  marks.push_back(p);
  // The markers follow the marks one for one, so the count above sees every
  // mark even when the pool has no marker.
  engine::GameObject* marker = AbilityRegistry::Instance().SpawnEffect(markerEffectName, p, engine::Quaternion::identity);
  if (marker != nullptr) {
    engine::Transform* t = marker->transform();
    t->SetLocalPosition({t->localPosition().x, kMarkerHeight, t->localPosition().z});
  }
  markers.emplace_back(marker);
  BattleHost::Current().ShowAimCount(*this, static_cast<int32_t>(marks.size()));
  PlayOnce(markSound);
}

void MarkedStrikeAbility::BeginMarkEffects() {
  if (state != Phase::Pause) return;
  state = Phase::MarkEffects;
  timer = Fixed::Zero;
  BattleHost::Current().EndAiming(*this);
  ClearMarkers();
  CenterCamera();
  ResumeWindows();
}

void MarkedStrikeAbility::CenterCamera() {
  fractionZoom = false;
  approachZoom = true;
  zoomTime = 0.0f;
  CentreCameraOnMap();
}

void MarkedStrikeAbility::UseFractionZoom() {
  approachZoom = false;
  fractionZoom = true;
  zoomTime = 0.0f;
}

void MarkedStrikeAbility::ShowMarkEffect(int32_t index) {
  PlayOnce(markEffectSound);
  BattleCommandLog::Instance().RecordMarkEffect(index);
  if (index < 0 || static_cast<size_t>(index) >= markEffectList.size()) return;
  const std::string& name = markEffectList[static_cast<size_t>(index)];
  if (name.empty()) return;
  engine::GameObject* effect = BattleUnit::SpawnEffectWithValue(name, 0);
  lastMarkEffect = effect;
  if (effect != nullptr) markEffects.emplace_back(effect);
}

void MarkedStrikeAbility::BeginStrikes() {
  if (state != Phase::MarkEffects) return;
  state = Phase::Strikes;
  timer = Fixed::Zero;
  BattleCommandLog::Instance().RecordMarkedStrikeStart();
}

void MarkedStrikeAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant) {
  PlayOnce(strikeSound);
  BattleCommandLog::Instance().RecordMarkedStrike(strikeLevel, FixedVector{x, y}, casterVariant);
  ArtilleryStrikeAbility::StrikeArea(type, strikeLevel, x, y);
}

void MarkedStrikeAbility::ShowStrikeEffect(engine::Camera* camera, int32_t casterVariant,
                                           const engine::Vector3& position) {
  if (casterVariant == GameDataRegistry::Instance().GetCommanderDefaultVariant(kDefaultEffectCommander)) {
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

void MarkedStrikeAbility::ClearMarkers() { DestroyAll(markers); }

void MarkedStrikeAbility::FinishMarking() {
  if (state != Phase::Marking) return;
  state = Phase::Pause;
  timer = Fixed::Zero;
}

void MarkedStrikeAbility::SkipToCleanup() {
  state = Phase::Cleanup;
  timer = Fixed::Zero;
}

// ---- replay ----

bool MarkedStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  const bool strike = record.size() == 6 && record[1] == static_cast<int64_t>(CommandCode::MarkedStrike) &&
                      FitsInt32(record[2]) && FitsInt32(record[5]);
  const bool effect =
      record.size() == 3 && record[1] == static_cast<int64_t>(CommandCode::MarkEffect) && FitsInt32(record[2]);
  if (!strike && !effect) {
    engine::Debug::LogError("Malformed marked strike record refused");
    return false;
  }
  if (effect) {
    BattleUnit::SpawnEffectWithValue(kReplayMarkEffectPrefix + std::to_string(record[2] + 1), 0);
    return true;
  }
  auto* ability = dynamic_cast<MarkedStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Marked strike prefab missing: the strike is not replayed");
    return false;
  }
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  const auto variant = static_cast<int32_t>(record[5]);
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, variant);
  ability->ShowStrikeEffect(nullptr, variant, GroundPosition(point));
  return true;
}

}  // namespace game
