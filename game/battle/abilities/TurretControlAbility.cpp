/*
 * Lets the player aim a mounted turret by dragging, and plays such a turret back from battle
 * records. Live, Begin spawns the turret under its mount, HandleTouch turns drags into yaw and
 * pitch and fires at the ground under the view centre, and StopFiring returns it to idle.
 * Spawning, aiming, stopping and ending each write an Ability103 record. ReplayRecord answers
 * these records with a separate turret held by the command log. SetUpTurret and AimTurret serve
 * both paths, so a change to either affects live play and replay alike.
 */
#include "game/battle/abilities/TurretControlAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Debug.h"
#include "engine/math/Ray.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/AnimationLibrary.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/ScreenResolution.h"
#include "game/data/CombatDataLevel.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

bool SoundOn() { return GraphicsSettings::Instance().IsSoundOn(); }

// Record fields are 64 bits wide. Without this test a level of 4294967297 would be cut down to 1
// by the cast and accepted.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool Present(const ArmedStructure* turret) { return BattleEntity::Present(turret); }

void StopSound(ArmedStructure& turret) {
  if (engine::AudioSource* source = turret.GetView().Get()) source->Stop();
}

}  // namespace

// ---- ability hooks ----

void TurretControlAbility::SetTargetPoint(FixedVector point) {
  // The point is converted first, and the base class receives the converted one; the world
  // position used below follows from it.
  BattleAbility::SetTargetPoint(UnitScreenStartPoint(point));
  engine::Transform* t = transform();
  t->SetPosition(targetWorldPosition);
  // The point looked at has the object's own height, so the object turns without tilting.
  t->LookAt(engine::Vector3{0.0f, t->position().y, kFacingDepth});
}

void TurretControlAbility::Begin() {
  BattleAbility::Begin();
  BattleViewEvents::Show(EffectsLevelLowered{});
  BattleCommandLog::Instance().RecordAbility103Spawned(level);
  BattleViewEvents::Show(GuideOverlayShown{false});
  stopped = false;
  pitch = 0.0f;
  if (VeskerAnimation* a = animation.Get()) a->SetNotifyTarget(gameObject());
  // For this commander the default prefab replaces whatever name was set, so the choice has to
  // come before SpawnTurret.
  if (CasterCommanderId() == kDefaultTurretCommander) turretPrefabName = kDefaultTurretPrefab;
  if (!turretPrefabName.empty()) SpawnTurret();
  if (!mountEffectName.empty()) {
    engine::Transform* at = effectMount ? effectMount.Get() : transform();
    if (engine::GameObject* effect = PrefabSpawner::SpawnIntoList3At(mountEffectName, at->position(), at->rotation())) {
      // Parented so that the effect follows the mount when it moves.
      effect->transform()->SetParent(at);
    }
  }
  BattleViewEvents::Show(OverlayPlayed{false});
  engine::Transform* pivot = turretPivot.Get();
  // Without a pivot Begin stops here: no start sound is played and the idle model stays visible.
  if (pivot == nullptr) return;
  // Saved before any drag, because HandleTouch builds every later rotation on this one.
  pivotRest = pivot->localRotation();
  if (auto* source = GetComponent<engine::AudioSource>(); source != nullptr && SoundOn()) {
    source->SetVolume(GraphicsSettings::Instance().GetSoundVolume());
    source->Play();
  }
  if (engine::Transform* idle = transform()->Find(kIdleModelName)) idle->gameObject()->SetActive(false);
}

void TurretControlAbility::SpawnTurret() {
  // Under the mount (or the ability itself), so it leaves with the ability.
  engine::Transform* mount = turretMount ? turretMount.Get() : transform();
  ArmedStructure* t = InstantiateTurret(turretPrefabName, mount->position(), mount->rotation());
  turret = t;
  if (t == nullptr) return;
  t->transform()->SetParent(mount);
  SetUpTurret(*t, level);
  BattleHost& host = BattleHost::Current();
  if (host.InEarlyTutorial()) {
    // Has to follow SetUpTurret, which writes the row's damage and would overwrite the scaled
    // value.
    t->SetAttackDamage(Fixed::MultiplyByFloat(t->GetAttackDamage(), kEarlyTutorialFactor));
  }
}

