/*
 * Runs a timed spell of firing from a gun above the map. Begin reads the duration, places the rig
 * and prepares the fire effect; after that, per-frame input and the battle clock work side by
 * side. HandleTouch turns the gun and stores the ground point under the view's centre in aimPoint,
 * LateUpdate turns the camera, and Step counts time and shoots at the stored point until Finish
 * removes the ability. A replay skips this flow and goes straight to the static strike and impact
 * helpers, which share a single impact effect.
 */
#include "game/battle/abilities/GunshipAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

bool SoundOn() { return GraphicsSettings::Instance().IsSoundOn(); }

// Checked before a recorded level is narrowed to 32 bits; a value such as 2147483648 would
// otherwise turn into a different level.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// One slot for the whole process, created on first use. It has to be static because a replay shows
// impacts without any live ability object to own them.
engine::Ref<engine::GameObject>& GunshipAbility::SharedImpact() {
  static engine::Ref<engine::GameObject> impact;
  return impact;
}

// Returns null when the ability has no camera of its own, which callers must check; the view
// itself must already exist.
engine::Transform* GunshipAbility::CameraTransform() const {
  engine::Camera* camera = view->ownCamera.Get();
  return camera != nullptr ? camera->transform() : nullptr;
}

engine::Vector3 GunshipAbility::MapCentre() const {
  // Integer half of the width 50 is 25. The 1.0 is a height, which TurnCamera replaces with 0 when
  // it measures along the ground.
  const float c = static_cast<float>(kMapWidth / 2);
  return GroundToWorld({c, 1.0f, c});
}

// ---- ability hooks ----

void GunshipAbility::SetTargetPoint(FixedVector point) {
  // The base class gets the converted start point, not the tapped one, and targetWorldPosition is
  // read only after that call.
  BattleAbility::SetTargetPoint(UnitScreenStartPoint(point));
  engine::Transform* t = transform();
  t->SetPosition(targetWorldPosition);
  // Looking at a point of the object's own height keeps it level, so it turns about the vertical
  // axis only.
  t->LookAt(engine::Vector3{0.0f, t->position().y, 34.0f});
}

void GunshipAbility::Begin() {
  BattleAbility::Begin();
  // Replaces the header's starting value of 100: a drag of 10 over 0.05 s now turns the gun by 10
  // * 2 * 0.05 = 1 degree.
  turnSpeed = 2.0f;
  BattleViewEvents::Show(EffectsLevelLowered{});
  BattleCommandLog::Instance().RecordAbility122Started();
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(typeId);
  // With no entry or no row for this level, duration keeps the value it had.
  if (const CombatDataLevel* row = entry != nullptr ? entry->FindLevelEntry(level) : nullptr) duration = row->Duration;
  elapsed = Fixed::Zero;
  fireTimer = Fixed::Zero;
  stopped = false;
  pitch = 0.0f;
  yaw = 0.0f;
  engine::Transform* camera = CameraTransform();
  // The clock fields are set above this exit, so an ability without a camera still counts down and
  // ends.
  if (camera == nullptr) return;
  // The rig moves before the camera is aimed: the camera rides on it, and a later move would carry
  // the view off the centre.
  PlaceRig();
  camera->LookAt(MapCentre());
  BattleViewEvents::Show(OverlayPlayed{false});
  engine::Transform* pivot = gunPivot.Get();
  if (pivot == nullptr) return;
  // HandleTouch always turns from this rest pose by the total angles, so rounding does not build
  // up from frame to frame.
  pivotRest = pivot->localRotation();
  if (auto* source = GetComponent<engine::AudioSource>(); source != nullptr && SoundOn()) {
    source->SetVolume(GraphicsSettings::Instance().GetSoundVolume());
    PlayClipOnce(source, startSound);
  }
  if (engine::Transform* hidden = transform()->Find(kHiddenChildName)) hidden->gameObject()->SetActive(false);
  if (engine::GameObject* effect = PrefabSpawner::GetPooled(kFireEffectName)) {
    // Starts inactive because HandleTouch takes the effect's active flag to mean that firing is
    // already being shown.
    effect->SetActive(false);
    engine::Transform* mount = pivot->childCount() > 0 ? pivot->GetChild(0) : pivot;
    effect->transform()->SetParent(mount);
    effect->transform()->SetPosition(MapCentre());
    effect->transform()->SetLocalEulerAngles({72.0f, 110.0f, -71.0f});
    fireEffect = effect;
  }
}

void GunshipAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  elapsed = elapsed + dt;
  // Shown before the end check, so the last value displayed is the one on which the time runs out.
  BattleViewEvents::Show(AbilityTimeLeftShown{view, TimeLeft().ToFloat()});
  if (elapsed >= duration + warmUp) {
    Finish();  // destroys this component: nothing may follow
    return;
  }
  if (elapsed < warmUp || stopped) return;
  // Counts every step after the warm-up, touched or not, so a finger that comes down late can fire
  // on its first step.
  fireTimer = fireTimer + dt;
  const AbilityAim aim = Battle::Current().aim();
  if (aim.touchHeld && fireTimer >= fireInterval) {
    // Subtracting keeps the remainder. At 1/64 s a step the timer first passes 0.05 at 0.0625; the
    // 0.0125 left over counts towards the next shot, and the average rate holds although steps and
    // interval do not divide evenly.
    fireTimer = fireTimer - fireInterval;
    Shoot();
  }
}

void GunshipAbility::HandleTouch() {
  if (stopped) return;
  const AbilityAim aim = Battle::Current().aim();
  auto* source = GetComponent<engine::AudioSource>();
  engine::GameObject* effect = fireEffect.Get();
  if (aim.touchHeld) {
    const float t = engine::Time::deltaTime();
    bool yawChanged = false;
    if (aim.dragX != 0.0f) {
      const float before = yaw;
      yaw += aim.dragX * turnSpeed * t;
      // The limits themselves are excluded: from 44, a turn of 1 degree would give 45, so the yaw
      // stays at 44. The other axis is judged separately and can still move.
      if (!(yaw > -yawLimit && yaw < yawLimit)) {
        yaw = before;
      } else {
        yawChanged = true;
      }
    }
    bool pitchKept = false;
    if (aim.dragY != 0.0f) {
      const float before = pitch;
      pitch += aim.dragY * turnSpeed * t;
      pitchKept = pitch > -pitchLimit && pitch < pitchLimit;
      if (!pitchKept) pitch = before;
    }
    if (pitchKept || yawChanged) {
      if (engine::Transform* pivot = gunPivot.Get()) {
        pivot->SetLocalRotation(engine::Quaternion::Euler(pitch, -yaw, 0.0f) * pivotRest);
      }
      if (engine::Transform* tip = gunTip.Get()) {
        const engine::Vector3 p = tip->localPosition();
        tip->SetLocalPosition({p.x, p.y, -1.0f});
      }
    }
    engine::Vector3 hit;
    // Without a hit aimPoint keeps its last value, and Step goes on shooting there while the
    // finger is held; only the effect and the sound stop.
    if (GroundUnderViewCentre(view->ownCamera.Get(), hit)) {
      aimPoint = hit;
      // True only on the change from rest to firing, which keeps the sound and the animation from
      // restarting each frame.
      if (effect != nullptr && !effect->activeSelf()) {
        BattleViewEvents::Show(AbilityFiringShown{view, true});
        if (engine::Animator* a = animator.Get()) a->Play(kFiringState);
        effect->SetActive(true);
        if (source != nullptr && SoundOn()) {
          source->Play();
          PlayClipOnce(source, fireSound);
        }
      }
    } else if (effect != nullptr) {
      if (source != nullptr) source->Stop();
      effect->SetActive(false);
    }
  }
  if (aim.touchReleased) {
    BattleViewEvents::Show(AbilityFiringShown{view, false});
    if (engine::Animator* a = animator.Get()) a->Play(kIdleState);
    if (effect != nullptr) {
      if (source != nullptr) source->Stop();
      effect->SetActive(false);
    }
  }
}

void GunshipAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  BattleViewEvents::Show(EffectsLevelRestored{});
  // The pooled effect is destroyed here, not handed back to the pool.
  if (engine::GameObject* effect = fireEffect.Get()) engine::Object::Destroy(effect);
  fireEffect.Reset();
  ClearImpactEffect();
}

void GunshipAbility::LateUpdate() {
  const AbilityAim aim = Battle::Current().aim();
  if (aim.present) TurnCamera(aim.dragX, aim.dragY, engine::Time::deltaTime());
}

// ---- operations ----

void GunshipAbility::Shoot() {
  // Converted once, and the same fixed-point values go to both the strike and the record, so a
  // replay hits exactly the same point.
  const FixedVector ground = WorldToGround(aimPoint);
  StrikeAt(typeId, level, ground.x, ground.y);
  if (elapsed < duration + warmUp) BattleCommandLog::Instance().RecordAbility122Cast(level, ground);
}

void GunshipAbility::Finish() {
  // Recorded first, because the removal destroys this object and no member may be used after it.
  BattleCommandLog::Instance().RecordAbility122Ended();
  AbilityRegistry::Instance().RemoveAbility(this);
}

