/*
 * Lets the player draw a line, launches strike objects along it and then sweeps damage over points
 * on that line. strikeState drives Step: 0 aims, 1 waits after the confirmation, 2 launches, 3
 * sweeps, 4 does nothing more. The phases share aimTimer, so each change of phase sets it to zero.
 * Launching builds strikePath, which the sweep walks, and hitList keeps a target from being hit
 * twice. The steps of a strike go to the command log, and ReplayRecord rebuilds it from those
 * records, keeping its state on the prefab's component.
 */
#include "game/battle/abilities/LineStrikeAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

constexpr engine::Vector3 kAreaMarkerPosition{-34.0f, 5.0f, 37.0f};
constexpr engine::Vector3 kAreaMarkerScale{0.01f, 1.0f, 0.1f};
constexpr float kShakeSeconds = 0.5f;
constexpr engine::Vector3 kShakeAmount{0.5f, 0.5f, 0.0f};

// Tested before a logged 64-bit value is narrowed: 4294967296 would otherwise wrap to 0 as a
// 32-bit level or id.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool InPathBounds(FixedVector p) {
  const Fixed low = Fixed::FromFloat(LineStrikeAbility::kPathLow);
  const Fixed high = Fixed::FromFloat(LineStrikeAbility::kPathHigh);
  return p.x >= low && p.x <= high && p.y >= low && p.y <= high;
}

FixedVector Along(FixedVector origin, FixedVector direction, float distance) {
  return origin + FixedVector::Scale(direction, Fixed::FromFloat(distance));
}

}  // namespace

// ---- ability hooks ----

void LineStrikeAbility::Begin() {
  BattleAbility::Begin();
  BattleHost& host = BattleHost::Current();
  host.SetAbilityInProgress(true);
  strikeState = 0;
  for (size_t i = 0; i < strikeNames.size(); ++i) strikeNames[i] = kStrikeNames[i];
  // The abilities' area-marker model, shown while the player aims.
  if (engine::GameObject* marker = FixedMath::CreateAbilityMarker()) {
    marker->transform()->SetParent(BattleSettings::MapRoot.Get(), false);
    marker->transform()->SetLocalPosition(kAreaMarkerPosition);
    marker->transform()->SetLocalScale(kAreaMarkerScale);
    areaMarker = marker;
  }
  hitList.clear();
  BattleViewEvents::Show(AimFrozen{false});
  ClearAimPoints();
}

void LineStrikeAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  switch (strikeState) {
    case 0:
      // aimTimer stops just past kAimDelay; from then on holdTimer counts the aiming time and
      // StepAim may take the line. Until then the start of the touch is kept as the last held
      // point.
      if (aimTimer > kAimDelay) {
        holdTimer = holdTimer + dt;
        aimReady = true;
      } else {
        holdTimer = Fixed::Zero;
        aimTimer = aimTimer + dt;
        aimReady = false;
        if (const AbilityAim aim = Battle::Current().aim(); aim.present) lastAimPoint = aim.start;
      }
      break;
    case 1:
      if (aimTimer > kConfirmDelay) {
        StartStrikes();
      } else {
        aimTimer = aimTimer + dt;
      }
      break;
    case 2:
      // The first strike goes out at once and each later one waits for the interval. The last
      // launch moves straight on to the sweep, which has its own wait.
      if (strikesLaunched == 0 || aimTimer > kStrikeInterval) {
        LaunchStrike(strikesLaunched);
        aimTimer = Fixed::Zero;
        ++strikesLaunched;
        if (strikesLaunched == kStrikeCount) BeginPathSweep();
      } else {
        aimTimer = aimTimer + dt;
      }
      break;
    // sweepTimer holds the first point back for kStrikeInterval after the last launch and is not
    // reset, so later points wait only for kPathStepInterval, which aimTimer counts. A path of 4
    // points gets hits at indexes 0, 1 and 2.
    case 3: {
      // The last point is never swept: the sweep ends at index count - 1,
      // and a path of fewer than two points ends it at once.
      const bool due = (aimTimer > kPathStepInterval || pathIndex == 0) && sweepTimer > kStrikeInterval;
      if (strikePath.size() >= 2 && !due) {
        sweepTimer = sweepTimer + dt;
        aimTimer = aimTimer + dt;
        break;
      }
      const bool swept = strikePath.size() >= 2;
      if (swept) {
        ApplyPathStep();
        aimTimer = Fixed::Zero;
        ++pathIndex;
        if (static_cast<size_t>(pathIndex) != strikePath.size() - 1) break;
      }
      // A finished sweep writes no end record; a path too short to sweep writes one, which tells
      // the replay to remove the strikes.
      DestroyStrikes(swept);
      Finish();
      // With or without its panel it ends; this destroys this component:
      // nothing may follow.
      AbilityRegistry::Instance().RemoveAbility(this);
      return;
    }
    default:
      break;
  }
  StepAim();
}