ArmedStructure* TurretControlAbility::InstantiateTurret(const std::string& name, const engine::Vector3& position,
                                                        const engine::Quaternion& rotation) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(AbilityRegistry::kStructureFolder + name);
  engine::GameObject* instance = prefab != nullptr ? engine::Instantiate(prefab, position, rotation) : nullptr;
  if (instance == nullptr) {
    engine::Debug::LogWarning("Turret prefab missing: " + name);
    return nullptr;
  }
  auto* t = instance->GetComponent<ArmedStructure>();
  if (t == nullptr) {
    engine::Debug::LogWarning("Turret prefab without an armed structure: " + name);
    // The instance is already in the scene at this point, so it is destroyed before null is
    // returned.
    engine::Object::DestroyImmediate(instance);
  }
  return t;
}

void TurretControlAbility::HandleTouch() {
  BattleHost& host = BattleHost::Current();
  // In the first tutorial battle touches are ignored until the tutorial has reached the touch
  // action.
  if (host.InFirstTutorialBattle() && host.TutorialExpectedAction() < kFirstTouchAction) return;
  if (stopped) return;
  const AbilityAim aim = Battle::Current().aim();
  ArmedStructure* t = turret.Get();
  if (aim.touchHeld) {
    // An axis whose angle would reach its limit keeps its value.
    bool yawChanged = false;
    if (aim.dragX != 0.0f) {
      const float before = yaw;
      // DragAngle carries the sign of its argument. If dragging 10 pixels to the right spans 2
      // degrees, it returns -2 and yaw rises by 2; the pivot is then turned by -yaw, against the
      // drag.
      yaw -= DragAngle(true, false, false, -aim.dragX);
      // With a limit of 30 and a yaw of 29, a drag of 2 is dropped and the yaw stays 29 instead of
      // moving to 30. Landing exactly on the limit is refused as well.
      if (yaw > -yawLimit && yaw < yawLimit) {
        yawChanged = true;
      } else {
        yaw = before;
      }
    }
    bool pitchChanged = false;
    if (aim.dragY != 0.0f) {
      const float before = pitch;
      pitch += DragAngle(false, true, false, aim.dragY);
      if (pitch > -pitchLimit && pitch < pitchLimit) {
        pitchChanged = true;
      } else {
        pitch = before;
      }
    }
    if (pitchChanged || yawChanged) {
      if (engine::Transform* pivot = turretPivot.Get()) {
        // Built from the total angles and the rest rotation each time, so rounding does not pile
        // up from one drag to the next.
        pivot->SetLocalRotation(engine::Quaternion::Euler(pitch, -yaw, 0.0f) * pivotRest);
      }
    }
    engine::Vector3 hit;
    // Runs on every held touch, moved or not, so a still finger keeps the turret aiming and
    // firing.
    if (GroundUnderViewCentre(view->ownCamera.Get(), hit)) {
      if (Present(t)) {
        // Looked up once and then kept. If the turret has no muzzle child, its own transform
        // stands in and the search is repeated on the next touch.
        if (!muzzle) muzzle = FindMuzzle(*t);
        const engine::Transform* from = muzzle ? muzzle.Get() : t->transform();
        const FixedVector point = WorldToGround(hit);
        const FixedVector muzzleGround = WorldToGround(from->position());
        const Fixed muzzleHeight = Fixed::FromFloat(from->position().y);
        // The very fixed-point values handed to AimTurret are recorded, so the replay aims with
        // identical numbers.
        BattleCommandLog::Instance().RecordAbility103Moved(point, muzzleGround, muzzleHeight);
        AimTurret(*t, from, point, muzzleGround, muzzleHeight);
        engine::AudioSource* source = t->GetView().Get();
        // The loop is started when nothing is playing; without that test each held touch would
        // start it from the beginning.
        if (!fireLoopSound.empty() && source != nullptr && !source->isPlaying() && SoundOn()) {
          source->SetClip(PrefabSpawner::GetSoundPrefab(fireLoopSound));
          source->SetLoop(true);
          source->Play();
        }
      }
    } else if (Present(t)) {
      // The view centre meets no ground, for instance when aimed above the horizon, so there is no
      // point to fire at.
      StopFiring();
    }
  }
  if (aim.touchReleased && Present(turret.Get())) StopFiring();
}