void GunshipAbility::TurnCamera(float dragX, float dragY, float frameSeconds) {
  if (dragX == 0.0f && dragY == 0.0f) return;
  engine::Transform* camera = CameraTransform();
  if (camera == nullptr) return;
  const float a = dragX * cameraTurnFactor * frameSeconds;
  const float b = dragY * cameraTurnFactor * frameSeconds;
  // Multiplying on the right turns the camera about its own axes, not the rig's.
  camera->SetLocalRotation(camera->localRotation() * engine::Quaternion::Euler(b, -a, 0.0f));
  const engine::Vector3 p = camera->position();
  const engine::Vector3 f = camera->forward();
  if (f.y == 0.0f) return;  // a level view never meets the ground
  // Solves p.y + t * f.y = 0. At height 40 with f.y = -0.8, t is 50, and the view meets the ground
  // 50 units along the ray.
  const float t = -p.y / f.y;
  const engine::Vector3 g = p + f * t;
  const engine::Vector3 centre = MapCentre();
  const engine::Vector3 v = g - engine::Vector3{centre.x, 0.0f, centre.z};
  // The limit is (2 + 25) * 1.5 = 40.5. A point 50 units out is pulled back along the same
  // direction to 40.5, and the camera is aimed there.
  if (v.sqrMagnitude() > kViewLimit * kViewLimit) {
    camera->LookAt(engine::Vector3{centre.x, 0.0f, centre.z} + v.normalized() * kViewLimit);
  }
}

void GunshipAbility::PlaceRig() {
  engine::Transform* t = rig.Get();
  if (t == nullptr) return;
  const engine::Vector3 centre = MapCentre();
  // At orbit angle 0 the rig stands 12 to the side of the centre and 40 above it; another angle
  // swings it round the vertical at the same distance.
  t->SetPosition(centre + engine::Quaternion::AngleAxis(orbitAngle, engine::Vector3::up) *
                              engine::Vector3{12.0f, 40.0f, 0.0f});
  t->LookAt(centre);
}

// ---- static strikes and effects ----

void GunshipAbility::StrikeAt(int32_t type, int32_t strikeLevel, Fixed x, Fixed y) {
  // Everything comes in as arguments, so live shots and replayed ones run through the same damage
  // code.
  ArtilleryStrikeAbility::StrikeArea(type, strikeLevel, x, y);
}

void GunshipAbility::ShowImpact(const std::string& sound, float x, float y, float z) {
  engine::Ref<engine::GameObject>& impact = SharedImpact();
  // The sound plays only when the effect is fetched; further impacts just move it. If the pool
  // gives nothing, the slot stays empty and the next call tries again.
  if (!impact) {
    impact = PrefabSpawner::GetPooled(kImpactEffectName);
    PlayClipOnce(BattleHost::Current().Scene().audio, sound);
  }
  if (engine::GameObject* go = impact.Get()) {
    go->transform()->SetPosition({x, y, z});
    go->transform()->SetRotation(engine::Quaternion::identity);
  }
}

void GunshipAbility::ClearImpactEffect() {
  engine::Ref<engine::GameObject>& impact = SharedImpact();
  if (engine::GameObject* go = impact.Get()) engine::Object::Destroy(go);
  // Emptied at once, so the next impact fetches a new effect and plays its sound again.
  impact.Reset();
}

// ---- replay ----

bool GunshipAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() == 2 && record[1] == static_cast<int64_t>(CommandCode::Ability122Ended)) {
    ClearImpactEffect();
    return true;
  }
  // The size is tested first, so the later fields are read only when they exist. A shot is [tick,
  // 39, level, x raw, y raw].
  if (record.size() != 5 || record[1] != static_cast<int64_t>(CommandCode::Ability122Cast) || !FitsInt32(record[2])) {
    engine::Debug::LogError("Malformed gunship record refused");
    return false;
  }
  // A missing prefab and one of another class both give null here, and then no damage is done.
  auto* ability = dynamic_cast<GunshipAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Gunship prefab missing: the shot is not replayed");
    return false;
  }
  // The raw values are taken over bit for bit for the strike; floats enter only afterwards, to
  // place the effect.
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  StrikeAt(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y);
  const engine::Vector3 world = GroundToWorld(point.ToVector3());
  ShowImpact(ability->impactSound, world.x, world.y, world.z);
  return true;
}

// ---- prefabs ----

BattleAbility* GunshipAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  root.AddComponent<engine::AudioSource>();
  auto* ability = root.AddComponent<GunshipAbility>();
  ability->animator = root.AddComponent<engine::Animator>();
  // The gun's canopy, which the view from the gun hides.
  engine::GameObject::Create(kHiddenChildName, root.transform());
  // The mounts are found by position in the row, so their order there matters. The users of all
  // three check for an empty reference.
  ability->rig = AbilityPrefabFactory::FindMount(root, row, 0);
  ability->gunPivot = AbilityPrefabFactory::FindMount(root, row, 1);
  ability->gunTip = AbilityPrefabFactory::FindMount(root, row, 2);
  return ability;
}

}  // namespace game