void LineStrikeAbility::OnDestroy() {
  Finish();
  BattleViewEvents::Show(AimFrozen{false});
  BattleAbility::OnDestroy();
  BattleHost::Current().SetAbilityInProgress(false);
  DestroyStrikes();
  DestroyMarkers();
}

// The target entity only supplies an id for the record, -1 when it is not present; the damage goes
// to the path point.
void LineStrikeAbility::ApplyPathStep() {
  if (pathIndex < 0 || static_cast<size_t>(pathIndex) >= strikePath.size()) return;
  const engine::Vector3& p = strikePath[static_cast<size_t>(pathIndex)];
  const auto* target = dynamic_cast<const CombatEntity*>(targetEntity.Get());
  DamageAt(typeId, level, FixedVector::FromFloats(p.x, p.z), BattleEntity::Present(target) ? target->GetId() : -1);
}

void LineStrikeAbility::PlayPathStepEffect() {
  if (pathIndex < 0 || static_cast<size_t>(pathIndex) >= strikePath.size()) return;
  engine::Camera* camera = BattleHost::Current().Scene().mainCamera;
  PlayStrikeEffect(camera != nullptr ? camera->gameObject() : nullptr, strikePath[static_cast<size_t>(pathIndex)]);
}

// ---- operations ----

bool LineStrikeAbility::DragPoints(engine::Vector3& start, engine::Vector3& current) {
  const AbilityAim aim = Battle::Current().aim();
  if (!aim.present) return false;
  engine::Transform* root = BattleSettings::MapRoot.Get();
  start = root != nullptr ? root->InverseTransformPoint(aim.start) : aim.start;
  current = root != nullptr ? root->InverseTransformPoint(aim.hover) : aim.hover;
  return true;
}

void LineStrikeAbility::StepAim() {
  if (strikeState != 0 || !aimReady) return;
  if (!TakeDrawnLine(*this, lastAimPoint, holdTimer, false)) return;
  strikeState = 1;
  aimTimer = Fixed::Zero;
  // The confirmed line stays where it is for the launches.
  BattleViewEvents::Show(AimFrozen{true});
  BattleViewEvents::Show(AimArrowConfirmed{view});
}

// Tells whether the drawn line is finished and long enough, and keeps the arrow up to date
// meanwhile. lastHeld carries the held point from one step to the next; holdOnStart makes the
// line's start, not its end, the point that has to stay still.
bool LineStrikeAbility::TakeDrawnLine(BattleAbility& ability, engine::Vector3& lastHeld, Fixed heldTime,
                                      bool holdOnStart) {
  engine::Vector3 a;
  engine::Vector3 b;
  if (!DragPoints(a, b)) return false;
  const AbilityAim aim = Battle::Current().aim();
  if (aim.touchBegan) BattleViewEvents::Show(AimArrowHidden{ability.view});
  const engine::Vector3 p = aim.touchBegan ? a : b;
  bool still = false;
  if (p != a) {
    // Held on one point for five seconds of aiming: taken as let go.
    const engine::Vector3& held = holdOnStart ? a : p;
    // Compared before lastHeld is overwritten. As StepAim passes it, heldTime covers the whole
    // aiming, not the rest on this point, so past kStillSeconds two steps in a row with the same
    // point are enough.
    still = held == lastHeld && heldTime > kStillSeconds;
    lastHeld = held;
    BattleViewEvents::Show(
        AimArrowShown{ability.view, FixedVector::FromFloats(p.x, p.z), FixedVector::FromFloats(a.x, a.z)});
  }
  // A release, a long hold or a second finger ends the drag.
  if (!aim.touchReleased && !still && engine::Input::touchCount() <= 1) return false;
  return engine::Vector3::Distance(a, p) > kMinimumDrag;  // too short: aiming goes on
}