// Callers must have checked that the turret is present, since it is used here without a test.
void TurretControlAbility::StopFiring() {
  ArmedStructure* t = turret.Get();
  BattleCommandLog::Instance().RecordAbility103Stopped();
  t->ChangeState(ArmedStructure::kStateIdle);
  StopSound(*t);
}

void TurretControlAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  BattleHost& host = BattleHost::Current();
  // This event and the guide overlay shown at the end undo the two matching events that Begin
  // sent.
  BattleViewEvents::Show(EffectsLevelRestored{});
  BattleCommandLog::Instance().RecordAbility103Ended();
  if (!host.TutorialDone() && host.TutorialStep() <= kLastEndActionStep) {
    host.ReportTutorialAction(kEndAction);
    if (!host.InFirstTutorialBattle()) host.RunTutorialUpdates(kEndTutorialUpdates);
  }
  BattleViewEvents::Show(GuideOverlayShown{true});
}

// ---- operations ----

void TurretControlAbility::Stop() {
  // Set before the removal, so that a touch arriving while the ability is being taken down is
  // ignored.
  stopped = true;
  AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing of it may follow
  BattleViewEvents::Show(OverlayPlayed{false});
}

// Measures the angle between the view rays through the screen centre and through a point moved
// from it by the drag. The result therefore depends on the camera's field of view: the same drag
// turns the turret less in a narrow view. Without a camera it is 0, which leaves the angles as
// they are.
float TurretControlAbility::DragAngle(bool onX, bool onY, bool onZ, float amount) const {
  const engine::Camera* camera = view->ownCamera.Get();
  if (camera == nullptr) return 0.0f;
  const engine::Vector3 centre{static_cast<float>(ScreenResolution::GetWidth() / 2),
                               static_cast<float>(ScreenResolution::GetHeight() / 2), 0.0f};
  const engine::Vector3 moved{centre.x + (onX ? amount : 0.0f), centre.y + (onY ? amount : 0.0f),
                              centre.z + (onZ ? amount : 0.0f)};
  const float angle =
      engine::Vector3::Angle(camera->ScreenPointToRay(centre).direction(), camera->ScreenPointToRay(moved).direction());
  // The angle between two directions has no sign, so the direction of the drag is put back here.
  return amount < 0.0f ? -angle : angle;
}

void TurretControlAbility::AimTurret(ArmedStructure& turret, const engine::Transform* muzzle, FixedVector aim,
                                     FixedVector muzzleGround, Fixed muzzleHeight) {
  turret.SetStrikeOrigin(muzzleGround, muzzleHeight);
  turret.targetLayers = kTargetFilter;
  turret.SetStartPoint(aim);
  // Two draws, x then y; the third axis has no spread.
  const float jx = BattleRandom::RangeFixed(-kJitter, kJitter).ToFloat();
  // Both draws are made on every call, even when the turret is already firing. The number of calls
  // thus decides where the shared generator stands, and live play and replay must make the same
  // calls in the same order.
  const float jy = BattleRandom::RangeFixed(-kJitter, kJitter).ToFloat();
  const engine::Transform* turn = muzzle != nullptr ? muzzle : turret.transform();
  // The offset is turned by the muzzle's rotation, so the spread lies across the line of fire
  // whichever way the turret points.
  turret.aimPoint = turn->rotation() * engine::Vector3{jx, jy, 0.0f};
  // Skipped while already firing, so that repeated aiming does not enter the state anew.
  if (turret.GetState() != ArmedStructure::kStateFiring) turret.ChangeState(ArmedStructure::kStateFiring);
}

void TurretControlAbility::SetUpTurret(ArmedStructure& turret, int32_t level) {
  turret.seeker = true;
  turret.hasStartPoint = true;
  turret.updateGroup = kUpdateGroup;
  turret.noInventoryBonus = true;
  turret.targetLayers = kTargetFilter;
  // The row is found by type and level alone, which lets ReplayRecord use this with just the
  // recorded level. If it is missing, the turret keeps its prefab's damage and radius.
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(kTypeId);
  const CombatDataLevel* row = entry != nullptr ? entry->FindLevelEntry(level) : nullptr;
  if (row == nullptr) return;
  turret.SetAttackDamage(row->Amount);
  turret.SetAreaRadius(row->DamageRadius);
}

// Gives null when the turret has no such child; AimTurret then uses the turret's own rotation.
engine::Transform* TurretControlAbility::FindMuzzle(const ArmedStructure& turret) {
  return turret.transform()->Find(kMuzzleName);
}

