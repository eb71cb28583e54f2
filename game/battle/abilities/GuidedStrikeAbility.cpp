/*
 * Flies a strike along its camera's view, through the phases Aiming, Flying and Landed.
 * HandleTouch turns the camera, by drag while aiming and by device tilt after Launch, and Turn
 * stores the resulting forward direction. Step accelerates along it until the next point would
 * fall below the landing height, then applies the damage and shows the effect. ReplayRecord skips
 * the flight and gives a recorded point to the same ApplyStrike and ShowStrikeEffect that the live
 * strike uses.
 */
#include "game/battle/abilities/GuidedStrikeAbility.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleViewEvents.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/GameDataRegistry.h"

namespace game {

namespace {

constexpr float kMapCentre = 25.0f;  // half the base map's 50 cells

bool InTutorialStrike() { return BattleAbility::InTutorialStep(GuidedStrikeAbility::kTutorialStep); }

// The wave-defence mode tells the map root of the strike's aiming and end.
void TellMapRoot(const char* message) {
  if (!BattleAbility::IsUnitScreenMode() || !BattleWorld::Instance().messagesEnabled) return;
  if (engine::Transform* root = BattleSettings::MapRoot.Get()) {
    root->gameObject()->BroadcastMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

}  // namespace

engine::Transform* GuidedStrikeAbility::CameraTransform() const {
  engine::Camera* camera = view->ownCamera.Get();
  return camera != nullptr ? camera->transform() : nullptr;
}

// The flight moves the holder, while turning and shaking act on the camera beneath it. Without a
// holder the camera itself is moved.
engine::Transform* GuidedStrikeAbility::FlightTransform() const {
  engine::Transform* holder = flight.Get();
  return holder != nullptr ? holder : CameraTransform();
}

engine::Vector3 GuidedStrikeAbility::GetMapCentre() { return GroundToWorld({kMapCentre, 0.0f, kMapCentre}); }

// ---- ability hooks ----

void GuidedStrikeAbility::Begin() {
  BattleAbility::Begin();
  if (engine::Transform* camera = CameraTransform()) {
    engine::Vector3 building;
    if (!InTutorialStrike()) {
      camera->LookAt(GetMapCentre());
    } else if (BattleHost::Current().BaseBuildingPosition(kMainBuildingType, building)) {
      camera->LookAt(building);
    }
    // Taken after LookAt, since Turn builds each later rotation on baseRotation and Step flies
    // along forward. In the tutorial, a main building without a known position leaves the camera
    // as the prefab placed it.
    forward = camera->forward();
    baseRotation = camera->localRotation();
  }
  state = Phase::Aiming;
  speed = initialSpeed;
  pitch = 0.0f;
  flightSoundPending = true;
  TellMapRoot(kAimStartMessage);
}

void GuidedStrikeAbility::Step() {
  if (state != Phase::Flying) return;
  engine::Transform* holder = FlightTransform();
  if (holder == nullptr) return;
  // The sound stays pending until it has really been started, so switching the sound on in
  // mid-flight still starts it on the next step.
  if (flightSoundPending && !flightSound.empty()) {
    engine::Camera* camera = view->ownCamera.Get();
    auto* source = camera != nullptr ? camera->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
    if (source != nullptr && GraphicsSettings::Instance().IsSoundOn()) {
      PlayClipOnce(source, flightSound);
      flightSoundPending = false;
    }
  }
  const float dt = BattleClock::GetDeltaTime().ToFloat();
  // Speed grows before the move: at speed 10, acceleration 20 and a step of 0.05 s, it becomes 11
  // and the holder moves 0.55.
  speed += acceleration * dt;
  const engine::Vector3 next = holder->position() + forward * (speed * dt);
  if (!(next.y < kLandingHeight)) {
    holder->SetPosition(next);
    return;
  }
  // The camera stays at its last point above the ground.
  ApplyPathStep();
  PlayPathStepEffect();
  // Set before the closing flash is shown, because the ability lives on while the panel plays it;
  // in any other phase than Flying, Step returns early and cannot strike a second time.
  state = Phase::Landed;
  // The panel's closing flash ends the strike; without a panel it ends now.
  if (view->panel.Get() != nullptr) {
    BattleViewEvents::Show(AbilityClosingFlashPlayed{this, view});
    return;
  }
  AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
}

void GuidedStrikeAbility::HandleTouch() {
  const float frameSeconds = engine::Time::deltaTime();
  if (state == Phase::Aiming) {
    const AbilityAim aim = Battle::Current().aim();
    if (aim.present) Steer(aim.dragX, aim.dragY, frameSeconds);
  } else if (state == Phase::Flying && engine::Input::accelerationEventCount() > 0) {
    Tilt(engine::Input::acceleration(), frameSeconds);
  }
}

// The end message and the tutorial's continuation are tied to destruction, not to the landing, so
// a strike removed in mid-flight sends them too.
void GuidedStrikeAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  TellMapRoot(kAimEndMessage);
  if (InTutorialStrike()) BattleHost::Current().ContinueTutorialAfterStrike();
}

void GuidedStrikeAbility::ApplyPathStep() {
  engine::Transform* camera = FlightTransform();
  if (camera == nullptr) return;
  const FixedVector ground = WorldToGround(camera->position());
  ApplyStrike(typeId, level, ground.x, ground.y, CasterVariant());
}

void GuidedStrikeAbility::PlayPathStepEffect() {
  engine::Transform* camera = FlightTransform();
  if (camera == nullptr) return;
  const engine::Vector3 p = camera->position();
  // The effect appears at height 1 under the camera, whatever height the flight stopped at.
  ShowStrikeEffect(view->ownCamera.Get(), CasterVariant(), {p.x, 1.0f, p.z});
}

// ---- operations ----

void GuidedStrikeAbility::Launch() {
  // A second call is ignored, so the start is recorded once and the tilt reference is not replaced
  // during the flight.
  if (state != Phase::Aiming) return;
  state = Phase::Flying;
  // The way the device is held at launch becomes the neutral position that Tilt measures from.
  referenceTilt = engine::Input::acceleration();
  pitch = 0.0f;
  engine::Transform* camera = CameraTransform();
  // The aimed rotation becomes the new base. It already contains the aimed pitch, which is why
  // pitch restarts at 0; otherwise the next Turn would add it twice.
  if (camera != nullptr) baseRotation = camera->localRotation();
  AbilityRegistry::Instance().ShakeObject(view->ownCamera.Get(), 0.5f, {1.5f, 1.5f, 1.5f});
  BattleCommandLog::Instance().RecordGuidedStrikeStart();
  auto* source = camera != nullptr ? camera->gameObject()->GetComponent<engine::AudioSource>() : nullptr;
  if (source != nullptr && !launchSound.empty()) {
    PlayClipOnce(source, launchSound);
    PlayClipOnce(source, kLaunchClip);
  }
}

// Sets the rotation from the base and the total angles instead of adding to the current one, so
// small steps do not build up rounding errors or roll.
void GuidedStrikeAbility::Turn(float cameraYaw) {
  engine::Transform* camera = CameraTransform();
  if (camera == nullptr) return;
  camera->SetLocalRotation(baseRotation * engine::Quaternion::Euler(pitch, cameraYaw, 0.0f));
  forward = camera->forward();
}

void GuidedStrikeAbility::Steer(float dragX, float dragY, float frameSeconds) {
  bool changed = false;
  if (dragX != 0.0f) changed = StepWithin(yaw, dragX * dragFactor * frameSeconds, dragYawLimit);
  // The call stands before the "|| changed", because the other order would skip the pitch step
  // whenever the yaw had changed. Tilt does the same for its yaw.
  if (dragY != 0.0f) changed = StepWithin(pitch, dragY * dragFactor * frameSeconds, dragPitchLimit) || changed;
  // The yaw is negated here, so the camera turns against the drag, as if the scene were pulled
  // along; Tilt passes it unchanged.
  if (changed) Turn(-yaw);
}

void GuidedStrikeAbility::Tilt(const engine::Vector3& tilt, float frameSeconds) {
  const float dx = tilt.x - referenceTilt.x;
  // Reversed against dx: with a reference y of -0.6 and a reading of -0.8, dy is 0.2 and the pitch
  // grows.
  const float dy = referenceTilt.y - tilt.y;
  if (dx == 0.0f && dy == 0.0f) return;
  bool changed = false;
  // The offset sets a turning rate, not an angle: held at 0.5 it turns at half of tiltRate until
  // the limit is reached, and offsets beyond 1 turn no faster than 1.
  if (dy != 0.0f) changed = StepWithin(pitch, tiltRate * std::clamp(dy, -1.0f, 1.0f) * frameSeconds, tiltPitchLimit);
  if (dx != 0.0f) {
    changed = StepWithin(yaw, tiltRate * std::clamp(dx, -1.0f, 1.0f) * frameSeconds, tiltYawLimit) || changed;
  }
  if (changed) Turn(yaw);
}

// The tutorial's world stays stopped until ApplyStrike releases it, so the flight has to step
// meanwhile or it would never land.
bool GuidedStrikeAbility::StepsWhileWorldStopped() const { return InTutorialStrike(); }

void GuidedStrikeAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant) {
  // Recorded before the level row is looked up, so a strike without a row is still in the log
  // although it does no damage.
  BattleCommandLog::Instance().RecordGuidedStrike(strikeLevel, FixedVector{x, y}, casterVariant);
  const CombatDataEntry* entry = CombatDataRegistry::Instance().Find(type);
  const CombatDataLevel* row = entry != nullptr ? entry->FindLevelEntry(strikeLevel) : nullptr;
  // The tutorial's strike ends its paused battle: the world runs again,
  // with a level row or without one (else the tutorial would wait for
  // good), and the strike takes the main building at once.
  const bool tutorial = InTutorialStrike();
  if (tutorial) BattleWorld::Instance().stopped = false;
  if (row == nullptr) return;
  Fixed damage = row->Amount;
  if (tutorial) damage = Fixed::MultiplyByFloat(damage, kTutorialDamageFactor);
  StrikeAround(x, y, row->DamageRadius, damage, BattleHost::Current().InBattlePhase());
}

void GuidedStrikeAbility::ShowStrikeEffect(engine::Camera* camera, int32_t casterVariant,
                                           const engine::Vector3& position) {
  AbilityRegistry& registry = AbilityRegistry::Instance();
  // A replay passes no camera and so gets the effects and the sound without the shake.
  if (camera != nullptr) registry.ShakeObject(camera, 0.5f, {0.5f, 0.5f, 0.0f});
  // Both conditions are needed for the late effects: a variant other than the commander's default,
  // and a tutorial step past the early ones.
  const bool late = casterVariant != GameDataRegistry::Instance().GetCommanderDefaultVariant(kEffectsCommander) &&
                    BattleHost::Current().TutorialStep() > kLastEarlyTutorialStep;
  registry.SpawnEffect(late ? kLateBlastEffect : kBlastEffect, position, engine::Quaternion::identity);
  registry.SpawnEffect(late ? kLateSmokeEffect : kSmokeEffect, position, engine::Quaternion::identity);
  // Played on the scene's source, so the sound does not depend on the strike's own camera.
  PlayClipOnce(BattleHost::Current().Scene().audio, strikeSound);
}

// ---- replay ----

bool GuidedStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 6 || record[1] != static_cast<int64_t>(CommandCode::Ability104Cast) ||
      record[2] != static_cast<int32_t>(record[2]) || record[5] != static_cast<int32_t>(record[5])) {
    // The size is tested first, so the fields read after it exist. Level and variant must fit 32
    // bits: a level of 4294967297 would otherwise be cut down to 1 and replayed as a valid one.
    engine::Debug::LogError("Malformed guided strike record refused");
    return false;
  }
  auto* ability = dynamic_cast<GuidedStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  // A prefab that is missing and one holding another ability type both give null here.
  if (ability == nullptr) {
    engine::Debug::LogError("Guided strike prefab missing: the strike is not replayed");
    return false;
  }
  // The coordinates are stored as raw fixed-point values, so the replayed point equals the
  // recorded one exactly, with no rounding through float.
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  const auto variant = static_cast<int32_t>(record[5]);
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, variant);
  ability->ShowStrikeEffect(nullptr, variant, GroundToWorld(point.ToVector3()));
  return true;
}

// ---- prefab ----

BattleAbility* GuidedStrikeAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& /*row*/) {
  auto& ability = *root.AddComponent<GuidedStrikeAbility>();
  // The camera starts high over the south edge of the map, its source
  // playing the flight's sounds.
  engine::GameObject* holder = engine::GameObject::Create("GuidedStrikeFlight", ability.transform());
  holder->transform()->SetLocalPosition({kMapCentre, 30.0f, -5.0f});
  // Step moves this transform through FlightTransform, and the camera, created as its child, is
  // carried along.
  ability.flight = holder->transform();
  engine::GameObject* cameraObject = engine::GameObject::Create("GuidedStrikeCamera", holder->transform());
  // The source must sit on the camera's own object, where Launch and Step look for it; without it
  // they skip their clips silently.
  cameraObject->AddComponent<engine::AudioSource>();
  ability.view->ownCamera = cameraObject->AddComponent<engine::Camera>();
  return &ability;
}

}  // namespace game
