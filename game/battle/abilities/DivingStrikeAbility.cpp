/*
 * Runs a steered camera flight as a chain of phases and turns the point it ends on into one
 * recorded area strike. Begin prepares the view and enters Opening; Step then moves on to
 * Approach, Complete and Done by battle time, while LateUpdate only shifts the rig and the target
 * by frame time. The strike is split into ApplyStrike and ShowStrike, which need none of the
 * phases, so ReplayRecord can call both directly with a recorded point.
 */
#include "game/battle/abilities/DivingStrikeAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include <limits>

#include "engine/log/Debug.h"
#include "engine/media/Animation.h"
#include "engine/media/Renderer.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/ArtilleryStrikeAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

constexpr float kMapCentre = 25.0f;  // half the base map's 50 cells

// Record fields are 64 bits wide. The level is narrowed to 32 bits only after this check, because
// the cast would otherwise turn a larger number into a different level.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void DivingStrikeAbility::Begin() {
  BattleAbility::Begin();
  // A drag still held from before the cast must not steer the approach.
  ClearAimPoints();
  state = Phase::Started;
  // The rig and the overlay stay hidden while the parts are attached; StartView shows them again
  // once everything is in place.
  if (engine::Transform* r = rig.Get()) r->gameObject()->SetActive(false);
  TakeViewParts();
  if (engine::GameObject* overlay = overlayPart.Get()) overlay->SetActive(false);
  StartView();
}

void DivingStrikeAbility::TakeViewParts() {
  engine::Camera* camera = view->ownCamera.Get();
  // Without an own camera the mount is null, and the sight and the model are left without a
  // parent.
  engine::Transform* mount = camera != nullptr ? camera->transform() : nullptr;
  if (engine::GameObject* sight = PrefabSpawner::GetPooled(kSightObjectName)) {
    sightObject = sight;
    sight->transform()->SetParent(mount, false);
    sight->transform()->SetLocalPosition(kSightMount);
    sight->transform()->SetLocalRotation(engine::Quaternion::identity);
    sight->SetActive(false);
  }
  engine::GameObject* spawned = PrefabSpawner::SpawnModel(kModelName);
  if (spawned == nullptr) return;
  model = spawned;
  // Listing the model here is what makes OnDestroy remove it. The sight is left out of the list on
  // purpose of ownership: it goes with the camera.
  extraObjects.emplace_back(spawned);
  spawned->transform()->SetParent(mount, false);
  spawned->transform()->SetLocalPosition(kModelMount);
  spawned->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  if (engine::Transform* child = spawned->transform()->Find(kModelAnimationChild)) {
    modelAnimation = child->gameObject()->GetComponent<engine::Animation>();
  }
  const std::vector<engine::Renderer*> parts = spawned->GetComponentsInChildren<engine::Renderer>(true);
  // The part is chosen by its place in the renderer list, so reordering the model's children can
  // change what the opening's end hides. With fewer than two renderers nothing is chosen.
  if (parts.size() > 1) modelPart = parts[1]->gameObject();
}

void DivingStrikeAbility::EndOpening() {
  if (engine::GameObject* m = model.Get()) m->transform()->SetLocalPosition(kModelMount);
  if (engine::GameObject* part = modelPart.Get()) part->SetActive(false);
  if (engine::GameObject* overlay = overlayPart.Get()) overlay->SetActive(false);
}

void DivingStrikeAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  for (const engine::Ref<engine::GameObject>& extra : extraObjects) {
    // The model hangs under the camera and may already be gone, in which case its reference is
    // empty and is passed over.
    if (engine::GameObject* go = extra.Get()) engine::Object::DestroyImmediate(go);
  }
  extraObjects.clear();
}

void DivingStrikeAbility::StartView() {
  const engine::Vector3 centre = GroundToWorld({kMapCentre, 0.0f, kMapCentre});
  // The centre is a real fallback, not just a starting value: if no view ray ever hits the ground,
  // the strike falls here.
  target = centre;
  if (engine::Transform* r = rig.Get()) r->gameObject()->SetActive(true);
  if (engine::GameObject* overlay = overlayPart.Get()) overlay->SetActive(true);
  PlayClipOnce(GetComponent<engine::AudioSource>(), startSound);
  state = Phase::Opening;
  if (engine::GameObject* sight = sightObject.Get()) sight->SetActive(true);
  approachStep = 0.0f;
  approachTicks = 0;
  phaseTimer = Fixed::Zero;
  holderTurned = false;
  verticalOffset = 0.0f;
  sensitivity = 0.5f;
  if (engine::Transform* r = rig.Get()) {
    // The rig starts 120 above the centre and 12 aside along x, then is turned to face it.
    r->SetPosition(centre + engine::Vector3{12.0f, 120.0f, 0.0f});
    r->LookAt(centre);
  }
  if (engine::Camera* camera = view->ownCamera.Get()) camera->transform()->LookAt(target);
  BattleViewEvents::Show(OverlayPlayed{false});
}