// ---- replay ----

bool TurretControlAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  BattleCommandLog& log = BattleCommandLog::Instance();
  // A record too short to hold a code gets -1 and is refused by the size checks below.
  const int64_t code = record.size() >= 2 ? record[1] : -1;
  if (code == static_cast<int64_t>(CommandCode::Ability103Spawned) && record.size() == 3 && FitsInt32(record[2])) {
    // A repeated spawn record replaces the earlier turret, so no second one is left behind.
    log.DestroyReplayTurret();
    // The loaded ability is just tested for being there; the turret itself comes from the default
    // turret prefab.
    if (AbilityRegistry::LoadPrefabAbility(kTypeId) == nullptr) {
      engine::Debug::LogError("Turret control prefab missing: the turret is not replayed");
      return false;
    }
    ArmedStructure* t = InstantiateTurret(kDefaultTurretPrefab, {0.0f, kReplayTurretHeight, 0.0f},
                                          engine::Quaternion::identity);
    if (t == nullptr) return false;
    SetUpTurret(*t, static_cast<int32_t>(record[2]));
    log.ReplayTurret = t;
    // The muzzle belongs to the previous turret and is looked up again at the first aim record.
    log.ReplayTurretMuzzle.Reset();
    return true;
  }
  // Seven fields: two leading ones, the aim point's two coordinates, the muzzle's two ground
  // coordinates and its height.
  const bool aim = code == static_cast<int64_t>(CommandCode::Ability103Moved) && record.size() == 7;
  const bool stop = code == static_cast<int64_t>(CommandCode::Ability103Stopped) && record.size() == 2;
  const bool end = code == static_cast<int64_t>(CommandCode::Ability103Ended) && record.size() == 2;
  if (!aim && !stop && !end) {
    engine::Debug::LogError("Malformed turret control record refused");
    return false;
  }
  ArmedStructure* t = log.ReplayTurret.Get();
  // Aim, stop and end records need a spawn record before them, and are refused once the turret is
  // gone.
  if (!Present(t)) {
    engine::Debug::LogError("Turret control record without a replay turret refused");
    return false;
  }
  if (end) {
    log.DestroyReplayTurret();
  } else if (stop) {
    t->ChangeState(ArmedStructure::kStateIdle);
  } else {
    if (!log.ReplayTurretMuzzle) log.ReplayTurretMuzzle = FindMuzzle(*t);
    // The fields are raw fixed-point values, so they come back bit for bit without a float in
    // between.
    const FixedVector point{Fixed::FromRaw(record[2]), Fixed::FromRaw(record[3])};
    const FixedVector muzzleGround{Fixed::FromRaw(record[4]), Fixed::FromRaw(record[5])};
    AimTurret(*t, log.ReplayTurretMuzzle.Get(), point, muzzleGround, Fixed::FromRaw(record[6]));
  }
  return true;
}

// ---- prefabs ----

BattleAbility* TurretControlAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<TurretControlAbility>();
  // Begin finds this child by the same name and hides it once the player's turret is in place.
  engine::GameObject* idle = engine::GameObject::Create(kIdleModelName, root.transform());
  // The idle model rises into place by the library's preset.
  auto* rise = idle->AddComponent<VeskerAnimation>();
  AnimationLibrary::EnsureLoaded();
  const std::vector<std::string> presets = AnimationLibrary::GetNames();
  // If the library lacks the preset, the animation is still attached but is not set to play by
  // itself.
  if (std::find(presets.begin(), presets.end(), kIdleRisePreset) != presets.end()) {
    AnimationLibrary::ApplyByName(*rise, kIdleRisePreset);
    rise->playOnStart = true;
  }
  ability->animation = rise;
  root.AddComponent<engine::AudioSource>();
  // The numbers are positions in the row's list of mounts: first the pivot, then the turret's
  // mount, then the effect's. Row data in another order would attach the turret or the effect in
  // the wrong place.
  ability->turretPivot = AbilityPrefabFactory::FindMount(root, row, 0);
  ability->turretMount = AbilityPrefabFactory::FindMount(root, row, 1);
  ability->effectMount = AbilityPrefabFactory::FindMount(root, row, 2);
  return ability;
}

}  // namespace game