void LineStrikeAbility::ConfirmAim() {
  if (strikeState != 0) return;
  strikeState = 1;
  aimTimer = Fixed::Zero;
}

void LineStrikeAbility::StartStrikes() {
  if (strikeState != 1) return;
  strikeState = 2;
  aimTimer = Fixed::Zero;
  BattleViewEvents::Show(AimArrowHidden{view});
  BattleViewEvents::Show(AimingEnded{view});
  DestroyMarkers();
  CentreCameraOnMap();
  ResumeWindows();
}

// The sound comes first, so it plays even for a strike with an empty name, which launches nothing.
// The line is read from the aim again at each launch, while a path once built is kept.
void LineStrikeAbility::LaunchStrike(int32_t n) {
  engine::AudioSource* source = BattleHost::Current().Scene().audio;
  if (strikeSound && source != nullptr && GraphicsSettings::Instance().IsSoundOn()) source->PlayOneShot(strikeSound);
  if (n < 0 || n >= kStrikeCount || strikeNames[static_cast<size_t>(n)].empty()) return;

  engine::Vector3 a;
  engine::Vector3 b;
  DragPoints(a, b);
  const FixedVector origin = FixedVector::FromFloats(a.x, a.z);
  // A line of zero length has no direction to normalize, so it gets the diagonal one: from (4, 6)
  // it aims at (5, 7).
  const FixedVector toward = engine::Vector3::Distance(a, b) == 0.0f ? FixedVector::FromFloats(a.x + 1.0f, a.z + 1.0f)
                                                                     : FixedVector::FromFloats(b.x, b.z);
  const FixedVector d = (toward - origin).Normalized();
  const FixedVector start = Along(origin, d, -static_cast<float>(kStartBehind));
  const FixedVector end = Along(origin, d, static_cast<float>(kEndBeyond));

  // A missing strike object is skipped; the line is swept all the same.
  if (engine::GameObject* strike = SpawnStrikeUnit(start, end)) {
    lastStrike = strike;
    strikeObjects.emplace_back(strike);
  }
  if (strikePath.empty()) strikePath = BuildPath(origin, d);
  BattleCommandLog::Instance().RecordAbility145Unit(start, end);
}

// Degrees from a to b, clockwise positive with y up: from (0, 1) to (1, 0) the two terms are 1 and
// 0, which gives 90; swapped, it gives -90. The vectors need not be normalized, since both terms
// scale alike.
float LineStrikeAbility::SignedAngle(const engine::Vector2& a, const engine::Vector2& b) {
  return std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y) * 57.29578f;
}

// The points run one way, from the far back to the far front, with those out of bounds left out.
// With three points each way, a spacing of s and all in bounds, back holds 0, -s, -2s and the path
// becomes -2s, -s, 0, s, 2s. It has at most 2 * kPathPointsEachWay - 1 points.
std::vector<engine::Vector3> LineStrikeAbility::BuildPath(FixedVector origin, FixedVector direction) {
  std::vector<FixedVector> back;
  for (int32_t i = 0; i < kPathPointsEachWay; ++i) {
    const FixedVector p = Along(origin, direction, -kPathSpacing * static_cast<float>(i));
    if (InPathBounds(p)) back.push_back(p);
  }
  std::vector<engine::Vector3> path;
  // The back half from its far end, the first collected point left out (the
  // front half starts with the origin).
  for (size_t i = back.size(); i-- > 1;) path.push_back(back[i].ToVector3());
  for (int32_t i = 0; i < kPathPointsEachWay; ++i) {
    const FixedVector p = Along(origin, direction, kPathSpacing * static_cast<float>(i));
    if (InPathBounds(p)) path.push_back(p.ToVector3());
  }
  return path;
}

void LineStrikeAbility::BeginPathSweep() {
  if (strikeState != 2) return;
  strikeState = 3;
  aimTimer = Fixed::Zero;
  sweepTimer = Fixed::Zero;
  // On replay this record empties the hit list, so it has to be written before the sweep's first
  // hit.
  BattleCommandLog::Instance().RecordAbility145Started();
}