// A phase set in one step is acted on in the next: the tick that completes the approach only sets
// Complete, and the strike follows one battle step later.
void DivingStrikeAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  switch (state) {
    case Phase::Opening:
      phaseTimer = phaseTimer + dt;
      // The flag keeps the turn and the clip to a single run, as the timer stays past the limit
      // for the rest of the opening. A step long enough to pass both limits turns the holder and
      // ends the opening in the same call.
      if (!holderTurned && phaseTimer >= kTurnSeconds) {
        holderTurned = true;
        if (engine::Transform* holder = flightHolder.Get()) holder->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        if (engine::Animation* animation = modelAnimation.Get()) animation->Play(kModelClip);
      }
      if (phaseTimer >= kOpeningSeconds) {
        EndOpening();
        state = Phase::Approach;
        // Time beyond the opening is dropped, so the approach counts its first tick from zero.
        phaseTimer = Fixed::Zero;
        if (onApproachStarted) onApproachStarted();
      }
      break;
    case Phase::Approach:
      phaseTimer = phaseTimer + dt;
      // The remainder is carried over. With steps of 32 raw units the timer reads 32, then 64; one
      // tick takes 61 and leaves 3 for the next. The phase is tested again on each pass so that no
      // tick runs after the completing one.
      while (state == Phase::Approach && phaseTimer >= kApproachTick) {
        phaseTimer = phaseTimer - kApproachTick;
        ApproachTick();
      }
      break;
    case Phase::Complete:
      ApplyPathStep();
      PlayPathStepEffect();
      state = Phase::Done;
      ResumeWindows();
      AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
      return;
    default:
      break;
  }
}

// The step is used before it grows, so the first tick moves by 0, the second by 0.015, the third
// by 0.03. A holder starting at z 0 stands at 108.9 after 121 moves; the 122nd tick would reach
// 110.715, so it completes the approach without moving.
void DivingStrikeAbility::ApproachTick() {
  engine::Transform* holder = flightHolder.Get();
  const float z0 = holder != nullptr ? holder->localPosition().z : 0.0f;
  const float z = z0 + approachStep;
  ++approachTicks;
  if (z > kApproachEnd) {
    state = Phase::Complete;
    return;
  }
  approachStep += kApproachGrowth;
  if (holder != nullptr) {
    const engine::Vector3 p = holder->localPosition();
    holder->SetLocalPosition({p.x, p.y, z});
  }
}

void DivingStrikeAbility::LateUpdate() {
  const AbilityAim aim = Battle::Current().aim();
  if (aim.present && aim.touchHeld) Steer(aim.dragX, aim.dragY, engine::Time::deltaTime());
}

void DivingStrikeAbility::Steer(float dragX, float dragY, float frameSeconds) {
  // Outside the approach a drag has no effect, which also keeps the target fixed between the
  // completing tick and the strike.
  if (state != Phase::Approach) return;
  const float sx = dragX * sensitivity * frameSeconds;
  const float sy = dragY * sensitivity * frameSeconds;
  // Each axis is judged alone, so one held at its limit does not stop the other.
  const bool keepX = StepWithin(horizontalOffset, sx, horizontalLimit);
  const bool keepY = StepWithin(verticalOffset, sy, verticalLimit);
  if (engine::Transform* r = rig.Get()) {
    engine::Vector3 p = r->localPosition();
    // The rig moves against the drag, along x and z only; its height is kept.
    if (keepX) p.x -= sx;
    if (keepY) p.z -= sy;
    r->SetLocalPosition(p);
  }
  engine::Camera* camera = view->ownCamera.Get();
  GroundUnderViewCentre(camera, target);  // without a hit the target stays
}

void DivingStrikeAbility::ApplyPathStep() {
  const FixedVector ground = WorldToGround(target);
  ApplyStrike(typeId, level, ground.x, ground.y);
}

void DivingStrikeAbility::PlayPathStepEffect() { ShowStrike({target.x, 1.0f, target.z}); }

void DivingStrikeAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y) {
  PlayClipOnce(GetComponent<engine::AudioSource>(), strikeSound);
  // Recorded before the damage is worked out, so a strike that harms nobody is still in the log.
  // The closing -1 fills the record's last field, which ReplayRecord does not read.
  BattleCommandLog::Instance().RecordAbility157Cast(strikeLevel, FixedVector{x, y}, -1);
  ArtilleryStrikeAbility::StrikeArea(type, strikeLevel, x, y);
}

void DivingStrikeAbility::ShowStrike(const engine::Vector3& worldPoint) {
  AbilityRegistry::Instance().SpawnEffect(kImpactEffectName, worldPoint, engine::Quaternion::identity);
  // Played on the scene's audio source, because Step ends the ability right after this call.
  PlayClipOnce(BattleHost::Current().Scene().audio, impactSound);
}

bool DivingStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 6 || record[1] != static_cast<int64_t>(CommandCode::Ability157Cast) || !FitsInt32(record[2])) {
    engine::Debug::LogError("Malformed diving strike record refused");
    return false;
  }
  // The prefab's own component is used and nothing is activated, so no camera, opening or approach
  // runs in a replay.
  auto* ability = dynamic_cast<DivingStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  if (ability == nullptr) {
    engine::Debug::LogError("Diving strike prefab missing: the strike is not replayed");
    return false;
  }
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y);
  ability->ShowStrike(GroundToWorld(point.ToVector3()));
  return true;
}

BattleAbility* DivingStrikeAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  // Begin and ApplyStrike look this source up on the same object to play their sounds.
  root.AddComponent<engine::AudioSource>();
  auto* ability = root.AddComponent<DivingStrikeAbility>();
  // The order of the row's mounts matters: the first is turned and carried forward, the second is
  // placed and steered.
  ability->flightHolder = AbilityPrefabFactory::FindMount(root, row, 0);
  ability->rig = AbilityPrefabFactory::FindMount(root, row, 1);
  ability->overlayPart = engine::GameObject::Create(kOverlayPartName, root.transform());
  return ability;
}

}  // namespace game