// Serves the live sweep and the replay alike. The log is called before the level data is looked
// up, so a missing entry stops only the damage. targetId goes to the log and does not steer the
// hit.
void LineStrikeAbility::DamageAt(int32_t type, int32_t strikeLevel, FixedVector point, int32_t targetId) {
  BattleCommandLog::Instance().RecordAbility145Cast(strikeLevel, point, targetId);
  const CombatDataEntry* data = CombatDataRegistry::Instance().Find(type);
  const CombatDataLevel* entry = data != nullptr ? data->FindLevelEntry(strikeLevel) : nullptr;
  if (entry == nullptr) return;
  DamageMessage hit(Fixed::MultiplyByFloat(entry->Amount, kDamageFactor), std::string(), 1000, 2);
  hit.detachHitEffect = false;
  StrikeEachOnce(point, entry->Radius, hit, hitList);
}

// The caller's list decides how long a target stays spared; DamageAt passes the ability's own,
// which lasts for the whole sweep. Dead entities are passed over and not entered.
void LineStrikeAbility::StrikeEachOnce(FixedVector point, Fixed radius, const DamageMessage& hit,
                                       std::vector<engine::Ref<CombatEntity>>& hitList) {
  const Fixed r2 = Fixed::Multiply(radius, radius);
  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  auto sweep = [&](auto& list, bool needsWorldFlag) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      if (!BattleEntity::Present(&e)) return;
      const FixedVector p = e.GetPosition();
      if (!math.WithinRange(point.x, point.y, p.x, p.y, radius, r2)) return;
      if ((needsWorldFlag && !world.messagesEnabled) || e.GetState() == CombatEntity::kStateDead) return;
      for (const auto& done : hitList) {
        if (done.Get() == &e) return;
      }
      // Entered before the message goes out, so an entity that stands in two lists, or is reached
      // again while it handles the hit, is struck once.
      hitList.emplace_back(&e);
      e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    });
  };
  // The first four lists are struck only while the world has messages enabled; the category 6 list
  // is struck regardless.
  sweep(world.GetCategory2Sensors(), true);
  sweep(world.GetCategory1Records(), true);
  sweep(world.GetSide2Sensors(), true);
  sweep(world.GetSide3Sensors(), true);
  sweep(world.GetCategory6Records(), false);
}

void LineStrikeAbility::PlayStrikeEffect(engine::GameObject* camera, const engine::Vector3& /*point*/) {
  if (camera == nullptr) return;
  AbilityRegistry::Instance().ShakeObject(camera->transform(), kShakeSeconds, kShakeAmount);
}

void LineStrikeAbility::Finish() {
  strikeState = 4;
  ClearAimPoints();
  aimTimer = Fixed::Zero;
  hitList.clear();
}

void LineStrikeAbility::DestroyMarkers() {
  if (engine::GameObject* marker = areaMarker.Get()) engine::Object::DestroyImmediate(marker);
  areaMarker = nullptr;
}

// strikesEnded lets the end be recorded at most once, though Step and OnDestroy both come through
// here; without a launch there is no end to record.
void LineStrikeAbility::DestroyStrikes(bool sweptToEnd) {
  if (strikesLaunched > 0 && !strikesEnded) {
    strikesEnded = true;
    if (!sweptToEnd) BattleCommandLog::Instance().RecordAbility145Ended();
  }
  for (const auto& strike : strikeObjects) {
    if (engine::GameObject* go = strike.Get()) engine::Object::DestroyImmediate(go);
  }
  strikeObjects.clear();
}

// ---- replay ----

engine::GameObject* LineStrikeAbility::SpawnStrikeUnit(FixedVector start, FixedVector end) {
  engine::GameObject* strike = BattleUnit::SpawnEffectWithValue(kStrikePrefab);
  if (strike == nullptr) return nullptr;
  engine::Transform* t = strike->transform();
  // Read before the parent changes: SetParent with false keeps the local values, so the spawned
  // world rotation is put back as the local one under the map root.
  const engine::Quaternion spawned = t->rotation();
  t->SetParent(BattleSettings::MapRoot.Get(), false);
  t->SetLocalRotation(spawned);
  if (auto* unit = strike->GetComponent<BattleUnit>()) {
    unit->SetPosition(start);
    unit->SetTroopType(kStrikePathType);
    unit->movementLayer = kLayerAir;
    unit->moveSpeed = Fixed::FromRaw(kStrikeSpeed * Fixed::kOneRaw);
    unit->CreatePathAgent();
    unit->RequestPath(end);
  }
  return strike;
}

// Returns false for a malformed record, or for a sweep start or hit without the prefab. The four
// kinds work together through the prefab's component: units add their objects to it, a start
// clears its hit list, hits damage through that list, and an end removes the objects.
bool LineStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() == 6 && record[1] == static_cast<int64_t>(CommandCode::Ability145Unit)) {
    engine::GameObject* strike = SpawnStrikeUnit(FixedVector{Fixed::FromRaw(record[2]), Fixed::FromRaw(record[3])},
                                                 FixedVector{Fixed::FromRaw(record[4]), Fixed::FromRaw(record[5])});
    // Held by the prefab's component, as the live ability holds its own,
    // to leave the field when the sweep ends.
    auto* holder = dynamic_cast<LineStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
    if (strike != nullptr && holder != nullptr) holder->strikeObjects.emplace_back(strike);
    return true;
  }
  const bool earlyEnd = record.size() == 2 && record[1] == static_cast<int64_t>(CommandCode::Ability145Ended);
  if (earlyEnd) {
    if (auto* holder = dynamic_cast<LineStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId))) {
      holder->DestroyStrikes(true);
    }
    return true;
  }
  const bool sweepStart = record.size() == 2 && record[1] == static_cast<int64_t>(CommandCode::Ability145Started);
  const bool damage = record.size() == 6 && record[1] == static_cast<int64_t>(CommandCode::Ability145Cast) &&
                      FitsInt32(record[2]) && FitsInt32(record[5]);
  if (!sweepStart && !damage) {
    engine::Debug::LogError("Malformed line strike record refused");
    return false;
  }
  auto* ability = dynamic_cast<LineStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Line strike prefab missing: the strike is not replayed");
    return false;
  }
  // Every strike damages a target once, as the live ability's own list
  // does: the prefab's list starts empty at each sweep, so an earlier
  // strike of the battle does not spare the targets of a later one.
  if (sweepStart) {
    ability->hitList.clear();
    return true;
  }
  ability->DamageAt(kTypeId, static_cast<int32_t>(record[2]),
                    FixedVector{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])}, static_cast<int32_t>(record[5]));
  // A completed sweep leaves no end record, so its last hit has to be found by looking ahead, and
  // the strikes go with it.
  if (!SweepDamagesAgain()) ability->DestroyStrikes();
  return true;
}

// Looks for this ability's next record. Another hit or an end means the strikes stay for now; a
// unit or a sweep start belongs to a later strike. For hit, hit, unit, the first hit finds the
// second and keeps the objects, and the second finds the unit and lets them go. The cursor has to
// be past the record being replayed, or a hit would find itself.
bool LineStrikeAbility::SweepDamagesAgain() {
  const BattleCommandLog& log = BattleCommandLog::Instance();
  if (!log.Records) return false;
  for (size_t i = static_cast<size_t>(std::max(log.ReplayCursor, 0)); i < log.Records->size(); ++i) {
    const CommandRecord& r = (*log.Records)[i];
    if (r.size() < 2) continue;
    if (r[1] == static_cast<int64_t>(CommandCode::Ability145Cast) ||
        r[1] == static_cast<int64_t>(CommandCode::Ability145Ended)) {
      return true;
    }
    if (r[1] == static_cast<int64_t>(CommandCode::Ability145Unit) ||
        r[1] == static_cast<int64_t>(CommandCode::Ability145Started)) {
      return false;
    }
  }
  return false;
}

// ---- prefabs ----

BattleAbility* LineStrikeAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<LineStrikeAbility>();
  // Without a sound in the row strikeSound is not set here, and LaunchStrike plays nothing while
  // it is empty.
  if (!row.sound.empty()) ability->strikeSound = PrefabSpawner::GetSoundPrefab(row.sound);
  return ability;
}

}  // namespace game
